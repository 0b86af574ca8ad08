// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's fixed colours (clBlue headings, clRed for the selected climb
// class, clBlack for the others) were chosen for a light window. On a dark
// desktop they would vanish into the background, so there the window draws
// them as contrast.h says, from the palette's colours.

#include <QColor>
#include <QPalette>

#include "contrast.h"

namespace skarnel::colours {

inline constexpr QColor kBlue(0, 0, 255);  // clBlue
inline constexpr QColor kRed(255, 0, 0);   // clRed
inline constexpr QColor kBlack(0, 0, 0);   // clBlack

using contrast::kMinimumContrast;
using contrast::kShadeContrast;

// WCAG 2 relative luminance (0 black .. 1 white) and contrast ratio (1 .. 21).
[[nodiscard]] double relativeLuminance(const QColor& colour);
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

// A dark palette: the window's background is darker than its text.
[[nodiscard]] bool isDark(const QPalette& palette);

// The colours the window shows for the fixed and the result colours under a
// palette, by the one rule of every face (contrast::schemeFor): exactly the
// designed ones on a light palette.
struct Scheme {
  QColor heading;        // clBlue
  QColor selectedClass;  // clRed
  QColor otherClass;     // clBlack
  QColor resultBase;     // clInfoBk, behind the result fields' text
};
[[nodiscard]] Scheme schemeFor(const QPalette& palette);

}  // namespace skarnel::colours
