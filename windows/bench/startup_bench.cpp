// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times the start of Windows programs from CreateProcess to the first paint
// of their main window, in turn, each round in the opposite order of the one
// before (ABC CBA ABC ...) so that drifts of the machine fall on all alike,
// after two unmeasured rounds.
//
//   startup_bench.exe ROUNDS PROGRAM ANCHOR [OTHER...]
//
// Every program is held against ANCHOR: skarnel.exe against the same 90
// controls made plainly (plain_controls.exe), and both against the bare
// window.
//
// "Painted" is seen from outside, so the programs carry no hook for it: the
// process's top-level window is visible and neither it nor any of its child
// windows has an update region left, i.e. every WM_PAINT that showing the
// window caused has been answered with BeginPaint/EndPaint. The window is then
// closed with WM_CLOSE (not timed). Prints a Markdown table and the ratios of
// the medians against the anchor.
#include <windows.h>

// psapi.h needs the types of windows.h: it stays in a block of its own after
// it, which no include sorter reorders across the blank line and this comment.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "painted.h"

namespace {

using skarnel::bench::painted;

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
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup_bench ROUNDS PROGRAM ANCHOR [OTHER...]\n");
    return 2;
  }
  const int rounds = _wtoi(argv[1]);
  if (rounds < 1) {
    std::fprintf(stderr, "ROUNDS must be at least 1\n");
    return 2;
  }
  std::vector<std::wstring> programs(argv + 2, argv + argc);
  const std::size_t n = programs.size();

  for (int i = 0; i < 2; ++i) {
    for (const std::wstring& p : programs) runOnce(p);
  }
  std::vector<Series> series(n);
  for (int i = 0; i < rounds; ++i) {
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t j = i % 2 == 0 ? k : n - 1 - k;
      series[j].add(runOnce(programs[j]));
    }
  }

  std::printf("%d rounds of %zu programs in alternating order, each timed from CreateProcess to its window's "
              "first paint\n\n",
              rounds, n);
  std::printf(
      "| program | median ms to first paint | mean ms | min ms | max ms | median ms to visible "
      "| median peak working set KiB |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  for (std::size_t j = 0; j < n; ++j) {
    const Series& s = series[j];
    const auto [low, high] = std::minmax_element(s.paintedMs.begin(), s.paintedMs.end());
    std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.0f |\n", baseName(programs[j]).c_str(),
                median(s.paintedMs),
                std::accumulate(s.paintedMs.begin(), s.paintedMs.end(), 0.0) / static_cast<double>(s.paintedMs.size()),
                *low, *high, median(s.visible), median(s.kib));
  }
  const Series& anchor = series[1];
  std::printf("\nratios of the medians against %s (first paint; peak working set):\n", baseName(programs[1]).c_str());
  for (std::size_t j = 0; j < n; ++j) {
    if (j == 1) continue;
    const double paint = median(series[j].paintedMs) / median(anchor.paintedMs);
    const double memory = median(series[j].kib) / median(anchor.kib);
    std::printf("  %-20s %.2fx (%+.1f ms); %.2fx\n", baseName(programs[j]).c_str(), paint,
                median(series[j].paintedMs) - median(anchor.paintedMs), memory);
  }
  if (baseName(programs[0]) == "skarnel.exe") {
    const double paint = median(series[0].paintedMs) / median(anchor.paintedMs);
    const double memory = median(series[0].kib) / median(anchor.kib);
    std::printf("skarnel.exe against the anchor: goal <= 1.1x in both: %s\n",
                paint <= 1.1 && memory <= 1.1 ? "goal met" : "GOAL MISSED");
  }
  return 0;
}
