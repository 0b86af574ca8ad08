// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences.h"

#include "model_names.h"

namespace skarnel::preferences {
namespace {

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string_view stored(Language language) { return language == Language::English ? "en" : "de"; }
std::string_view stored(UnitSystem units) { return units == UnitSystem::Imperial ? "imperial" : "metric"; }

std::string_view stored(Chemistry pack) { return names::nameOf(pack); }

std::optional<Chemistry> packFromStored(std::string_view value) { return names::packNamed(value); }

std::optional<Language> languageFromStored(std::string_view value) {
  if (value == "de") return Language::German;
  if (value == "en") return Language::English;
  return std::nullopt;
}

std::optional<UnitSystem> unitsFromStored(std::string_view value) {
  if (value == "metric") return UnitSystem::Metric;
  if (value == "imperial") return UnitSystem::Imperial;
  return std::nullopt;
}

std::string toText(const Preferences& preferences) {
  std::string out;
  if (preferences.language) out += std::string(kLanguageKey) + "=" + std::string(stored(*preferences.language)) + "\n";
  if (preferences.units) out += std::string(kUnitsKey) + "=" + std::string(stored(*preferences.units)) + "\n";
  if (preferences.pack) out += std::string(kPackKey) + "=" + std::string(stored(*preferences.pack)) + "\n";
  return out;
}

Preferences fromText(std::string_view text) {
  Preferences out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (key == kLanguageKey) {
      if (auto language = languageFromStored(value)) out.language = language;
    } else if (key == kUnitsKey) {
      if (auto units = unitsFromStored(value)) out.units = units;
    } else if (key == kPackKey) {
      if (auto pack = packFromStored(value)) out.pack = pack;
    }
  }
  return out;
}

Language languageOf(const Preferences& preferences, Language fromSystem) {
  return preferences.language.value_or(fromSystem);
}

UnitSystem unitsOf(const Preferences& preferences) { return preferences.units.value_or(UnitSystem::Metric); }

Chemistry packOf(const Preferences& preferences) { return preferences.pack.value_or(Chemistry::NiCdNiMH); }

}  // namespace skarnel::preferences
