// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "convert.h"
#include "errors.h"
#include "text.h"

namespace skarnel::text {
namespace {

TEST(Text, PastedTextKeepsItsFirstLine) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"20\n", u"20"},         {u"20\r\n30", u"20"},    {u"\n20", u""},          {u"20\t30\n", u"20\t30"},
      {u"20", u"20"},           {u"7\v8", u"7"},         {u"7\f8", u"7"},         {u"7\u00858", u"7"},
      {u"7\u20288", u"7"},      {u"7\u20298", u"7"},     {u"7\u00a08", u"7\u00a08"},  // no-break space stays
      {u"\U0001F6E9 1\n2", u"\U0001F6E9 1"},
  };
  for (const auto& [pasted, kept] : cases) {
    EXPECT_EQ(firstLine(pasted), kept);
    // The same in UTF-8, where U+0085 and the separators take two or three bytes.
    EXPECT_EQ(firstLine(toUtf8(pasted)), toUtf8(kept));
  }
}

TEST(Text, Utf8AndUtf16MeetAtTheEdge) {
  const std::u16string mixed = u"Höhe ² −9 \U0001F6E9";
  EXPECT_EQ(toUtf8(mixed), "Höhe ² −9 \U0001F6E9");
  EXPECT_EQ(toUtf16(toUtf8(mixed)), mixed);
  // A lone surrogate or a broken byte sequence is replaced, never passed on.
  EXPECT_EQ(toUtf8(std::u16string(1, char16_t{0xD800})), "\uFFFD");
  EXPECT_EQ(toUtf16("a\xC3"), u"a\uFFFD");
  // "/" written too long: C0 is no lead byte, AF a byte with no lead.
  EXPECT_EQ(toUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
}

TEST(Text, Utf8AndUtf16AgreeAtEveryEncodingBoundary) {
  // Each character at the edge of a UTF-8 length, with its bytes as the
  // Unicode standard gives them, in both directions.
  struct Case {
    char32_t c;
    std::u16string_view utf16;
    std::string_view utf8;
  };
  const Case cases[] = {
      {0x7F, u"\u007f", "\x7F"},
      {0x80, u"\u0080", "\xC2\x80"},
      {0x7FF, u"\u07ff", "\xDF\xBF"},
      {0x800, u"\u0800", "\xE0\xA0\x80"},
      {0xFFFF, u"\uffff", "\xEF\xBF\xBF"},
      {0x10000, u"\U00010000", "\xF0\x90\x80\x80"},
      {0x10FFFF, u"\U0010ffff", "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    EXPECT_EQ(utf8Of(c.c), c.utf8);
    EXPECT_EQ(toUtf8(c.utf16), c.utf8);
    EXPECT_EQ(toUtf16(c.utf8), c.utf16);
  }
  // The whole table in one text, both ways: each character keeps its place.
  std::u16string all16;
  std::string all8;
  for (const Case& c : cases) {
    all16 += c.utf16;
    all8 += c.utf8;
  }
  EXPECT_EQ(toUtf8(all16), all8);
  EXPECT_EQ(toUtf16(all8), all16);
}

TEST(Text, BrokenUtf16BecomesOneReplacementPerBrokenUnit) {
  // A surrogate without its other half, on either side, is U+FFFD (EF BF BD);
  // the characters around it stay. A pair in the wrong order is two halves
  // alone. The bytes are those Python writes for the same text with
  // .encode("utf-8", "replace") after the halves are replaced.
  const auto unit = [](unsigned u) { return static_cast<char16_t>(u); };
  struct Case {
    std::u16string utf16;
    std::string_view utf8;
  };
  const Case cases[] = {
      {{u'1', unit(0xD800), u'2'}, "1\xEF\xBF\xBD" "2"},
      {{unit(0xDC00)}, "\xEF\xBF\xBD"},
      {{u'a', unit(0xD83D)}, "a\xEF\xBF\xBD"},
      {{unit(0xDEE9), unit(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {{unit(0xD83D), unit(0xDEE9)}, "\xF0\x9F\x9B\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.utf8;
}

TEST(Text, BytesThatAreNoUtf8AreReplacedAsTheUnicodeStandardRecommends) {
  // One U+FFFD for each longest start of a well-formed sequence, else for
  // each byte; what follows is read again. The expected texts are Python's
  // bytes.decode("utf-8", "replace"), which follows the same practice.
  struct Case {
    std::string_view utf8;
    std::u16string_view utf16;
    const char* what;
  };
  const Case cases[] = {
      {"\x80", u"\uFFFD", "a continuation byte with no lead"},
      {"\xFF", u"\uFFFD", "a byte UTF-8 never uses"},
      {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", "the five-byte form of old"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", "U+110000, past the last character"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "a high surrogate written as UTF-8"},
      {"\xED\xA0\x80\xED\xB0\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", "a surrogate pair written as UTF-8"},
      {"\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD", "U+07FF written too long"},
      {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD", "U+FFFF written too long"},
      {"\xF0\x9F\x9B", u"\uFFFD", "a four-byte character cut at the end"},
      {"\xE2\x82x", u"\uFFFDx", "a three-byte character cut before a letter"},
      {"2\xC3\xB6\xC3", u"2\u00F6\uFFFD", "a whole umlaut, then half of one"},
  };
  for (const Case& c : cases) EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.what;
}

TEST(Text, QuotedTextIsHeldToOneLineWithAVisibleCut) {
  const std::string nines(kQuoteLimit, '9');
  EXPECT_EQ(shortened("abc"), "abc");
  EXPECT_EQ(shortened(nines), nines) << "a text of exactly the limit stays whole";
  EXPECT_EQ(shortened(nines + "9"), std::string(kQuoteLimit - 1, '9') + "\u2026");
  EXPECT_EQ(shortened(std::string(10000, 'x')), std::string(kQuoteLimit - 1, 'x') + "\u2026");
  // Counted in characters and never cut inside one: 40 "ö" keep 31 whole ones.
  std::string umlauts;
  for (int i = 0; i < 40; ++i) umlauts += "\u00f6";
  const std::string cut = shortened(umlauts);
  EXPECT_EQ(toUtf16(cut).size(), kQuoteLimit);
  EXPECT_EQ(cut.substr(0, 2 * (kQuoteLimit - 1)), umlauts.substr(0, 2 * (kQuoteLimit - 1)));
}

TEST(Text, DecimalSeparatorIsOneCharacterOrTheDot) {
  EXPECT_EQ(decimalSeparatorFrom(u","), U',');
  EXPECT_EQ(decimalSeparatorFrom(u"."), U'.');
  EXPECT_EQ(decimalSeparatorFrom(u"\u066B"), U'\u066B');  // Arabic decimal separator
  EXPECT_EQ(decimalSeparatorFrom(u"\U0001D7D8"), U'\U0001D7D8');
  EXPECT_EQ(decimalSeparatorFrom(u""), U'.');
  EXPECT_EQ(decimalSeparatorFrom(u",,"), U'.');
}

TEST(Text, ThousandsSeparatorsAreRecognisedOnlyInWholeGroups) {
  struct Case {
    std::string_view typed;
    char32_t separator;
    std::optional<std::string_view> plain;
  };
  const Case cases[] = {
      {"1,700", U'.', "1700"},
      {" -12,345,678.5 ", U'.', "-12345678.5"},
      {"+999,999.", U'.', "+999999."},
      {"1.700", U',', "1700"},
      {"1.234.567,89", U',', "1234567,89"},
      {"1,70", U'.', std::nullopt},      // a decimal comma, not a group
      {"1,7000", U'.', std::nullopt},    // a group of four
      {"1700", U'.', std::nullopt},      // nothing grouped
      {"1234,567", U'.', std::nullopt},  // four digits before the first group
      {",700", U'.', std::nullopt},
      {"1,,700", U'.', std::nullopt},
      {"1,700,0", U'.', std::nullopt},
      {"1,700e3", U'.', std::nullopt},
      {"1.700", U'.', std::nullopt},     // with "." as separator that reads as 1.7
      {"1,700", U';', std::nullopt},     // no thousands separator belongs to ";"
      {"1\u00a0700", U'.', std::nullopt},
      {"", U'.', std::nullopt},
      {"   ", U'.', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<std::string> plain = withoutThousandsSeparators(c.typed, c.separator);
    ASSERT_EQ(plain.has_value(), c.plain.has_value());
    if (!plain) continue;
    EXPECT_EQ(*plain, *c.plain);
    // The hint is given only where the text fails to read, and what it
    // suggests reads.
    const FormatSettings fs{c.separator};
    EXPECT_THROW((void)StrToFloat(c.typed, fs), ConvertError);
    EXPECT_NO_THROW((void)StrToFloat(*plain, fs));
  }
}

TEST(Text, ApplicationTitleFromTheProgramsFileName) {
  const auto lower = [](std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) c = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    return out;
  };
  EXPECT_EQ(applicationTitle(u"skarnel.exe", lower), u"skarnel");
  EXPECT_EQ(applicationTitle(u"SKARNEL.EXE", lower), u"Skarnel");
  EXPECT_EQ(applicationTitle(u"skarnel", lower), u"skarnel");
  EXPECT_EQ(applicationTitle(u"MY.TOOL.EXE", lower), u"My");
  EXPECT_EQ(applicationTitle(u"X.exe", lower), u"X");
}

}  // namespace
}  // namespace skarnel::text
