// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the Windows program keeps the user's two choices and how it learns
// the user's own language: HKCU\Software\Skarnel holds the values Language
// ("de", "en") and Units ("metric", "imperial") as REG_SZ; the system's
// language is the first of the user's preferred UI languages.

#include <windows.h>

#include "preferences.h"
#include "texts.h"

namespace skarnel::windows {

inline constexpr wchar_t kChoicesKey[] = L"Software\\Skarnel";
inline constexpr wchar_t kLanguageValue[] = L"Language";
inline constexpr wchar_t kUnitsValue[] = L"Units";
inline constexpr wchar_t kPackValue[] = L"Pack";

// The stored choices; a value that is missing, not a string or not one of
// the known words counts as not chosen.
[[nodiscard]] preferences::Preferences readChoices();
// Stores both choices. Each value is written in one call, so a reader sees
// the old word or the new one, never a mixture; a failure is ignored (the
// window keeps working with what it shows).
void writeChoices(const preferences::Preferences& choices);
// The language of the user's preferred UI languages.
[[nodiscard]] Language systemLanguage();

}  // namespace skarnel::windows
