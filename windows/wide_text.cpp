// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wide_text.h"

#include <algorithm>

#include "text.h"

namespace skarnel::windows {

std::wstring toWide(std::u16string_view text) { return {text.begin(), text.end()}; }

std::u16string fromWide(std::wstring_view text) {
  std::u16string result(text.size(), u'\0');
  std::transform(text.begin(), text.end(), result.begin(), [](wchar_t c) { return static_cast<char16_t>(c); });
  return result;
}

std::wstring toWide(std::string_view utf8) { return toWide(std::u16string_view(text::toUtf16(utf8))); }

}  // namespace skarnel::windows
