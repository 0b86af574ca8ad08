// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a window counts as painted for the start-up benchmarks: it and every
// visible control in it have nothing left to paint. The benchmark, looking
// from outside, and the marked start, looking from inside, judge alike.

#include <windows.h>

namespace skarnel::bench {

inline BOOL CALLBACK findUnpainted(HWND window, LPARAM lParam) {
  if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(lParam) = true;
    return FALSE;
  }
  return TRUE;
}

inline bool painted(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return false;
  bool unpainted = false;
  EnumChildWindows(window, findUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

}  // namespace skarnel::bench
