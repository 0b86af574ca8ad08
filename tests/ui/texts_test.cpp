// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table of texts in both languages, the choice of language from the
// user's preferred ones, and the stored choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "accessible_names.h"
#include "errors.h"
#include "form1_layout.h"
#include "preferences.h"
#include "text.h"
#include "texts.h"

namespace skarnel {
namespace {

constexpr Language kLanguages[] = {Language::German, Language::English};
constexpr UnitSystem kUnits[] = {UnitSystem::Metric, UnitSystem::Imperial};

TEST(Texts, EveryLayoutRowHasItsCaptionInEveryLanguageAndUnits) {
  for (const layout::Control& row : layout::kForm1) {
    SCOPED_TRACE(std::string(row.name));
    // German metric is the window as designed, byte for byte.
    EXPECT_EQ(texts::caption(row, Language::German, UnitSystem::Metric), text::toUtf8(row.caption));
    for (const Language language : kLanguages) {
      for (const UnitSystem units : kUnits) {
        const std::string_view caption = texts::caption(row, language, units);
        EXPECT_EQ(caption.empty(), row.caption.empty());
        EXPECT_EQ(text::toUtf16(caption).find(u'\uFFFD'), std::u16string::npos);
      }
    }
  }
}

TEST(Texts, OnlyTheUnitsOfLengthWeightAreaAndLoadingChangeWithTheUnitSystem) {
  const std::pair<const char*, const char*> imperial[] = {
      {"Label6", "oz"},  {"Label18", "in"}, {"Label19", "in"}, {"Label20", "ft"}, {"Label23", "oz"},
      {"Label25", "oz/ft"}, {"Label28", "oz"}, {"Label36", "in"}, {"Label37", "in"}, {"Label38", "in"},
      {"Label39", "in"}, {"Label40", "in"}, {"Label41", "in"},
  };
  for (const Language language : kLanguages) {
    for (const layout::Control& row : layout::kForm1) {
      const auto* unit = std::find_if(std::begin(imperial), std::end(imperial),
                                      [&row](const auto& u) { return row.name == u.first; });
      const std::string_view shown = texts::caption(row, language, UnitSystem::Imperial);
      if (unit != std::end(imperial)) {
        EXPECT_EQ(shown, unit->second) << row.name;
      } else {
        EXPECT_EQ(shown, texts::caption(row, language, UnitSystem::Metric)) << row.name;
      }
    }
  }
}

TEST(Texts, GermanMessagesAreTheCalculationsOwn) {
  for (const char* typed : {"abc", "", " 1,5 ", "'"}) {
    EXPECT_EQ(texts::format(texts::Id::ConvertError, Language::German, typed), convertErrorMessage(typed));
  }
  // German names no field and gives no hint: the window as designed.
  const std::array<std::string_view, 2> named{"Anzahl Zellen", "'1.700' ist kein gültiger Gleitkommawert"};
  EXPECT_EQ(texts::format(texts::Id::FieldError, Language::German, named), named[1]);
  const std::array<std::string_view, 2> grouped{"1.700", "1700"};
  EXPECT_EQ(texts::format(texts::Id::ThousandsSeparator, Language::German, grouped), convertErrorMessage("1.700"));
  for (const texts::Id id : {texts::Id::OverflowError, texts::Id::InputOverflow}) {
    EXPECT_EQ(texts::format(id, Language::German, "1E400"), kOverflowMessage);
  }
  // A typed "%s" is put in as it stands, not filled again.
  EXPECT_EQ(texts::format(texts::Id::ConvertError, Language::English, "%s%1"), "'%s%1' is not a number");
}

TEST(Texts, EveryFieldACalculationReadsHasANameInEachLanguage) {
  // The results a run only writes: voltage, power, weight, time, area, loading.
  const std::set<int> written{4, 5, 6, 7, 11, 12};
  for (int i = 0; i < kEditCount; ++i) {
    const Edit e = editAt(i);
    const bool read = !written.contains(i + 1);
    for (const Language language : {Language::German, Language::English}) {
      EXPECT_EQ(texts::fieldName(e, language).empty(), !read) << i;
    }
  }
}

TEST(Texts, MenusMarkTheirMnemonics) {
  struct Case {
    texts::Id id;
    Language language;
    const char* words;
    char letter;
  };
  const Case cases[] = {
      {texts::Id::MenuView, Language::German, "Ansicht", 'A'},
      {texts::Id::MenuView, Language::English, "View", 'V'},
      {texts::Id::MenuGerman, Language::English, "Deutsch", 'D'},
      {texts::Id::MenuEnglish, Language::German, "English", 'E'},
      {texts::Id::MenuMetric, Language::German, "metrisch (mm, g, dm²)", 'm'},
      {texts::Id::MenuMetric, Language::English, "metric (mm, g, dm²)", 'm'},
      {texts::Id::MenuImperial, Language::German, "imperial (in, oz, ft²)", 'i'},
      {texts::Id::MenuHelp, Language::German, "Hilfe", 'H'},
      {texts::Id::MenuHelp, Language::English, "Help", 'H'},
      {texts::Id::MenuGuide, Language::German, "Anleitung", 'A'},
      {texts::Id::MenuGuide, Language::English, "Guide", 'G'},
      {texts::Id::MenuAbout, Language::German, "Über Skarnel", 'b'},
      {texts::Id::MenuAbout, Language::English, "About Skarnel", 'A'},
  };
  for (const Case& c : cases) {
    const std::string_view menu = texts::text(c.id, c.language);
    EXPECT_EQ(texts::withoutMnemonic(menu), c.words);
    EXPECT_EQ(texts::mnemonic(menu), c.letter) << c.words;
  }
  EXPECT_EQ(texts::withoutMnemonic("Q&&A"), "Q&A");
  EXPECT_EQ(texts::mnemonic("Q&&A"), '\0');
}

TEST(Texts, TheAboutBoxNamesVersionLicenceAndSource) {
  const std::string german = texts::aboutText(Language::German, "1.0.0", "");
  const std::string english = texts::aboutText(Language::English, "1.0.0", "https://example.org/skarnel");
  EXPECT_EQ(german.rfind("Skarnel 1.0.0\n", 0), 0U);
  EXPECT_NE(german.find("GPL-3.0-or-later"), std::string::npos);
  EXPECT_EQ(german.find("Quelltext"), std::string::npos);  // no address known: no line
  EXPECT_NE(english.find("GPL-3.0-or-later"), std::string::npos);
  EXPECT_NE(english.find("\n\nSource code: https://example.org/skarnel"), std::string::npos);
}

TEST(Texts, LanguageFromTheUsersPreferredLanguages) {
  struct Case {
    std::vector<std::string_view> tags;
    Language expected;
  };
  const Case cases[] = {
      {{"en-US", "de"}, Language::English},
      {{"en"}, Language::English},
      {{"EN_gb.UTF-8@euro"}, Language::English},
      {{"", "en_GB"}, Language::English},  // an empty entry says nothing
      {{"de-DE", "en"}, Language::German},
      {{"C"}, Language::German},
      {{"POSIX"}, Language::German},
      {{"C.UTF-8"}, Language::German},
      {{"fr-FR", "en"}, Language::German},
      {{"eng"}, Language::German},  // not the tag "en"
      {{}, Language::German},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts::languageFromPreferred(c.tags), c.expected) << (c.tags.empty() ? "(none)" : c.tags[0]);
  }
}

TEST(Texts, EnglishNamesForScreenReaders) {
  using names::wordsFor;
  EXPECT_EQ(wordsFor(layout::row("Edit2"), Language::English).name, "Static current (3 - 50), A");
  EXPECT_EQ(wordsFor(layout::row("Edit17"), Language::English, UnitSystem::Imperial).name, "Chord, Stabiliser, in");
  EXPECT_EQ(wordsFor(layout::row("Edit12"), Language::English, UnitSystem::Imperial).name,
            "Results: Wing loading, oz/ft²");
  EXPECT_EQ(wordsFor(layout::row("CheckBox5"), Language::English).name, "very good, −9 m/s");
  EXPECT_EQ(wordsFor(layout::row("Button11"), Language::English).toolTip, "Enter static thrust");
  EXPECT_EQ(wordsFor(layout::row("Label35"), Language::English).name, "Wing, Stabiliser");
  EXPECT_EQ(wordsFor(layout::row("Label1"), Language::English).name, "");  // read by its caption
  EXPECT_EQ(wordsFor(layout::row("GroupBox1"), Language::English).name, "");
  // Every control with words in German has words in English.
  for (const layout::Control& row : layout::kForm1) {
    const names::ControlWords de = wordsFor(row, Language::German);
    const names::ControlWords en = wordsFor(row, Language::English);
    EXPECT_EQ(de.description.empty(), en.description.empty()) << row.name;
    EXPECT_EQ(de.toolTip.empty(), en.toolTip.empty()) << row.name;
  }
}

TEST(Preferences, StoredAsASmallTextAndBack) {
  using preferences::Preferences;
  const Preferences cases[] = {
      {},
      {Language::English, std::nullopt, std::nullopt},
      {std::nullopt, UnitSystem::Imperial, std::nullopt},
      {Language::German, UnitSystem::Metric, std::nullopt},
      {Language::English, UnitSystem::Imperial, Chemistry::LiPo},
      {std::nullopt, std::nullopt, Chemistry::LiFePO4},
      {Language::German, UnitSystem::Metric, Chemistry::LiIon},
      {Language::German, UnitSystem::Metric, Chemistry::NiCdNiMH},
  };
  for (const Preferences& p : cases) EXPECT_EQ(preferences::fromText(preferences::toText(p)), p);
  EXPECT_EQ(preferences::toText({Language::English, UnitSystem::Imperial, Chemistry::LiPo}),
            "language=en\nunits=imperial\npack=lipo\n");
}

TEST(Preferences, DamagedOrUnknownValuesCountAsNeverChosen) {
  using preferences::Preferences;
  const std::pair<const char*, Preferences> cases[] = {
      {"", {}},
      {"language=fr\nunits=furlongs\n", {}},
      {"language=EN\n", {}},
      {"\x01\xff garbage", {}},
      {"units\nlanguage\n=en\n", {}},
      {"language = en \r\nunits=imperial", {Language::English, UnitSystem::Imperial, std::nullopt}},
      {"units=imperial\nunits=bogus\n", {std::nullopt, UnitSystem::Imperial, std::nullopt}},
      {"colour=red\nlanguage=de\n", {Language::German, std::nullopt, std::nullopt}},
      // Values that only begin like a known one are damaged, not abbreviations.
      {"language=deutsch\nunits=imperial\n", {std::nullopt, UnitSystem::Imperial, std::nullopt}},
      {"pack=LiPo\npack=lithium\n", {}},
      {"pack=life\npack=nimh\n", {std::nullopt, std::nullopt, Chemistry::LiFePO4}},
      {"language=english\nunits=metrically\n", {}},
      {"language=d\nunits=imperialist\n", {}},
  };
  for (const auto& [stored, expected] : cases) EXPECT_EQ(preferences::fromText(stored), expected) << stored;
  // Without a stored choice the system's language and metric units count.
  EXPECT_EQ(preferences::languageOf({}, Language::English), Language::English);
  EXPECT_EQ(preferences::languageOf({Language::German, std::nullopt, std::nullopt}, Language::English),
            Language::German);
  EXPECT_EQ(preferences::unitsOf({}), UnitSystem::Metric);
  EXPECT_EQ(preferences::packOf({}), Chemistry::NiCdNiMH);
}

}  // namespace
}  // namespace skarnel
