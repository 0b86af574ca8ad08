// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours.h"

namespace skarnel::windows {

contrast::Rgb rgbOf(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }
COLORREF colorRefOf(contrast::Rgb c) { return RGB(c.r, c.g, c.b); }

contrast::Scheme currentScheme() {
  HIGHCONTRASTW highContrast{};
  highContrast.cbSize = sizeof(highContrast);
  const bool high = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(highContrast), &highContrast, 0) != FALSE &&
                    (highContrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  // The labels and the boxes lie on the button face; an edit field writes
  // in the window text colour.
  const contrast::Rgb windowText = rgbOf(GetSysColor(COLOR_WINDOWTEXT));
  return contrast::schemeFor({rgbOf(GetSysColor(COLOR_BTNFACE)), windowText, rgbOf(GetSysColor(COLOR_WINDOW)),
                              windowText, rgbOf(GetSysColor(COLOR_INFOBK)), high});
}

SolidBrush::~SolidBrush() {
  if (brush_ != nullptr) DeleteObject(brush_);
}

HBRUSH SolidBrush::of(COLORREF colour) {
  if (brush_ != nullptr && colour == colour_) return brush_;
  if (brush_ != nullptr) DeleteObject(brush_);
  brush_ = CreateSolidBrush(colour);
  colour_ = colour;
  return brush_;
}

}  // namespace skarnel::windows
