// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "contrast.h"

namespace skarnel::contrast {
namespace {

TEST(Contrast, KnownRatios) {
  EXPECT_NEAR(contrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(kWhite, kWhite), 1.0, 1e-9);
  EXPECT_NEAR(contrastRatio(kBlue, kWhite), 8.59, 0.01);   // WCAG's own example
  EXPECT_NEAR(contrastRatio(kRed, kWhite), 4.00, 0.01);
  EXPECT_TRUE(isDark(kBlack, kWhite));
  EXPECT_FALSE(isDark(Rgb{212, 208, 200}, kBlack));
}

// The fixed colours on the backgrounds of the desktops Skarnel meets: kept
// where they read, shaded where they do not, never below the shade's aim.
TEST(Contrast, ShadesOfTheFixedColoursReadOnEveryBackground) {
  const Rgb backgrounds[] = {
      {240, 240, 240}, {212, 208, 200}, {255, 255, 225},  // light desktops, clInfoBk
      {0, 0, 0},       {49, 54, 59},    {0, 0, 128},      // high contrast black, a dark theme, a dark blue
      {255, 255, 255}, {255, 255, 0},                     // high contrast white, a yellow high-contrast face
  };
  for (const Rgb hue : {kBlue, kRed, kBlack}) {
    for (const Rgb background : backgrounds) {
      const Rgb shade = readableShade(hue, background);
      SCOPED_TRACE(testing::Message() << int(hue.r) << ',' << int(hue.g) << ',' << int(hue.b) << " on "
                                      << int(background.r) << ',' << int(background.g) << ',' << int(background.b));
      EXPECT_GE(contrastRatio(shade, background), kShadeContrast);
      if (contrastRatio(hue, background) >= kShadeContrast) {
        EXPECT_EQ(shade, hue);
      }
    }
  }
}

}  // namespace
}  // namespace skarnel::contrast
