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

// Behind the results on dark schemes: a quarter of the way to the designed
// yellow where the text reads on it (the page's dark fields, worked by hand:
// 18 + 237/4, 18 + 196/4, 18 - 18/4), else that tint darkened, never paler,
// until the text reads; yellow either way.
TEST(Contrast, DarkResultBackgroundIsAReadableYellowTint) {
  EXPECT_EQ(darkResultBackground({18, 18, 18}, {232, 230, 227}), (Rgb{77, 67, 14}));
  EXPECT_EQ(darkResultBackground({25, 25, 25}, kWhite), (Rgb{83, 72, 19}));
  const struct {
    Rgb field, text;
  } rows[] = {
      {{25, 25, 25}, {176, 176, 176}},  // Fusion dark, dim text
      {{61, 61, 61}, {192, 192, 192}},  // qt6ct "darker", dim text
      {{61, 61, 61}, {176, 176, 176}},  // qt6ct "darker", dimmer text
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "field " << int(row.field.r) << ", text " << int(row.text.r));
    const Rgb tint = blend(row.field, kResultTint, 0.25);
    const Rgb result = darkResultBackground(row.field, row.text);
    EXPECT_GE(contrastRatio(row.text, result), kShadeContrast);
    EXPECT_LT(contrastRatio(row.text, tint), kShadeContrast);
    EXPECT_TRUE(result.r <= tint.r && result.g <= tint.g && result.b <= tint.b);
    EXPECT_TRUE(result.r > result.g && result.g > result.b) << "no longer yellow";
  }
}

// The one rule of every face. On a light desktop the design stands to the
// pixel, the red of 4.0:1 on white included; elsewhere every fixed colour
// reads on its background.
TEST(Contrast, SchemeKeepsTheDesignOnLightDesktopsAndReadsElsewhere) {
  const Rgb infoBk{255, 255, 225};
  const Desktop light{{240, 240, 240}, kBlack, kWhite, kBlack, infoBk, false};
  const Scheme designed = schemeFor(light);
  EXPECT_EQ(designed.caption, kBlack);
  EXPECT_EQ(designed.heading, kBlue);
  EXPECT_EQ(designed.selectedClass, kRed);
  EXPECT_EQ(designed.otherClass, kBlack);
  EXPECT_EQ(designed.resultBase, infoBk);
  EXPECT_EQ(designed.resultText, kBlack);

  struct Case {
    const char* what;
    Desktop desktop;
  };
  const Case cases[] = {
      {"a dark theme", {{49, 54, 59}, {239, 240, 241}, {35, 38, 41}, {239, 240, 241}, {49, 54, 59}, false}},
      // A mid grey under white text is dark by its colours, yet lighter
      // than the point (luminance 0.18) where black reads better than white
      // on it: white gives only 3.9:1 on grey 128, so the shades go darker.
      {"a mid-grey dark theme", {{128, 128, 128}, kWhite, {96, 96, 96}, kWhite, {128, 128, 128}, false}},
      {"high contrast black", {kBlack, kWhite, kBlack, kWhite, kBlack, true}},
      {"high contrast white", {kWhite, kBlack, kWhite, kBlack, kWhite, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Scheme scheme = schemeFor(c.desktop);
    for (const Rgb shown : {scheme.caption, scheme.heading, scheme.selectedClass, scheme.otherClass}) {
      EXPECT_GE(contrastRatio(shown, c.desktop.window), kShadeContrast);
    }
    EXPECT_GE(contrastRatio(scheme.resultText, scheme.resultBase), kShadeContrast);
    // The black takes the desktop's own text colour, where that reads.
    EXPECT_EQ(scheme.otherClass, scheme.caption);
    if (contrastRatio(c.desktop.windowText, c.desktop.window) >= kShadeContrast) {
      EXPECT_EQ(scheme.otherClass, c.desktop.windowText);
    }
    // High contrast keeps the system's clInfoBk; a dark desktop tints the
    // fields' own background.
    EXPECT_EQ(scheme.resultBase, c.desktop.highContrast ? c.desktop.infoBase
                                                        : darkResultBackground(c.desktop.base, c.desktop.text));
  }
  // On the mid grey the heading is a darker blue, not a lighter one.
  const Scheme grey = schemeFor(cases[1].desktop);
  EXPECT_LT(relativeLuminance(grey.heading), relativeLuminance(Rgb{128, 128, 128}));
}

}  // namespace
}  // namespace skarnel::contrast
