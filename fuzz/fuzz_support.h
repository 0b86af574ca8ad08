// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: the separators an input can pick, an
// independent check of FloatToStr's general format, and how a target reports
// a broken property (print, then abort, which libFuzzer records as a crash).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert.h"

namespace skarnel::fuzz {

// Separators a locale could give, in UTF-8 of one to four bytes: a byte of
// the input picks one (its low seven bits modulo the size).
inline constexpr std::array<char32_t, 5> kSeparators{
    U'.',           // English
    U',',           // German
    U'\u066B',      // ARABIC DECIMAL SEPARATOR, two bytes
    U'\u2396',      // DECIMAL SEPARATOR KEY SYMBOL, three bytes
    U'\U0001D7CE',  // a four-byte character, for the longest texts
};

[[nodiscard]] FormatSettings separatorFromByte(std::uint8_t b);

// Texts of hundreds of digits (the table of powers of ten ends at 10^511, the
// exponent at 4999) are out of reach of byte-wise mutation in seconds. When
// the top bit of the separator byte is set, the rest of the input is read with
// runs: the byte 0xFF followed by a count byte n and a character c stands for
// (n + 1) * 8 copies of c. Other bytes stand for themselves.
[[nodiscard]] constexpr bool expandsRuns(std::uint8_t b) { return (b & 0x80U) != 0; }
[[nodiscard]] std::string expandRuns(std::string_view input);

// UTF-8 of one character, written independently of calc's encoder.
[[nodiscard]] std::string utf8(char32_t c);

// The text with bytes outside printable ASCII as \xNN, for failure reports.
[[nodiscard]] std::string escaped(std::string_view text);

// Bits and shortest round-trip decimal of a double, for failure reports.
[[nodiscard]] std::string describe(double v);

// Prints what broke and aborts.
[[noreturn]] void fail(std::string_view property, std::string_view details);

// Checks that text is FloatToStr's general format for the finite value v
// with separator sep (UTF-8): grammar (optional "-", fixed notation for
// 0.0001 <= |rounded v| < 1e15, scientific otherwise, at most 15 significant
// digits, no trailing zeros after the separator, no trailing separator, an
// exponent without "+" or leading zeros), and that its digits are v rounded
// to 15 significant digits (within half a unit of the 15th digit plus a
// hundredth, as the 18-then-15-digit rounding allows), measured
// against the C library's correctly rounded 30-digit expansion.
// Returns what is wrong, or nothing.
[[nodiscard]] std::optional<std::string> generalFormatViolation(double v, std::string_view text,
                                                                std::string_view sep);

// The 15-digit text of the largest double, "1<sep>79769313486232E308" with an
// optional "-": larger than the largest double, so reading it back overflows
// by the rule of the store to double (a value beyond its range after
// rounding overflows).
[[nodiscard]] bool isLargestDoubleText(std::string_view text, std::string_view sep);

// Whether what() is the message as a C string can hold it: the whole message,
// or, when a field's text holds a NUL byte, the message up to that byte. The
// full message of a ConvertError is convertErrorMessage(fieldText()).
[[nodiscard]] bool isWhatOf(const char* what, std::string_view message);

}  // namespace skarnel::fuzz
