// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names a model's figures and choices go by outside the window: on the
// command line, in its CSV columns and JSON keys. Scripts are written against
// them, so they never change; a new figure gets a new name.

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "form.h"

namespace skarnel::names {

struct NamedField {
  std::string_view name;
  Edit field;
};

// The inputs, in the window's order: drive, wing, EWD.
inline constexpr std::array<NamedField, 13> kInputs{{
    {"cells", Edit::Edit1},
    {"current", Edit::Edit2},
    {"capacity", Edit::Edit3},
    {"thrust", Edit::Edit13},
    {"span", Edit::Edit8},
    {"chord", Edit::Edit9},
    {"weight", Edit::Edit10},
    {"wing_chord", Edit::Edit14},
    {"wing_le", Edit::Edit15},
    {"wing_te", Edit::Edit16},
    {"tail_chord", Edit::Edit17},
    {"tail_le", Edit::Edit18},
    {"tail_te", Edit::Edit19},
}};

// The results, in the order a run writes the drive's, then the wing's.
inline constexpr std::array<NamedField, 7> kResults{{
    {"voltage", Edit::Edit4},
    {"power", Edit::Edit5},
    {"max_weight", Edit::Edit6},
    {"flight_time", Edit::Edit7},
    {"wing_area", Edit::Edit11},
    {"wing_loading", Edit::Edit12},
    {"ewd", Edit::Edit20},
}};

// The flight time on the usable share of the capacity, after the results
// where a pack type or a usable share is given.
inline constexpr std::string_view kPlannedFlightTime = "planned_flight_time";

// The climb classes by name, fastest first, as their boxes stand.
struct NamedClass {
  std::string_view name;
  CheckBox box;
};
inline constexpr std::array<NamedClass, 7> kClasses{{
    {"extreme", CheckBox::CheckBox2},
    {"very_strong", CheckBox::CheckBox3},
    {"strong", CheckBox::CheckBox4},
    {"very_good", CheckBox::CheckBox5},
    {"good", CheckBox::CheckBox6},
    {"moderate", CheckBox::CheckBox7},
    {"weak", CheckBox::CheckBox8},
}};

// The pack types by name; also how the window stores its choice.
struct NamedPack {
  std::string_view name;
  Chemistry chemistry;
};
inline constexpr std::array<NamedPack, kChemistryCount> kPacks{{
    {"nicd", Chemistry::NiCdNiMH},  // NiCd and NiMH alike
    {"lipo", Chemistry::LiPo},
    {"life", Chemistry::LiFePO4},
    {"liion", Chemistry::LiIon},
}};
[[nodiscard]] constexpr std::string_view nameOf(Chemistry c) { return kPacks[static_cast<std::size_t>(c)].name; }
[[nodiscard]] constexpr std::optional<Chemistry> packNamed(std::string_view name) {
  const auto* found =
      std::find_if(kPacks.begin(), kPacks.end(), [name](const NamedPack& p) { return p.name == name; });
  if (found == kPacks.end()) return std::nullopt;
  return found->chemistry;
}

// The field an input's or a result's name stands for.
[[nodiscard]] constexpr std::optional<Edit> inputNamed(std::string_view name) {
  const auto* found = std::find_if(kInputs.begin(), kInputs.end(), [name](const NamedField& f) { return f.name == name; });
  if (found == kInputs.end()) return std::nullopt;
  return found->field;
}
[[nodiscard]] constexpr std::optional<CheckBox> classNamed(std::string_view name) {
  const auto* found =
      std::find_if(kClasses.begin(), kClasses.end(), [name](const NamedClass& c) { return c.name == name; });
  if (found == kClasses.end()) return std::nullopt;
  return found->box;
}

}  // namespace skarnel::names
