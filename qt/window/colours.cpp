// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours.h"

namespace skarnel::colours {
namespace {

contrast::Rgb rgbOf(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
          static_cast<std::uint8_t>(rgb.blue())};
}

QColor qColorOf(contrast::Rgb colour) { return {colour.r, colour.g, colour.b}; }

}  // namespace

double relativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return contrast::relativeLuminance(rgb.redF(), rgb.greenF(), rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
  return contrast::contrastRatio(relativeLuminance(a), relativeLuminance(b));
}

bool isDark(const QPalette& palette) {
  return contrast::isDark(rgbOf(palette.color(QPalette::Window)), rgbOf(palette.color(QPalette::WindowText)));
}

Scheme schemeFor(const QPalette& palette) {
  const contrast::Scheme scheme = contrast::schemeFor({rgbOf(palette.color(QPalette::Window)),
                                                       rgbOf(palette.color(QPalette::WindowText)),
                                                       rgbOf(palette.color(QPalette::Base)),
                                                       rgbOf(palette.color(QPalette::Text)),
                                                       rgbOf(palette.color(QPalette::ToolTipBase)), false});
  return {qColorOf(scheme.heading), qColorOf(scheme.selectedClass), qColorOf(scheme.otherClass),
          qColorOf(scheme.resultBase)};
}

}  // namespace skarnel::colours
