// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tool tips of the window's controls.

#include <windows.h>

#include <string_view>

namespace skarnel::windows {

// The tool tips of the controls of one window, in one tool tip control.
// Told again after a change of language, each replaces the last.
class ToolTips {
 public:
  explicit ToolTips(HWND parent) : parent_(parent) {}
  // tip empty: none.
  void set(HWND control, std::string_view tip);

 private:
  HWND parent_;
  HWND tooltip_ = nullptr;
};

}  // namespace skarnel::windows
