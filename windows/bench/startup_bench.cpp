// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times the start of two Windows programs from CreateProcess to the first
// paint of their main window, in turn (AB BA AB ...) so that drifts of the
// machine fall on both alike, after two unmeasured pairs.
//
//   startup_bench.exe PAIRS PROGRAM BASELINE
//
// "Painted" is seen from outside, so the programs carry no hook for it: the
// process's top-level window is visible and neither it nor any of its child
// windows has an update region left, i.e. every WM_PAINT that showing the
// window caused has been answered with BeginPaint/EndPaint. The window is then
// closed with WM_CLOSE (not timed). Prints a Markdown table and the ratio of
// the medians.
#include <psapi.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Sample {
  double visibleMs;  // window visible
  double paintedMs;  // and painted
  double peakWorkingSetKiB;
};

struct Search {
  DWORD processId;
  HWND window;
};

BOOL CALLBACK findTopLevel(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && GetWindow(window, GW_OWNER) == nullptr && IsWindowVisible(window)) {
    search->window = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK findUnpainted(HWND window, LPARAM lParam) {
  if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(lParam) = true;
    return FALSE;
  }
  return TRUE;
}

bool painted(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return false;
  bool unpainted = false;
  EnumChildWindows(window, findUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

double millisecondsSince(LARGE_INTEGER start) {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency);
}

[[noreturn]] void fail(const char* what, const std::wstring& program) {
  std::fprintf(stderr, "%s: %ls (error %lu)\n", what, program.c_str(), GetLastError());
  std::exit(2);
}

Sample runOnce(const std::wstring& program) {
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    fail("cannot start", program);

  Sample sample{};
  Search search{process.dwProcessId, nullptr};
  for (;;) {
    if (search.window == nullptr) {
      EnumWindows(findTopLevel, reinterpret_cast<LPARAM>(&search));
      if (search.window != nullptr) sample.visibleMs = millisecondsSince(start);
    }
    if (search.window != nullptr && painted(search.window)) {
      sample.paintedMs = millisecondsSince(start);
      break;
    }
    if (millisecondsSince(start) > 60000.0) fail("no painted window within 60 s", program);
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) fail("ended before its first paint", program);
  }

  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
    sample.peakWorkingSetKiB = static_cast<double>(memory.PeakWorkingSetSize) / 1024.0;
  PostMessageW(search.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 10000);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return sample;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Series {
  std::vector<double> visible, paintedMs, kib;
  void add(const Sample& s) {
    visible.push_back(s.visibleMs);
    paintedMs.push_back(s.paintedMs);
    kib.push_back(s.peakWorkingSetKiB);
  }
};

std::string baseName(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  std::string name;
  for (wchar_t c : path.substr(slash == std::wstring::npos ? 0 : slash + 1)) name += static_cast<char>(c);
  return name;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: startup_bench PAIRS PROGRAM BASELINE\n");
    return 2;
  }
  const int pairs = _wtoi(argv[1]);
  if (pairs < 1) {
    std::fprintf(stderr, "PAIRS must be at least 1\n");
    return 2;
  }
  const std::wstring program = argv[2];
  const std::wstring baseline = argv[3];

  for (int i = 0; i < 2; ++i) {
    runOnce(program);
    runOnce(baseline);
  }
  Series a;
  Series b;
  for (int i = 0; i < pairs; ++i) {
    if (i % 2 == 0) {
      a.add(runOnce(program));
      b.add(runOnce(baseline));
    } else {
      b.add(runOnce(baseline));
      a.add(runOnce(program));
    }
  }

  std::printf("%d pairs, each timed from CreateProcess to its window's first paint\n\n", pairs);
  std::printf(
      "| program | median ms to first paint | mean ms | min ms | max ms | median ms to visible "
      "| median peak working set KiB |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  const auto row = [](const std::string& name, const Series& s) {
    const auto [low, high] = std::minmax_element(s.paintedMs.begin(), s.paintedMs.end());
    std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.0f |\n", name.c_str(), median(s.paintedMs),
                std::accumulate(s.paintedMs.begin(), s.paintedMs.end(), 0.0) / static_cast<double>(s.paintedMs.size()),
                *low, *high, median(s.visible), median(s.kib));
  };
  row(baseName(program), a);
  row(baseName(baseline), b);
  const double ratio = median(a.paintedMs) / median(b.paintedMs);
  std::printf("\nratio of the medians to first paint: %.2fx (goal <= 1.2x): %s; difference %.1f ms\n", ratio,
              ratio <= 1.2 ? "goal met" : "GOAL MISSED", median(a.paintedMs) - median(b.paintedMs));
  std::printf("ratio of the median peak working sets: %.2fx\n", median(a.kib) / median(b.kib));
  return 0;
}
