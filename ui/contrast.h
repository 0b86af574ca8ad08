// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far a text stands out from what lies behind it. The window's fixed
// colours (clBlue headings, clRed for the selected class, clBlack for the
// others) were chosen for a light window; where the desktop is dark or of
// high contrast, every face draws them in shades of the same hues that stay
// readable, measured the same way.

#include <cstdint>

namespace skarnel::contrast {

// An sRGB colour of 8 bits a channel, as every face's toolkit takes it.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kBlue{0, 0, 255};     // clBlue
inline constexpr Rgb kRed{255, 0, 0};      // clRed
inline constexpr Rgb kBlack{0, 0, 0};      // clBlack
inline constexpr Rgb kWhite{255, 255, 255};

// Text must stand out at least this much from what lies behind it (WCAG 2,
// normal text); the shades aim a little higher, since the edges of small
// letters are drawn in blends of the two colours.
inline constexpr double kMinimumContrast = 4.5;
inline constexpr double kShadeContrast = 5.0;

// WCAG 2 relative luminance (0 black .. 1 white) of channels given from 0 to 1,
// and the contrast ratio (1 .. 21) of two such luminances.
[[nodiscard]] double relativeLuminance(double red, double green, double blue);
[[nodiscard]] double contrastRatio(double luminanceA, double luminanceB);

[[nodiscard]] double relativeLuminance(Rgb colour);
[[nodiscard]] double contrastRatio(Rgb a, Rgb b);

// Blends a into b: 0 gives a, 1 gives b. In whole steps of 8 bits a channel,
// as the screen shows it, so that a contrast measured on a blend is the
// contrast drawn.
[[nodiscard]] Rgb blend(Rgb a, Rgb b, double t);

// A dark scheme: the window's background is darker than its text.
[[nodiscard]] bool isDark(Rgb window, Rgb windowText);

// The hue of a fixed colour, made lighter (towards white, keeping the hue) or
// darker (towards black), whichever the background asks for, step by step
// until it reads on the background with kShadeContrast; the hue itself where
// it already does.
[[nodiscard]] Rgb readableShade(Rgb hue, Rgb background);

// Black or white, whichever reads better on the background: the text colour
// for a surface whose text is not given (a page's list bullets).
[[nodiscard]] Rgb readableText(Rgb background);

// The hue of the results' pale yellow (clInfoBk on a light desktop).
inline constexpr Rgb kResultTint{255, 214, 0};

// Behind the results on a dark scheme: the input fields' background tinted a
// quarter of the way to kResultTint; where the text is too dim to read on it,
// the same tint darkened a twentieth at a time until the text reads with
// kShadeContrast. Lighter tints would have to be paler, and the results would
// no longer stand apart from the inputs.
[[nodiscard]] Rgb darkResultBackground(Rgb fieldBackground, Rgb text);

// The desktop's colours, as a face reads them from its toolkit.
struct Desktop {
  Rgb window;      // the window's face, behind the labels and the class boxes
  Rgb windowText;  // the labels' and the boxes' own text colour
  Rgb base;        // behind the input fields' text
  Rgb text;        // the fields' text
  Rgb infoBase;    // the toolkit's clInfoBk (the tool tips' background)
  bool highContrast = false;
};

// The colours every face draws the fixed colours and the result fields in.
struct Scheme {
  Rgb caption;        // a caption in the desktop's own text colour
  Rgb heading;        // clBlue
  Rgb selectedClass;  // clRed
  Rgb otherClass;     // clBlack
  Rgb resultBase;     // clInfoBk, behind the result fields' text
  Rgb resultText;
};

// On a light desktop without high contrast: exactly the designed colours on
// the toolkit's clInfoBk. Else the captions, the blue and the red in shades
// of their hues that read on the window (readableShade), the black as a
// caption in the desktop's own text colour; the results on a dark desktop on
// darkResultBackground, under high contrast on the system's own clInfoBk
// with a shade of the text that reads on it.
[[nodiscard]] Scheme schemeFor(const Desktop& desktop);

}  // namespace skarnel::contrast
