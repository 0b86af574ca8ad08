// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours.h"

namespace skarnel::colours {
namespace {

// Blends a into b: 0 gives a, 1 gives b.
QColor blend(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The hue of the tooltip colour behind results on a light desktop (pale
// yellow), as a dark tint for dark desktops.
constexpr QColor kResultTint(255, 214, 0);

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
    shade = blend(hue, Qt::white, step / 20.0);
  }
  return shade.toRgb();
}

Scheme schemeFor(const QPalette& palette) {
  if (!isDark(palette)) {
    return {kBlue, kRed, kBlack, palette.color(QPalette::ToolTipBase)};
  }
  const QColor window = palette.color(QPalette::Window);
  const QColor base = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::Text);
  // A dark yellow tint of the input fields' background, as far as the text
  // on it stays readable.
  QColor result = base;
  bool readable = false;
  for (int step = 5; step >= 1 && !readable; --step) {
    result = blend(base, kResultTint, step / 20.0);
    readable = contrastRatio(text, result) >= kShadeContrast;
  }
  // Text too dim for any lighter tint: the fullest tint, darkened until the
  // text reads on it. Still yellow, still set apart from the input fields,
  // and never harder to read than they are.
  const QColor fullest = blend(base, kResultTint, 5 / 20.0);
  for (int step = 1; step <= 20 && !readable; ++step) {
    result = blend(fullest, Qt::black, step / 20.0);
    readable = contrastRatio(text, result) >= kShadeContrast;
  }
  return {readableShade(kBlue, window), readableShade(kRed, window),
          palette.color(QPalette::WindowText), result.toRgb()};
}

}  // namespace skarnel::colours
