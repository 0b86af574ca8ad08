// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rounded_figure.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text.h"

namespace skarnel::text {
namespace {

// A field as wide as a number of UTF-16 units: the faces measure pixels,
// but the rule only needs to know what fits.
auto unitsWide(std::size_t units) {
  return [units](std::u16string_view t) { return t.size() <= units; };
}

// The roundings were worked out by hand and checked with Python's decimal
// module (quantize with ROUND_HALF_UP, which rounds halves away from zero).
TEST(RoundedFigure, ATooWideFigureIsRoundedToTheDigitsThatFit) {
  struct Case {
    std::u16string_view text;
    std::size_t room;
    std::u16string_view shown;
    char32_t separator = U'.';
  };
  const Case cases[] = {
      {u"39.4080702900712", 5, u"39.41"},
      {u"39.4080702900712", 4, u"39.4"},
      {u"39.4080702900712", 16, u"39.4080702900712"},  // fits: as it is
      {u"38,622848200313", 5, u"38,62"},
      {u"1117,20", 7, u"1117,20"},  // fits: trailing zeros as the text has them
      // A carry may lengthen the figure; zeros and a separator left at the end go.
      {u"9.96", 3, u"10"},
      {u"0.999", 2, u"1"},
      {u"355.998", 4, u"356"},
      {u"1117.2", 5, u"1117"},
      {u"99.96", 4, u"100"},
      // The sign stays; halves go away from zero on either side.
      {u"-0.537222222222222", 5, u"-0.54"},
      {u"0.125", 4, u"0.13"},
      {u"-0.125", 5, u"-0.13"},
      {u"0.0125", 5, u"0.013"},
      {u"2.5", 2, u"3"},
      {u"-2.5", 2, u"-3"},
      {u"0.124999", 4, u"0.12"},  // rounded from the whole text, never twice
      // The exponent stays, and a carry moves it.
      {u"2.26137468126164E-16", 8, u"2.26E-16"},
      {u"2,26137468126164E-16", 8, u"2,26E-16"},
      {u"-5.37222222222222e-5", 7, u"-5.4e-5"},
      {u"9.96E-5", 6, u"1E-4"},
      {u"9.5E15", 4, u"1E16"},
      // Digits before the separator that do not fit turn to the exponent
      // form, in the field's separator where the figure has none.
      {u"123456789", 6, u"1,23E8", U','},
      {u"123456789", 8, u"1.2346E8"},
      {u"10080", 4, u"1E4", U','},
      {u"10080", 5, u"10080"},
      {u"123456789012345", 6, u"1.2E14"},
      {u"1117.2", 3, u"1E3"},
      {u"-45678.9", 6, u"-45679"},
      {u"-45678.9", 5, u"-5E4"},
      // Any one character of the regional settings separates decimals.
      {u"3\u066B14159", 4, u"3\u066B14"},
      {u"3\U0001D7D814159", 5, u"3\U0001D7D814"},
      // Only zeros: nothing to round but the zeros.
      {u"0.000000000000000", 3, u"0"},
      // No room even for one digit: the shortest form, which the field clips.
      {u"2.26137468126164E-16", 2, u"2E-16"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toUtf8(fittingText(c.text, unitsWide(c.room), c.separator)), toUtf8(c.shown))
        << toUtf8(c.text) << " in " << c.room;
  }
}

TEST(RoundedFigure, TextThatIsNoFigureIsShownAsItIs) {
  for (const std::u16string_view text : {u"abc123456789", u"12,5x", u"1E", u"E5", u"--5", u"1,,5", u"12,", u",5",
                                         u"1 000,5", u"1E5E6", u"1E1234567890", u"\u00bd1234567", u""}) {
    EXPECT_EQ(toUtf8(fittingText(text, unitsWide(3))), toUtf8(text));
    EXPECT_FALSE(RoundedFigure::of(text)) << toUtf8(text);
  }
}

// Each run of forms, longest first, never grows wider within the run: the
// search by halving relies on it. Checked on every length of a long figure.
TEST(RoundedFigure, FormsOfARunGetShorter) {
  for (const std::u16string_view text :
       {u"99999.9999999995", u"0.000123456789012345", u"1.99999999999999E-300", u"45678.9", u"-9.9"}) {
    const auto figure = RoundedFigure::of(text);
    ASSERT_TRUE(figure) << toUtf8(text);
    for (std::size_t run = 0; run < figure->runs(); ++run) {
      for (std::size_t i = 1; i < figure->forms(run); ++i) {
        EXPECT_LE(figure->form(run, i).size(), figure->form(run, i - 1).size())
            << toUtf8(text) << ": " << toUtf8(figure->form(run, i - 1)) << " then " << toUtf8(figure->form(run, i));
      }
    }
  }
  // A pasted figure of thousands of digits is measured a few times, not once per digit.
  const std::u16string pasted = u"1," + std::u16string(5000, u'3');
  int measured = 0;
  const std::u16string shown = fittingText(pasted, [&measured](std::u16string_view t) {
    ++measured;
    return t.size() <= 6;
  });
  EXPECT_EQ(shown, u"1,3333");
  EXPECT_LT(measured, 40);
}

}  // namespace
}  // namespace skarnel::text
