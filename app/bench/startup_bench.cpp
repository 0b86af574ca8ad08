// Times Skarnel's start-up against a bare Qt window of the same size, each as
// a whole process from fork to exit (which follows the first paint), and
// compares their peak resident memory. The two alternate, in the order
// AB BA AB ..., so that drifts of the machine fall on both alike.
//
//   startup-bench PAIRS SKARNEL_PROBE BARE_PROBE
//
// Needs a display (run it under xvfb-run); prints a Markdown table.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Sample {
  double milliseconds;
  long peakKiB;
};

Sample runOnce(const char* program) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("wait4");
    std::exit(2);
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not exit cleanly (status %d); is there a display?\n", program, status);
    std::exit(2);
  }
  return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <typename T>
double median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? static_cast<double>(v[n / 2])
                    : (static_cast<double>(v[n / 2 - 1]) + static_cast<double>(v[n / 2])) / 2;
}

template <typename T>
double mean(const std::vector<T>& v) {
  return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

struct Series {
  std::vector<double> ms;
  std::vector<long> kib;
  void add(Sample s) {
    ms.push_back(s.milliseconds);
    kib.push_back(s.peakKiB);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PAIRS SKARNEL_PROBE BARE_PROBE\n", argv[0]);
    return 2;
  }
  const int pairs = std::atoi(argv[1]);
  if (pairs < 1) {
    std::fprintf(stderr, "PAIRS must be at least 1\n");
    return 2;
  }
  const char* skarnel = argv[2];
  const char* bare = argv[3];

  // Two unmeasured pairs bring libraries and fonts into the page cache.
  for (int i = 0; i < 2; ++i) {
    runOnce(skarnel);
    runOnce(bare);
  }
  Series form;
  Series plain;
  for (int i = 0; i < pairs; ++i) {
    if (i % 2 == 0) {
      form.add(runOnce(skarnel));
      plain.add(runOnce(bare));
    } else {
      plain.add(runOnce(bare));
      form.add(runOnce(skarnel));
    }
  }

  const double timeRatio = median(form.ms) / median(plain.ms);
  const double memoryRatio = median(form.kib) / median(plain.kib);
  std::printf("%d pairs, each process timed from fork to exit after its first paint\n\n", pairs);
  std::printf("| window | median ms | mean ms | min ms | median peak RSS KiB |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  std::printf("| Skarnel (Form1) | %.1f | %.1f | %.1f | %.0f |\n", median(form.ms), mean(form.ms),
              *std::min_element(form.ms.begin(), form.ms.end()), median(form.kib));
  std::printf("| bare Qt window | %.1f | %.1f | %.1f | %.0f |\n", median(plain.ms), mean(plain.ms),
              *std::min_element(plain.ms.begin(), plain.ms.end()), median(plain.kib));
  std::printf("\nratio time %.2fx (goal <= 1.5x), peak memory %.2fx (goal <= 1.3x): %s\n", timeRatio,
              memoryRatio, timeRatio <= 1.5 && memoryRatio <= 1.3 ? "goals met" : "GOALS MISSED");
  return 0;
}
