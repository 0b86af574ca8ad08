// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <string>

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
  EXPECT_EQ(toUtf16("\xC0\xAF"), u"\uFFFD");  // overlong "/"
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
