// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small rules about text that every face applies to its own controls: which
// characters end a pasted line, which character of the regional settings
// separates decimals, what the program is called in its error boxes. Texts
// inside Skarnel are UTF-8; the faces meet UTF-16 at their toolkit's edge.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace skarnel::text {

// UTF-16 to UTF-8 and back. A lone surrogate becomes U+FFFD; so does each
// longest start of a well-formed UTF-8 sequence that breaks off, and each
// byte that starts none, as the Unicode standard recommends.
[[nodiscard]] std::string toUtf8(std::u16string_view text);
[[nodiscard]] std::u16string toUtf16(std::string_view text);

// One character in UTF-8.
[[nodiscard]] std::string utf8Of(char32_t c);

// A text quoted in a message box, held to one line: up to limit characters
// as they stand, a longer one cut after limit - 1 characters with "…", so
// that the cut shows. Never splits a character.
//   ("abc", 32) -> "abc"    (40 × "9", 32) -> 31 × "9" + "…"
inline constexpr std::size_t kQuoteLimit = 32;
[[nodiscard]] std::string shortened(std::string_view utf8, std::size_t limit = kQuoteLimit);

// The characters that end a line in a pasted or dropped text: CR, LF,
// vertical tab, form feed, next line (U+0085) and the Unicode line and
// paragraph separators (U+2028, U+2029). Tabs and other control characters
// do not: a classic single-line edit control keeps them.
[[nodiscard]] constexpr bool isLineBreak(char32_t c) {
  switch (c) {
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
      return true;
    default:
      return false;
  }
}

// The first line of a pasted text: everything before its first line break.
//   "20\n" -> "20"    "20\r\n30" -> "20"    "\n20" -> ""    "20\t30\n" -> "20\t30"
[[nodiscard]] std::u16string_view firstLine(std::u16string_view text);
[[nodiscard]] std::string_view firstLine(std::string_view utf8);

// The separator for reading and writing numbers, from the decimal point of
// the regional settings: that character when it is exactly one, "." otherwise
// (none, or several, as some settings allow).
//   u"," -> U','    u"." -> U'.'    u"" -> U'.'    u".." -> U'.'    u"\U0001D7D8" -> U+1D7D8
[[nodiscard]] char32_t decimalSeparatorFrom(std::u16string_view decimalPoint);

// A figure written with thousands separators, as people write long numbers
// by hand, without them; nothing for any other text. The thousands separator
// is "," where decimals are separated by "." and "." where they are
// separated by ","; the figure is one to three digits, then groups of a
// separator and three digits, then, if any, the decimal separator and its
// digits, with a sign and blanks around it as a field may hold them.
//   ("1,700", '.') -> "1700"      (" -12,345,678.5 ", '.') -> "-12345678.5"
//   ("1.700", ',') -> "1700"      ("1,70", '.'), ("1700", '.'), ("1,700", ';') -> nothing
//   ("1,700,0", '.'), ("1,,700", '.'), (",700", '.') -> nothing
[[nodiscard]] std::optional<std::string> withoutThousandsSeparators(std::string_view text,
                                                                    char32_t decimalSeparator);

// The title the program goes by, which captions its error boxes: the
// executable's file name (its folder already removed) up to its first dot,
// every letter after the first in lower case. lower lower-cases a text by
// the platform's own rules.
//   "skarnel" -> "skarnel"    "skarnel.exe" -> "skarnel"    "SKARNEL.EXE" -> "Skarnel"
template <typename Lower>
[[nodiscard]] std::u16string applicationTitle(std::u16string_view fileName, Lower lower) {
  const std::u16string_view name = fileName.substr(0, fileName.find(u'.'));
  if (name.size() <= 1) return std::u16string(name);
  return std::u16string(name.substr(0, 1)) + std::u16string(lower(name.substr(1)));
}

}  // namespace skarnel::text
