// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts cross into Windows as UTF-16; wchar_t is 16 bits there.

#include <string>
#include <string_view>

namespace skarnel::windows {

[[nodiscard]] std::wstring toWide(std::u16string_view text);
[[nodiscard]] std::u16string fromWide(std::wstring_view text);
[[nodiscard]] std::wstring toWide(std::string_view utf8);

}  // namespace skarnel::windows
