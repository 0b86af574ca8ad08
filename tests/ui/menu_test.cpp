// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <set>
#include <string>

#include "menu.h"
#include "texts.h"

namespace skarnel::menu {
namespace {

// Alt and a letter open a menu of the bar, a letter alone an item of the
// open menu: within each, no letter may stand for two, in either language.
TEST(Menu, EveryMenuHasOneItemPerMnemonicInEachLanguage) {
  for (const Language language : {Language::German, Language::English}) {
    SCOPED_TRACE(language == Language::German ? "German" : "English");
    std::set<int> titles;
    for (const Menu& shown : kMenuBar) {
      const std::string_view title = texts::text(shown.title, language);
      const char titleKey = texts::mnemonic(title);
      ASSERT_NE(titleKey, '\0') << title;
      EXPECT_TRUE(titles.insert(std::tolower(static_cast<unsigned char>(titleKey))).second) << title;
      std::set<int> keys;
      for (const Item& item : shown.items) {
        const std::string_view words = texts::text(item.text, language);
        const char key = texts::mnemonic(words);
        ASSERT_NE(key, '\0') << words;
        EXPECT_TRUE(keys.insert(std::tolower(static_cast<unsigned char>(key))).second) << title << ": " << words;
      }
    }
  }
}

// Under these choices each radio group ticks exactly the item that chooses
// what is chosen, and no other item is ticked.
void expectOneTickPerGroup(const Choices& choices) {
  std::array<int, 4> ticks{};
  for (const Menu& shown : kMenuBar) {
    for (const Item& item : shown.items) {
      const bool tick = ticked(item.command, choices);
      ticks.at(static_cast<std::size_t>(item.group)) += tick ? 1 : 0;
      switch (item.group) {
        case Group::None: EXPECT_FALSE(tick); break;
        case Group::Language: EXPECT_EQ(tick, languageOf(item.command) == choices.language); break;
        case Group::Units: EXPECT_EQ(tick, unitsOf(item.command) == choices.units); break;
        case Group::Pack: EXPECT_EQ(tick, packOf(item.command) == choices.pack); break;
      }
    }
  }
  EXPECT_EQ(ticks[static_cast<std::size_t>(Group::Language)], 1);
  EXPECT_EQ(ticks[static_cast<std::size_t>(Group::Units)], 1);
  EXPECT_EQ(ticks[static_cast<std::size_t>(Group::Pack)], 1);
}

TEST(Menu, EveryCommandIsOneItemAndEveryGroupHasOneTick) {
  std::set<Command> seen;
  for (const Menu& shown : kMenuBar) {
    for (const Item& item : shown.items) EXPECT_TRUE(seen.insert(item.command).second);
  }
  EXPECT_EQ(seen.size(), kCommandCount);

  for (const Language language : {Language::German, Language::English}) {
    for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::Imperial}) {
      for (const Chemistry pack : {Chemistry::NiCdNiMH, Chemistry::LiPo, Chemistry::LiFePO4, Chemistry::LiIon}) {
        expectOneTickPerGroup({language, units, pack});
      }
    }
  }
}

}  // namespace
}  // namespace skarnel::menu
