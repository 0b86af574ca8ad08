// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
  double milliseconds;  // wall time
  double cpuMilliseconds;  // user and system time: less disturbed by a busy machine
  long peakKiB;
};

double ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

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
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss};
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
  std::vector<double> wall;
  std::vector<double> cpu;
  std::vector<long> kib;
  void add(Sample s) {
    wall.push_back(s.milliseconds);
    cpu.push_back(s.cpuMilliseconds);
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

  const double timeRatio = median(form.wall) / median(plain.wall);
  const double cpuRatio = median(form.cpu) / median(plain.cpu);
  const double memoryRatio = median(form.kib) / median(plain.kib);
  std::printf("%d pairs, each process timed from fork to exit after its first paint\n\n", pairs);
  std::printf("| window | median wall ms | mean wall ms | min wall ms | median CPU ms | median peak RSS KiB |\n");
  std::printf("|---|---:|---:|---:|---:|---:|\n");
  const auto row = [](const char* name, const Series& s) {
    std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.0f |\n", name, median(s.wall), mean(s.wall),
                *std::min_element(s.wall.begin(), s.wall.end()), median(s.cpu), median(s.kib));
  };
  row("Skarnel (Form1)", form);
  // The yardstick by its program's name: the bare window or the plain controls.
  const std::string yardstick(bare);
  row(yardstick.substr(yardstick.find_last_of('/') + 1).c_str(), plain);
  std::printf("\nratios of the medians: wall time %.2fx (goal <= 1.5x), CPU time %.2fx, "
              "peak memory %.2fx (goal <= 1.3x): %s\n",
              timeRatio, cpuRatio, memoryRatio,
              timeRatio <= 1.5 && memoryRatio <= 1.3 ? "goals met" : "GOALS MISSED");
  return 0;
}
