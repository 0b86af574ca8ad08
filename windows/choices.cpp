// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "choices.h"

#include <optional>
#include <string>
#include <vector>

#include "fonts.h"
#include "wide_text.h"
#include "text.h"

namespace skarnel::windows {
namespace {

std::optional<std::string> readString(HKEY key, const wchar_t* name) {
  // A choice is a short word; anything longer is no choice.
  wchar_t value[32]{};
  DWORD size = sizeof(value);
  if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return std::nullopt;
  return text::toUtf8(fromWide(value));
}

void writeString(HKEY key, const wchar_t* name, std::string_view word) {
  const std::wstring wide = toWide(word);
  (void)RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                       static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

preferences::Preferences readChoices() {
  preferences::Preferences choices;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kChoicesKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return choices;
  if (const auto word = readString(key, kLanguageValue)) choices.language = preferences::languageFromStored(*word);
  if (const auto word = readString(key, kUnitsValue)) choices.units = preferences::unitsFromStored(*word);
  if (const auto word = readString(key, kPackValue)) choices.pack = preferences::packFromStored(*word);
  RegCloseKey(key);
  return choices;
}

void writeChoices(const preferences::Preferences& choices) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kChoicesKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  if (choices.language) writeString(key, kLanguageValue, preferences::stored(*choices.language));
  if (choices.units) writeString(key, kUnitsValue, preferences::stored(*choices.units));
  if (choices.pack) writeString(key, kPackValue, preferences::stored(*choices.pack));
  RegCloseKey(key);
}

Language systemLanguage() {
  ULONG count = 0;
  ULONG size = 0;
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) return Language::German;
  std::wstring all(size, L'\0');
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, all.data(), &size)) return Language::German;
  // One name after the other, each ended by a NUL, the list by a second one.
  std::vector<std::string> tags;
  for (std::size_t at = 0; at < all.size() && all[at] != L'\0';) {
    const std::size_t end = all.find(L'\0', at);
    tags.push_back(text::toUtf8(fromWide(std::wstring_view(all).substr(at, end - at))));
    if (end == std::wstring::npos) break;
    at = end + 1;
  }
  return texts::languageFromPreferred(std::span<const std::string>(tags));
}

}  // namespace skarnel::windows
