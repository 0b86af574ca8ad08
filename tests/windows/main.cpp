// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The driver of skarnel.exe: a console program that runs under the same
// (Wine's) desktop as the program and uses its window from outside.
//
//   skarnel_windows_driver --program=PATH [--shots=FOLDER] [--dpi=96|144]
//                          [--seed=N] [--monkey-actions=N] [--user-language=de|en]
//                          [GoogleTest flags]
//
// Paths may be unix paths (/tmp/...), which are reached through drive Z:.
// FOLDER is where screenshots are asked for: the suite's script answers each
// FOLDER/NAME.request with FOLDER/NAME.png, NAME.ppm and NAME.done.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "driver.h"

namespace {

std::wstring windowsPath(const std::string& path) {
  std::wstring out = skarnel::windows::test::wide(path);
  if (!out.empty() && out[0] == L'/') {
    for (wchar_t& c : out) {
      if (c == L'/') c = L'\\';
    }
    out = L"Z:" + out;
  }
  return out;
}

bool value(const std::string& arg, const char* name, std::string& out) {
  const std::string prefix = std::string("--") + name + "=";
  if (arg.rfind(prefix, 0) != 0) return false;
  out = arg.substr(prefix.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Started by skarnel.exe as the browser (choice_cases.cpp): writes the
  // address it was handed to the file and ends.
  std::string record;
  if (argc == 3 && value(argv[1], "record-url", record)) {
    std::FILE* out = std::fopen(record.c_str(), "wb");
    if (out == nullptr) return 1;
    std::fprintf(out, "%s\n", argv[2]);
    return std::fclose(out) == 0 ? 0 : 1;
  }
  testing::InitGoogleTest(&argc, argv);
  auto& o = skarnel::windows::test::options();
  o.seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string v;
    if (value(arg, "program", v)) {
      o.program = windowsPath(v);
    } else if (value(arg, "shots", v)) {
      o.shots = windowsPath(v);
    } else if (value(arg, "dpi", v)) {
      o.dpi = std::stoi(v);
    } else if (value(arg, "seed", v)) {
      o.seed = static_cast<std::uint32_t>(std::stoul(v));
    } else if (value(arg, "monkey-actions", v)) {
      o.monkeyActions = std::stoi(v);
    } else if (value(arg, "user-language", v)) {
      o.userLanguage = v;
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
      return 2;
    }
  }
  // Screen pixels, not pixels scaled for a program that knows no DPI: the
  // driver compares places at any DPI and points the mouse at them.
  if (SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) == 0 &&
      SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE) == 0) {
    SetProcessDPIAware();
  }
  const UINT systemDpi = GetDpiForSystem();
  if (static_cast<int>(systemDpi) != o.dpi) {
    std::fprintf(stderr, "the system gives %u dpi, the suite was told %d (LogPixels)\n", systemDpi, o.dpi);
    return 2;
  }
  return RUN_ALL_TESTS();
}
