// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's menu bar, the same under every face: "Ansicht" / "View" with
// the language, the units and the pack type as three groups of radio items, "Hilfe" / "Help"
// with the guide (shown with F1) and the About box. A face builds its bar
// from this table in one loop, takes each text from texts.cpp by its Id and
// turns a chosen item's command into one call.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "texts.h"

namespace skarnel::menu {

// What an item does; also its number among the items (a face's own ID is
// made from it).
enum class Command : std::uint8_t {
  German, English, Metric, Imperial, Guide, About, NiCd, LiPo, LiFePO4, LiIon,
};
inline constexpr std::size_t kCommandCount = 10;

// Radio items of one group exclude each other; one of them is always ticked.
enum class Group : std::uint8_t { None, Language, Units, Pack };

// What the radio items stand for.
struct Choices {
  Language language = Language::German;
  UnitSystem units = UnitSystem::Metric;
  Chemistry pack = Chemistry::NiCdNiMH;
  friend constexpr bool operator==(const Choices&, const Choices&) = default;
};

struct Item {
  Command command;
  texts::Id text;
  Group group = Group::None;
  // Shown after the text; the key itself is the window's (F1 opens the
  // guide at the focused control's section, the item at its top).
  std::string_view shortcut;
  // A line above the item, setting it apart from those before.
  bool separatorBefore = false;
};

struct Menu {
  texts::Id title;
  std::span<const Item> items;
};

inline constexpr std::array<Item, 8> kViewItems{{
    {Command::German, texts::Id::MenuGerman, Group::Language, {}, false},
    {Command::English, texts::Id::MenuEnglish, Group::Language, {}, false},
    {Command::Metric, texts::Id::MenuMetric, Group::Units, {}, true},
    {Command::Imperial, texts::Id::MenuImperial, Group::Units, {}, false},
    {Command::NiCd, texts::Id::MenuNiCd, Group::Pack, {}, true},
    {Command::LiPo, texts::Id::MenuLiPo, Group::Pack, {}, false},
    {Command::LiFePO4, texts::Id::MenuLiFePO4, Group::Pack, {}, false},
    {Command::LiIon, texts::Id::MenuLiIon, Group::Pack, {}, false},
}};
inline constexpr std::array<Item, 2> kHelpItems{{
    {Command::Guide, texts::Id::MenuGuide, Group::None, "F1", false},
    {Command::About, texts::Id::MenuAbout, Group::None, {}, true},
}};
inline constexpr std::array<Menu, 2> kMenuBar{{
    {texts::Id::MenuView, kViewItems},
    {texts::Id::MenuHelp, kHelpItems},
}};

// The pack type a radio item of the Pack group chooses.
[[nodiscard]] constexpr Chemistry packOf(Command command) {
  switch (command) {
    case Command::LiPo: return Chemistry::LiPo;
    case Command::LiFePO4: return Chemistry::LiFePO4;
    case Command::LiIon: return Chemistry::LiIon;
    default: return Chemistry::NiCdNiMH;
  }
}

// Whether a radio item is the ticked one of its group under these choices;
// false for an item of no group.
[[nodiscard]] constexpr bool ticked(Command command, const Choices& choices) {
  switch (command) {
    case Command::German: return choices.language == Language::German;
    case Command::English: return choices.language == Language::English;
    case Command::Metric: return choices.units == UnitSystem::Metric;
    case Command::Imperial: return choices.units == UnitSystem::Imperial;
    case Command::NiCd:
    case Command::LiPo:
    case Command::LiFePO4:
    case Command::LiIon: return choices.pack == packOf(command);
    case Command::Guide:
    case Command::About: return false;
  }
  return false;
}

// The language or the units a radio item chooses.
[[nodiscard]] constexpr Language languageOf(Command command) {
  return command == Command::English ? Language::English : Language::German;
}
[[nodiscard]] constexpr UnitSystem unitsOf(Command command) {
  return command == Command::Imperial ? UnitSystem::Imperial : UnitSystem::Metric;
}

}  // namespace skarnel::menu
