// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace skarnel::contrast {
namespace {

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

Rgb blend(Rgb a, Rgb b, double t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)}; }

double relativeLuminance(double red, double green, double blue) {
  return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue);
}

double contrastRatio(double luminanceA, double luminanceB) {
  return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

double relativeLuminance(Rgb colour) {
  return relativeLuminance(colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

double contrastRatio(Rgb a, Rgb b) { return contrastRatio(relativeLuminance(a), relativeLuminance(b)); }

bool isDark(Rgb window, Rgb windowText) { return relativeLuminance(window) < relativeLuminance(windowText); }

Rgb readableText(Rgb background) {
  return contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
}

Rgb readableShade(Rgb hue, Rgb background) {
  // On a dark background lighter shades read, on a light one darker shades.
  const Rgb towards = relativeLuminance(background) < 0.18 ? kWhite : kBlack;
  Rgb shade = hue;
  for (int step = 1; step <= 20 && contrastRatio(shade, background) < kShadeContrast; ++step) {
    shade = blend(hue, towards, step / 20.0);
  }
  return shade;
}

Rgb darkResultBackground(Rgb fieldBackground, Rgb text) {
  const Rgb tint = blend(fieldBackground, kResultTint, 0.25);
  Rgb result = tint;
  for (int step = 1; step <= 20 && contrastRatio(text, result) < kShadeContrast; ++step) {
    result = blend(tint, kBlack, step / 20.0);
  }
  return result;
}

Scheme schemeFor(const Desktop& desktop) {
  const bool dark = isDark(desktop.window, desktop.windowText);
  if (!dark && !desktop.highContrast) {
    return {desktop.windowText, kBlue, kRed, kBlack, desktop.infoBase, desktop.text};
  }
  const Rgb caption = readableShade(desktop.windowText, desktop.window);
  Scheme scheme{caption,
                readableShade(kBlue, desktop.window),
                readableShade(kRed, desktop.window),
                caption,
                desktop.infoBase,
                readableShade(desktop.text, desktop.infoBase)};
  if (!desktop.highContrast) {
    scheme.resultBase = darkResultBackground(desktop.base, desktop.text);
    scheme.resultText = desktop.text;
  }
  return scheme;
}

}  // namespace skarnel::contrast
