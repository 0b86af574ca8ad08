// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class buttons: owner-drawn push buttons that show the tick of their
// class box in the system's check-box look, over the box's own square.

#include <windows.h>
// The header below builds on windows.h.
#include <uxtheme.h>

#include "form1_layout.h"

namespace skarnel::windows {

// A button of row that stands for a climb class.
[[nodiscard]] bool isClassButton(const layout::Control& row);

// The visual style the class buttons are drawn in, opened at the first
// drawing of one and kept until the theme, the colours or the dpi change
// (then closed, and opened again at the next drawing).
class ButtonTheme {
 public:
  ButtonTheme() = default;
  ButtonTheme(const ButtonTheme&) = delete;
  ButtonTheme& operator=(const ButtonTheme&) = delete;
  ~ButtonTheme() { close(); }

  // nullptr: no visual style; the button is drawn the classic way.
  [[nodiscard]] HTHEME of(HWND button);
  void close();

 private:
  HTHEME theme_ = nullptr;
  bool opened_ = false;
};

// Draws a class button (an owner-drawn push button) with the tick of its class
// box in the system's check-box look, in theme (nullptr: the classic look).
void drawClassButton(const DRAWITEMSTRUCT& item, bool ticked, UINT dpi, HTHEME theme);

// Gives a control the name (and a field its description) a screen reader says.

}  // namespace skarnel::windows
