// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing numbers as the fields show them: what StrToFloat takes
// and refuses, the messages it raises, and the texts FloatToStr writes.
// Expected values come from the number format itself (exact decimal values of
// the doubles involved), never from a run of the code under test.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "convert.h"
#include "errors.h"
#include "separators.h"

namespace skarnel {
namespace {

using test::kAllSeparators;
using test::Separator;
using test::settings;
using test::withSeparator;

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMinNormal = std::numeric_limits<double>::min();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
constexpr double kMaxSubnormal = 0x0.fffffffffffffp-1022;

std::string hex(double d) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a", d);
  return buffer;
}

// Bit for bit, so that a last-bit error shows; any zero equals any zero.
testing::AssertionResult sameDouble(double got, double expected) {
  if (expected == 0 ? got == 0
                    : bitCast<std::uint64_t>(got) == bitCast<std::uint64_t>(expected)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "got " << hex(got) << ", expected " << hex(expected);
}

// ---------------------------------------------------------------------------
// StrToFloat: texts that read as a number, under every separator.

struct Accepted {
  const char* name;
  const char* text;  // '#' stands for the separator
  double value;
};

const std::vector<Accepted>& acceptedRows() {
  static const std::vector<Accepted> rows{
      // The worked examples of the number format.
      {"DecimalFraction", "8#26", 8.26},
      {"BlankOnEachSide", "  12  ", 12},
      {"PlusSign", "+5", 5},
      {"SeparatorFirst", "#5", 0.5},
      {"LowerCaseExponent", "1e3", 1000},
      {"UpperCaseExponent", "1E3", 1000},
      {"LoneSeparator", "#", 0},
      {"TrailingSeparator", "5#", 5},
      {"TrailingE", "1E", 1},
      {"TrailingLowerE", "1e", 1},
      {"TrailingEAfterFraction", "2#5E", 2.5},
      {"TrailingEWithPlus", "1E+", 1},
      {"TrailingEWithMinus", "1E-", 1},
      {"LoneSeparatorWithExponent", "#E5", 0},
      {"SignedLoneSeparator", "+#", 0},
      {"Negative", "-3#5", -3.5},
      {"NegativeSeparatorFirst", "-#5", -0.5},
      {"LeadingZeros", "007", 7},
      {"ZeroWithFraction", "0#000", 0},
      {"ExponentWithPlus", "1e+3", 1000},
      {"NegativeExponent", "1e-3", 0.001},
      {"ExponentLeadingZeros", "1E-0003", 0.001},
      {"EverythingWithBlanks", "  -2#5e+2  ", -250},
      {"TrailingBlanksOnly", "12#5 ", 12.5},
      {"LeadingBlanksOnly", "   7", 7},
      {"WorkedEwd", "2#03697777777778", 2.03697777777778},
      {"WorkedPower", "159#6", 159.6},
      {"WorkedWeight", "1117#2", 1117.2},
      {"SmallFixed", "0#000015", 0.000015},
      {"SmallScientific", "1#5E-5", 0.000015},
      {"TenthIsInexact", "0#1", 0.1},
      {"ThreeTenths", "0#3", 0.3},
      // The digits and the exponent meet in one net power of ten.
      {"FractionZerosAndExponent", "0#00000000000000000000000000000012E30", 0.12},
      {"LongExactMantissa", "1000000000000000000000000E-24", 1},
      {"TwentyNines", "99999999999999999999", 1e20},
      {"ThirtyDigits", "123456789012345678901234567890", 1.2345678901234568e29},
      // Between the doubles 1E19 and 1E19 + 2048: the 20th digit decides.
      {"TwentiethDigitTipsAboveMidpoint", "10000000000000001025", 10000000000000002048.0},
      {"MidpointTiesToEven", "10000000000000001024", 1e19},
      {"SeventeenNinesRoundToOne", "0#99999999999999999", 1},
      {"RoundsToTenToTheFifteen", "9#9999999999999999E14", 1e15},
      {"TenToTheTwentyThree", "1E23", 1e23},
      {"TenToThe308", "1E308", 1e308},
      {"TinyInexactPower", "1E-49", 1e-49},
      // The exponent rule: digits are read while the exponent is below 500.
      {"ZeroWithExponent500", "0E500", 0},
      {"ZeroWithExponent499", "0E499", 0},
      // Below the smallest double: 0 without an error, also beyond the
      // extended range.
      {"BelowSmallestDouble", "1E-400", 0},
      {"NegativeBelowSmallestDouble", "-1E-400", 0},
      {"Exponent500Negative", "1E-500", 0},
      {"BelowExtendedRange", "1E-4999", 0},
      {"NegativeZero", "-0", 0},
      {"NegativeZeroFraction", "-0#0", 0},
      // Subnormal numbers.
      {"SmallestSubnormalInFull", "4#9406564584124654E-324", kMinSubnormal},
      {"SmallestSubnormalShort", "5E-324", kMinSubnormal},
      {"JustAboveHalfSmallestSubnormal", "2#4703282292062328E-324", kMinSubnormal},
      {"JustBelowHalfSmallestSubnormal", "2#4703282292062327E-324", 0},
      {"LargestSubnormal", "2#2250738585072009E-308", kMaxSubnormal},
      {"SubnormalTenToMinus320", "1E-320", 1e-320},
      {"SmallestNormal", "2#2250738585072014E-308", kMinNormal},
      // The top of the double range.
      {"LargestDouble", "1#7976931348623157E308", kMax},
      {"RoundsDownToLargestDouble", "1#7976931348623158E308", kMax},
      {"NegativeLargestDouble", "-1#7976931348623157E308", -kMax},
  };
  return rows;
}

void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }

// Each row under every separator.
class StrToFloatAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(StrToFloatAccepts, ReadsTheValue) {
  for (const Separator& sep : kAllSeparators) {
    SCOPED_TRACE(sep.name);
    const std::string text = withSeparator(GetParam().text, sep);
    double got = 0;
    ASSERT_NO_THROW(got = StrToFloat(text, settings(sep))) << text;
    EXPECT_TRUE(sameDouble(got, GetParam().value)) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StrToFloatAccepts, testing::ValuesIn(acceptedRows()),
                         [](const testing::TestParamInfo<Accepted>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// StrToFloat: texts that are no number, under every separator. The message
// names the text exactly as it stands, blanks included.

struct Rejected {
  const char* name;
  std::string text;  // '#' stands for the separator
};

const std::vector<Rejected>& rejectedRows() {
  using namespace std::string_literals;
  static const std::vector<Rejected> rows{
      {"Empty", ""},
      {"OneBlank", " "},
      {"Blanks", "   "},
      {"Letters", "abc"},
      {"LettersWithBlanks", "  abc "},
      {"LeadingTab", "\t1"},
      {"TrailingTab", "1\t"},
      {"BlankThenTab", " \t1"},
      {"LeadingNewline", "\n1"},
      {"TrailingNewline", "1\n"},
      {"EmbeddedNul", "1\0"s},
      {"BlankInsideDigits", "1 000"},
      {"BlankBeforeExponent", "1 e5"},
      {"BlankAfterExponentLetter", "1e 5"},
      {"BlankAfterSign", "- 5"},
      {"TwoPlusSigns", "++5"},
      {"PlusMinus", "+-5"},
      {"MinusPlus", "-+5"},
      {"SignOnly", "-"},
      {"PlusOnly", "+"},
      {"ExponentOnly", "E5"},
      {"LetterEOnly", "e"},
      {"SignedExponentOnly", "-E5"},
      {"TwoSeparators", "##"},
      {"TrailingTwoSeparators", "5##"},
      {"ThreeGroups", "1#2#3"},
      {"SeparatorInExponent", "1E5#5"},
      {"TwoExponentSigns", "1e--5"},
      {"MixedExponentSigns", "1E+-5"},
      {"TwoExponents", "1e5e5"},
      {"DoubleE", "1EE5"},
      {"HexPrefix", "0x10"},
      {"Infinity", "inf"},
      {"InfinityUpperCase", "INF"},
      {"InfinityWord", "Infinity"},
      {"NotANumber", "nan"},
      {"OtherExponentLetter", "1d5"},
      {"FloatSuffix", "1f"},
      {"Underscore", "1_000"},
      {"ArabicIndicDigit", "\u0663"},
      {"FullwidthDigit", "\uFF15"},
      // A digit left over once the exponent has reached 500.
      {"ExponentDigitLeftOver", "1E5000"},
      {"NegativeExponentDigitLeftOver", "1E-5000"},
      {"ZeroWithExponentDigitLeftOver", "0E5000"},
      // Beyond the range of the extended format (about 1.19E4932).
      {"BeyondExtendedRange", "1E4999"},
      {"NegativeBeyondExtendedRange", "-1E4999"},
      {"JustBeyondExtendedRange", "1#2E4932"},
  };
  return rows;
}

void PrintTo(const Rejected& c, std::ostream* os) { *os << c.name; }

class StrToFloatRejects : public testing::TestWithParam<Rejected> {};

TEST_P(StrToFloatRejects, WithTheTextInTheMessage) {
  for (const Separator& sep : kAllSeparators) {
    SCOPED_TRACE(sep.name);
    const std::string text = withSeparator(GetParam().text, sep);
    try {
      (void)StrToFloat(text, settings(sep));
      ADD_FAILURE() << "'" << text << "' was read as a number";
    } catch (const ConvertError& e) {
      const std::string expected = "'" + text + "' ist kein gültiger Gleitkommawert";
      // what() is a C string: a NUL in the text ends it there.
      EXPECT_EQ(std::string(e.what()), expected.substr(0, expected.find('\0')));
      EXPECT_EQ(e.fieldText(), text);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StrToFloatRejects, testing::ValuesIn(rejectedRows()),
                         [](const testing::TestParamInfo<Rejected>& info) { return info.param.name; });

// Only the locale's separator counts; a thousands separator never does.
struct ForeignSeparator {
  const char* name;
  const char* text;
  Separator sep;
};

void PrintTo(const ForeignSeparator& c, std::ostream* os) { *os << c.name; }

class StrToFloatRejectsForeignSeparator : public testing::TestWithParam<ForeignSeparator> {};

TEST_P(StrToFloatRejectsForeignSeparator, WithTheTextInTheMessage) {
  const ForeignSeparator& c = GetParam();
  try {
    (void)StrToFloat(c.text, settings(c.sep));
    ADD_FAILURE() << "'" << c.text << "' was read as a number";
  } catch (const ConvertError& e) {
    EXPECT_EQ(e.what(), "'" + std::string(c.text) + "' ist kein gültiger Gleitkommawert");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrToFloatRejectsForeignSeparator,
    testing::Values(
        ForeignSeparator{"PointUnderComma", "8.26", test::kComma},
        ForeignSeparator{"PointUnderArabic", "8.26", test::kArabic},
        ForeignSeparator{"CommaUnderPoint", "8,26", test::kDot},
        ForeignSeparator{"CommaUnderArabic", "8,26", test::kArabic},
        ForeignSeparator{"ArabicUnderPoint", "8\u066B26", test::kDot},
        ForeignSeparator{"ArabicUnderComma", "8\u066B26", test::kComma},
        ForeignSeparator{"ThousandsPointUnderComma", "1.000,5", test::kComma},
        ForeignSeparator{"ThousandsPointOnlyUnderComma", "1.000", test::kComma},
        ForeignSeparator{"ThousandsCommaUnderPoint", "1,000.5", test::kDot},
        ForeignSeparator{"ThousandsCommaOnlyUnderPoint", "1,000", test::kDot},
        ForeignSeparator{"ThousandsApostropheUnderPoint", "1'000.5", test::kDot},
        ForeignSeparator{"ThousandsBlankUnderComma", "1 000,5", test::kComma},
        ForeignSeparator{"ArabicThousandsUnderArabic", "1\u066C000\u066B5", test::kArabic},
        // Only the whole two-byte separator is one.
        ForeignSeparator{"FirstByteOfArabicOnly", "8\xD9", test::kArabic},
        ForeignSeparator{"FirstByteOfArabicThenDigits", "8\xD9" "26", test::kArabic},
        ForeignSeparator{"SecondByteOfArabicThenDigits", "8\xAB" "26", test::kArabic}),
    [](const testing::TestParamInfo<ForeignSeparator>& info) { return info.param.name; });

TEST(StrToFloat, MessageQuotesTheTextAsItStands) {
  try {
    (void)StrToFloat("  abc ", FormatSettings{U','});
    FAIL() << "no error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'  abc ' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(withFullStop(e.what()), "'  abc ' ist kein gültiger Gleitkommawert.");
    EXPECT_EQ(e.fieldText(), "  abc ");
  }
  try {
    (void)StrToFloat("8.26", FormatSettings{U','});
    FAIL() << "no error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'8.26' ist kein gültiger Gleitkommawert");
  }
  try {
    (void)StrToFloat("", FormatSettings{U'.'});
    FAIL() << "no error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'' ist kein gültiger Gleitkommawert");
  }
}

// A value beyond the extended range fails to convert even when the exponent
// is small: here the digits themselves carry it past 1.19E4932.
TEST(StrToFloat, LongDigitStringBeyondTheExtendedRangeIsNoNumber) {
  const std::string text = "1" + std::string(4440, '0') + "E500";
  EXPECT_THROW((void)StrToFloat(text, FormatSettings{}), ConvertError);
  // The same digits scaled back down are an ordinary number.
  EXPECT_TRUE(sameDouble(StrToFloat("1" + std::string(4440, '0') + "E-4400", FormatSettings{}),
                         1e40));
}

// Digits far beyond any power of ten in the table: ten thousand of them
// before the separator are beyond the extended range, after it below the
// smallest double.
TEST(StrToFloat, TenThousandDigits) {
  for (const Separator& sep : kAllSeparators) {
    SCOPED_TRACE(sep.name);
    const std::string zeros(10000, '0');
    EXPECT_THROW((void)StrToFloat("1" + zeros, settings(sep)), ConvertError);
    EXPECT_THROW((void)TextToExtended("-1" + zeros, settings(sep)), ConvertError);
    EXPECT_TRUE(sameDouble(StrToFloat("0" + std::string(sep.utf8) + zeros + "1", settings(sep)), 0));
    EXPECT_TRUE(TextToExtended("0" + std::string(sep.utf8) + zeros + "1", settings(sep)).isZero());
    // The most an exponent can take back is 599.
    EXPECT_THROW((void)StrToFloat("1" + zeros + "E-599", settings(sep)), ConvertError);
  }
}

// ---------------------------------------------------------------------------
// StrToFloat: numbers that fit the extended format but not a double overflow
// when they are stored.

class StrToFloatOverflows : public testing::TestWithParam<Accepted> {};

TEST_P(StrToFloatOverflows, WhenStored) {
  for (const Separator& sep : kAllSeparators) {
    const std::string text = withSeparator(GetParam().text, sep);
    try {
      (void)StrToFloat(text, settings(sep));
      ADD_FAILURE() << "'" << text << "' did not overflow";
    } catch (const OverflowError& e) {
      EXPECT_STREQ(e.what(), "Gleitkommaüberlauf") << text;
      EXPECT_EQ(withFullStop(e.what()), "Gleitkommaüberlauf.");
    } catch (const ConvertError&) {
      ADD_FAILURE() << "'" << text << "' failed to convert instead of overflowing";
    }
    // Before the store the value is an ordinary extended number.
    const Extended value = TextToExtended(text, settings(sep));
    EXPECT_FALSE(value.isInf() || value.isNaN()) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrToFloatOverflows,
    testing::Values(Accepted{"TenToThe400", "1E400", 0}, Accepted{"NegativeTenToThe400", "-1E400", 0},
                    Accepted{"WithBlanks", "  1E400  ", 0}, Accepted{"Exponent500", "1e500", 0},
                    Accepted{"Exponent500WithLeadingZero", "1E0500", 0},
                    Accepted{"Exponent499", "1E499", 0}, Accepted{"TenToThe4932", "1E4932", 0},
                    Accepted{"JustInsideExtendedRange", "1#1E4932", 0},
                    Accepted{"JustAboveLargestDouble", "1#7976931348623159E308", 0}),
    [](const testing::TestParamInfo<Accepted>& info) { return info.param.name; });

TEST(TextToExtended, KeepsWhatADoubleCannotHold) {
  const FormatSettings dot{};
  // 10^400 rounded to 64 bits, and its reciprocal rounded once more.
  const Extended tenTo400 = Extended::fromBits(0x452F, 0xDA763FC8CB9FF9E6);
  EXPECT_EQ(TextToExtended("1E400", dot), tenTo400);
  EXPECT_EQ(TextToExtended("-1E400", dot), -tenTo400);
  EXPECT_EQ(TextToExtended("1E-400", dot), Extended(1) / tenTo400);
  EXPECT_EQ(TextToExtended("1E-400", dot), Extended::fromBits(0x3ACE, 0x95FE7E07C91EFAFA));
  // 1/10 rounded once to 64 bits, not yet to 53.
  EXPECT_EQ(TextToExtended("0.1", dot), Extended(1) / Extended(10));
  EXPECT_NE(TextToExtended("0.1", dot), Extended(0.1));
}

TEST(StoreDouble, RoundsOnceAndOverflowsBeyondTheLargestDouble) {
  EXPECT_EQ(storeDouble(Extended(1) / Extended(10)), 0.1);
  EXPECT_EQ(storeDouble(Extended(kMax)), kMax);
  // Half an ulp above the largest double is a tie that rounds to the even
  // neighbour 2^1024: an overflow. One extended ulp below the tie it stays
  // the largest double.
  const Extended halfUlp(0x1p970);
  EXPECT_EQ(storeDouble(Extended(kMax) + halfUlp - Extended(0x1p960)), kMax);
  EXPECT_THROW((void)storeDouble(Extended(kMax) + halfUlp), OverflowError);
  // Below the double range: subnormal or 0, no error.
  const Extended minSubnormal(kMinSubnormal);
  EXPECT_EQ(storeDouble(minSubnormal), kMinSubnormal);
  EXPECT_EQ(storeDouble(minSubnormal / Extended(4)), 0.0);
  EXPECT_EQ(storeDouble(minSubnormal * Extended(0.75)), kMinSubnormal);
  EXPECT_EQ(storeDouble(TextToExtended("1E-4000", FormatSettings{})), 0.0);
}

// ---------------------------------------------------------------------------
// The error box's full stop.

struct FullStop {
  const char* name;
  const char* message;
  const char* shown;
};

void PrintTo(const FullStop& c, std::ostream* os) { *os << c.name; }

class WithFullStop : public testing::TestWithParam<FullStop> {};

TEST_P(WithFullStop, AppendsOnlyAfterACharacterAboveTheFullStop) {
  EXPECT_EQ(withFullStop(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithFullStop,
    testing::Values(FullStop{"Empty", "", ""},
                    FullStop{"ConversionMessage", "'abc' ist kein gültiger Gleitkommawert",
                             "'abc' ist kein gültiger Gleitkommawert."},
                    FullStop{"OverflowMessage", "Gleitkommaüberlauf", "Gleitkommaüberlauf."},
                    FullStop{"EndsInLetter", "abc", "abc."},
                    FullStop{"EndsInDigit", "abc0", "abc0."},
                    FullStop{"EndsInSlash", "abc/", "abc/."},
                    FullStop{"EndsInUmlaut", "endet mit ü", "endet mit ü."},
                    FullStop{"EndsInFullStop", "abc.", "abc."},
                    FullStop{"EndsInBlank", "abc ", "abc "},
                    FullStop{"EndsInComma", "abc,", "abc,"},
                    FullStop{"EndsInHyphen", "abc-", "abc-"},
                    FullStop{"EndsInExclamation", "abc!", "abc!"},
                    FullStop{"EndsInApostrophe", "'x'", "'x'"},
                    FullStop{"EndsInTab", "abc\t", "abc\t"}),
    [](const testing::TestParamInfo<FullStop>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// FloatToStr: the general format with 15 significant digits.

struct Formatted {
  const char* name;
  double value;
  const char* text;  // '#' stands for the separator
};

const std::vector<Formatted>& formattedRows() {
  static const std::vector<Formatted> rows{
      // The worked examples of the number format.
      {"DecimalFraction", 8.26, "8#26"},
      {"WorkedWeight", 1117.2, "1117#2"},
      {"SmallestFixed", 0.0001, "0#0001"},
      {"FifteenMillionths", 0.000015, "1#5E-5"},
      {"HundredThousandth", 0.00001, "1E-5"},
      {"FifteenNines", 999999999999999, "999999999999999"},
      {"TenToTheFifteen", 1e15, "1E15"},
      {"SixteenDigits", 1234567890123456, "1#23456789012346E15"},
      {"OneThird", 1.0 / 3, "0#333333333333333"},
      {"Negative", -3.5, "-3#5"},
      // Zero, also negative zero.
      {"Zero", 0.0, "0"},
      {"NegativeZero", -0.0, "0"},
      // Plain values from the calculator's fields.
      {"One", 1, "1"},
      {"Hundred", 100, "100"},
      {"TenToTheFourteen", 1e14, "100000000000000"},
      {"Ewd", 2.03697777777778, "2#03697777777778"},
      {"EwdShort", 1.43225, "1#43225"},
      {"Power", 111.36, "111#36"},
      {"TenthPlusTwoTenths", 0.1 + 0.2, "0#3"},
      {"NegativeSmallestFixed", -0.0001, "-0#0001"},
      {"FixedWithLeadingZeros", 0.00012345678901234567, "0#000123456789012346"},
      {"FifteenIntegerDigitsRounded", 123456789012345.6, "123456789012346"},
      {"FourteenIntegerDigits", 12345678901234.56, "12345678901234#6"},
      // Rounding carries into a new leading digit.
      {"CarryToTenToTheFifteen", 9.9999999999999999e14, "1E15"},
      {"LargestBelowTenToTheFifteen", 999999999999999.875, "1E15"},
      {"HalfBelowTenToTheFifteen", 999999999999999.5, "1E15"},
      {"StaysBelowTenToTheFifteen", 999999999999999.375, "999999999999999"},
      {"SeventeenNinesAreOne", 0.99999999999999999, "1"},
      {"LargestBelowOne", std::nextafter(1.0, 0.0), "1"},
      {"CarryToOne", 0.9999999999999996, "1"},  // digits 16-18: 556
      {"NoCarryToOne", 0.9999999999999994, "0#999999999999999"},  // 444
      // The fixed/scientific boundary at 0.0001 is judged after rounding.
      {"LargestBelowSmallestFixed", std::nextafter(0.0001, 0.0), "0#0001"},
      {"JustBelowSmallestFixed", 9.99999999999999e-5, "9#99999999999999E-5"},
      // The 16th digit decides, half up.
      {"SixteenthDigitFiveRoundsUp", 1000000000000005, "1#00000000000001E15"},
      {"SixteenthDigitFiveAfterEvenRoundsUp", 1000000000000025, "1#00000000000003E15"},
      {"SixteenthDigitTwo", 1000000000000002, "1E15"},
      // Digits 16-18 are 499 and more follow: the 18-digit rounding gives 500,
      // which then rounds up, where a single rounding to 15 digits would not.
      // 7.979999999823434997381355060497298836708068847656250 exactly:
      {"EighteenDigitRoundingCarries", 0x1.feb851eb54961p+2, "7#97999999982344"},
      // 159.5999999943174998406902886927127838134765625 exactly:
      {"EighteenDigitRoundingCarriesLarger", 0x1.3f33333302634p+7, "159#599999994318"},
      // Scientific notation.
      {"LargeScientific", 1.5e300, "1#5E300"},
      {"NegativeExponentThreeDigits", 1e-300, "1E-300"},
      {"NegativeSmallScientific", -1.5e-300, "-1#5E-300"},
      {"TenToTheHundred", 1e100, "1E100"},
      {"TwentyOneDigits", 1.23e20, "1#23E20"},
      {"ManyDigitsScientific", 1.2345e-100, "1#2345E-100"},
      // The ends of the double range.
      {"LargestDouble", kMax, "1#79769313486232E308"},
      {"NegativeLargestDouble", -kMax, "-1#79769313486232E308"},
      {"SmallestNormal", kMinNormal, "2#2250738585072E-308"},
      {"LargestSubnormal", kMaxSubnormal, "2#2250738585072E-308"},
      {"SmallestSubnormal", kMinSubnormal, "4#94065645841247E-324"},
      {"ThreeSmallestSubnormals", 3 * kMinSubnormal, "1#48219693752374E-323"},
      {"SubnormalTenToMinus320", 1e-320, "9#99988867182683E-321"},
  };
  return rows;
}

void PrintTo(const Formatted& c, std::ostream* os) { *os << c.name; }

class FloatToStrWrites : public testing::TestWithParam<Formatted> {};

TEST_P(FloatToStrWrites, TheGeneralFormat) {
  for (const Separator& sep : kAllSeparators) {
    SCOPED_TRACE(sep.name);
    const std::string expected = withSeparator(GetParam().text, sep);
    EXPECT_EQ(FloatToStr(GetParam().value, settings(sep)), expected) << hex(GetParam().value);

    char buffer[kMaxFloatText];
    const std::size_t n = formatGeneral(GetParam().value, settings(sep), buffer);
    ASSERT_LE(n, kMaxFloatText);
    EXPECT_EQ(std::string(buffer, n), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FloatToStrWrites, testing::ValuesIn(formattedRows()),
                         [](const testing::TestParamInfo<Formatted>& info) { return info.param.name; });

TEST(FloatToStr, LongestTextsFitTheBuffer) {
  // A separator of four UTF-8 bytes, in the longest fixed and scientific texts.
  const FormatSettings wide{U'\U0001F4A1'};
  EXPECT_EQ(FloatToStr(-0.000123456789012345, wide), "-0\U0001F4A1000123456789012345");
  EXPECT_EQ(FloatToStr(-1.23456789012345e-300, wide), "-1\U0001F4A123456789012345E-300");
  for (double v : {-0.000123456789012345, -1.23456789012345e-300}) {
    char buffer[kMaxFloatText];
    EXPECT_LE(formatGeneral(v, wide, buffer), kMaxFloatText);
  }
}

// Fifteen digits cannot name the largest double: its text rounds up past the
// double range, so reading it back overflows.
TEST(FloatToStr, LargestDoubleReadsBackAsOverflow) {
  const FormatSettings dot{};
  EXPECT_THROW((void)StrToFloat(FloatToStr(kMax, dot), dot), OverflowError);
  EXPECT_EQ(FloatToStr(StrToFloat("1.79769313486231E308", dot), dot), "1.79769313486231E308");
}

TEST(FloatToStr, NegativeZeroReadBackIsWrittenAsZero) {
  for (const Separator& sep : kAllSeparators) {
    EXPECT_EQ(FloatToStr(StrToFloat("-0", settings(sep)), settings(sep)), "0");
    EXPECT_EQ(FloatToStr(StrToFloat("-1E-400", settings(sep)), settings(sep)), "0");
  }
}

}  // namespace
}  // namespace skarnel
