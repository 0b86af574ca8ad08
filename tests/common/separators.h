// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test rows write the decimal separator as '#', so that one row checks the
// same text under every separator a user's locale can give.

#include <array>
#include <string>
#include <string_view>

#include "convert.h"

namespace skarnel::test {

struct Separator {
  const char* name;    // for test names
  char32_t character;  // what the locale gives
  const char* utf8;    // how it stands in a field's text
};

inline constexpr Separator kDot{"Dot", U'.', "."};
inline constexpr Separator kComma{"Comma", U',', ","};
// ARABIC DECIMAL SEPARATOR, two bytes in UTF-8: a separator need not be ASCII.
inline constexpr Separator kArabic{"ArabicSeparator", U'\u066B', "\u066B"};

inline constexpr std::array<Separator, 3> kAllSeparators{kDot, kComma, kArabic};

inline FormatSettings settings(const Separator& s) { return FormatSettings{s.character}; }

// Replaces every '#' by the separator.
inline std::string withSeparator(std::string_view pattern, const Separator& s) {
  std::string out;
  for (char c : pattern) {
    if (c == '#') {
      out += s.utf8;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace skarnel::test
