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
  return relativeLuminance(palette.color(QPalette::Window)) <
         relativeLuminance(palette.color(QPalette::WindowText));
}

QColor readableShade(const QColor& hue, const QColor& background) {
  // Towards white keeps the hue: a lighter blue, a lighter red.
  QColor shade = hue;
  for (int step = 1; step <= 20 && contrastRatio(shade, background) < kShadeContrast; ++step) {
    shade = qColorOf(contrast::blend(rgbOf(hue), contrast::kWhite, step / 20.0));
  }
  return shade.toRgb();
}

Scheme schemeFor(const QPalette& palette) {
  if (!isDark(palette)) {
    return {kBlue, kRed, kBlack, palette.color(QPalette::ToolTipBase)};
  }
  const QColor window = palette.color(QPalette::Window);
  const QColor result = qColorOf(contrast::darkResultBackground(rgbOf(palette.color(QPalette::Base)),
                                                                 rgbOf(palette.color(QPalette::Text))));
  return {readableShade(kBlue, window), readableShade(kRed, window), palette.color(QPalette::WindowText), result};
}

}  // namespace skarnel::colours
