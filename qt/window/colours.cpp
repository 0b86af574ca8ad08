// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours.h"

namespace skarnel::colours {
namespace {

// Blends a into b: 0 gives a, 1 gives b. In whole steps of 8 bits a channel,
// as the screen shows it, so that a contrast measured on the blend is the
// contrast drawn.
QColor blend(const QColor& a, const QColor& b, double t) {
  const auto channel = [t](int from, int to) { return qRound(from + (to - from) * t); };
  return {channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue())};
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
  // A dark yellow tint of the input fields' background, a quarter of the way
  // to the designed yellow; where the desktop's text is too dim to read on it,
  // the same tint darkened until it does. Lighter tints would have to be
  // paler, and the results would no longer stand apart from the inputs.
  const QColor tint = blend(base, kResultTint, 0.25);
  QColor result = tint;
  for (int step = 1; step <= 20 && contrastRatio(text, result) < kShadeContrast; ++step) {
    result = blend(tint, Qt::black, step / 20.0);
  }
  return {readableShade(kBlue, window), readableShade(kRed, window),
          palette.color(QPalette::WindowText), result.toRgb()};
}

}  // namespace skarnel::colours
