// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choices Skarnel remembers between runs: the language, the units and
// the pack type of the window. Nothing else is stored, no figure of any field. Each face
// keeps them in its own store (QSettings, the registry under
// HKCU\Software\Skarnel, the page's localStorage) as the texts given here,
// one value per key or the whole set as one small text.
//
// A choice never made is absent: then the language follows the user's
// preferred languages (texts::languageFromPreferred) and the units are metric.
// A stored value that is damaged, unknown or unreadable counts as absent; it
// never raises an error and never stops the start.

#include <optional>
#include <string>
#include <string_view>

#include "texts.h"

namespace skarnel::preferences {

struct Preferences {
  std::optional<Language> language;
  std::optional<UnitSystem> units;
  std::optional<Chemistry> pack;
  friend bool operator==(const Preferences&, const Preferences&) = default;
};

// The keys and the stored values of each choice.
inline constexpr std::string_view kLanguageKey = "language";
inline constexpr std::string_view kUnitsKey = "units";
inline constexpr std::string_view kPackKey = "pack";
//   German -> "de", English -> "en";  Metric -> "metric", Imperial -> "imperial"
[[nodiscard]] std::string_view stored(Language language);
[[nodiscard]] std::string_view stored(UnitSystem units);
//   "nicd", "lipo", "life", "liion": the command line's names
[[nodiscard]] std::string_view stored(Chemistry pack);
// The reverse; anything else (other case, blanks, a third language) is absent.
[[nodiscard]] std::optional<Language> languageFromStored(std::string_view value);
[[nodiscard]] std::optional<UnitSystem> unitsFromStored(std::string_view value);
[[nodiscard]] std::optional<Chemistry> packFromStored(std::string_view value);

// The whole set as one text, a "key=value" line per choice made:
//   {English, Imperial} -> "language=en\nunits=imperial\n"    {} -> ""
[[nodiscard]] std::string toText(const Preferences& preferences);
// The reverse. Lines that are not "key=value" with a known key and value are
// skipped; of a key given twice the last good value counts; CR LF line ends
// and blanks around key and value are allowed.
[[nodiscard]] Preferences fromText(std::string_view text);

// The language and units the window opens with: the stored choice, or
// without one, the user's language and metric units.
[[nodiscard]] Language languageOf(const Preferences& preferences, Language fromSystem);
[[nodiscard]] UnitSystem unitsOf(const Preferences& preferences);
// NiCd/NiMH unless another was chosen.
[[nodiscard]] Chemistry packOf(const Preferences& preferences);

}  // namespace skarnel::preferences
