// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's colours as contrast.h takes them, and the window's colours
// (the fixed ones and the result fields') from them by its one rule.

#include <windows.h>

#include "contrast.h"

namespace skarnel::windows {

// An sRGB colour of the system's and back.
[[nodiscard]] contrast::Rgb rgbOf(COLORREF c);
[[nodiscard]] COLORREF colorRefOf(contrast::Rgb c);

// The window's colours under the system's colours now, high contrast
// included.
[[nodiscard]] contrast::Scheme currentScheme();

// A brush of one colour, made again only when the colour changes.
class SolidBrush {
 public:
  SolidBrush() = default;
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;
  ~SolidBrush();

  [[nodiscard]] HBRUSH of(COLORREF colour);

 private:
  HBRUSH brush_ = nullptr;
  COLORREF colour_ = 0;
};

}  // namespace skarnel::windows
