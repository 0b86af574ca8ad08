// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text <-> number, exactly as the user sees numbers in the fields: the
// decimal separator of the user's locale, 15 significant digits, arithmetic
// in 80-bit extended precision (extended.h).
//
// StrToFloat, separator ',':
//   "8,26" -> 8.26      "  12  " -> 12     "+5" -> 5     ",5" -> 0.5
//   "1e3" -> 1000       "," -> 0           "5," -> 5     "1E" -> 1
//   "8.26", "", "   ", "1.000,5", "\t1", "1e5000" -> ConvertError
//   "1E400" -> OverflowError (fits the extended range, not a double)
//   "1E-400" -> 0 (below the smallest double, no error)
//
// FloatToStr, separator ',':
//   8.26 -> "8,26"      1117.2 -> "1117,2"     -3.5 -> "-3,5"
//   0.0001 -> "0,0001"  0.000015 -> "1,5E-5"   0.00001 -> "1E-5"
//   999999999999999 -> "999999999999999"       1e15 -> "1E15"
//   1234567890123456 -> "1,23456789012346E15"  1/3 -> "0,333333333333333"
//   -0.0 -> "0"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "extended.h"

namespace skarnel {

// One Unicode character in UTF-8, the one encoder of the system: the
// separator is written with it, and the window's texts meet their toolkit
// through it.
//   U+007F -> 7F    U+0080 -> C2 80    U+07FF -> DF BF    U+0800 -> E0 A0 80
//   U+FFFF -> EF BF BF    U+10000 -> F0 90 80 80    U+10FFFF -> F4 8F BF BF
struct Utf8Char {
  std::array<char, 4> bytes{};
  std::size_t size = 0;
};

[[nodiscard]] constexpr Utf8Char encodeUtf8(char32_t c) {
  Utf8Char u;
  auto put = [&u](unsigned v) { u.bytes[u.size++] = static_cast<char>(v); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return u;
}

// One Unicode character; the window takes it from the locale.
struct FormatSettings {
  char32_t decimalSeparator = U'.';
};

// Whole text must be: blanks, optional sign, digits with an optional
// separator and more digits (at least a digit or the separator), an optional
// exponent ("E"/"e", optional sign, digits; none reads as 0), blanks.
// Only the space character is a blank. Throws ConvertError (message names the
// text) or OverflowError.
[[nodiscard]] double StrToFloat(std::string_view text, const FormatSettings& fs);

// The same reading, stopping short of the store to double: the value as the
// extended accumulator holds it. Throws ConvertError only.
[[nodiscard]] Extended TextToExtended(std::string_view text, const FormatSettings& fs);

// Rounds to double as a store does: OverflowError when the value lies beyond
// the double range; a value below the smallest double becomes subnormal or 0.
// Inline, because the calculation stores after every step.
[[noreturn]] void throwOverflow();
[[nodiscard, gnu::always_inline]] inline double storeDouble(Extended value) {
  const double d = value.toDouble();
  if (std::isinf(d)) throwOverflow();
  return d;
}

// General format, 15 significant digits: fixed notation from 0.0001 up to
// below 1e15, scientific otherwise; no thousands separators, no "+".
[[nodiscard]] std::string FloatToStr(double value, const FormatSettings& fs);

// Longest text FloatToStr can produce: sign, 15 digits, a separator of up to
// four UTF-8 bytes, "0." and four zeros or "E-324".
inline constexpr std::size_t kMaxFloatText = 32;

// FloatToStr into a caller's buffer of at least kMaxFloatText bytes; returns
// the length written (no terminating NUL).
std::size_t formatGeneral(double value, const FormatSettings& fs, char* out);

}  // namespace skarnel
