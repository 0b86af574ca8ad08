// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace skarnel::fuzz {
namespace {

// A 30-digit integer needs about 100 bits, more than a 64-bit type holds. The largest product
// formed below stays under 10^31, well inside the signed 128-bit range.
__extension__ using Int128 = __int128;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Zero or a negative n gives 1. The callers here pass 13 to 16.
Int128 pow10(int n) {
  Int128 r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

std::string take(std::string_view s, std::size_t from, std::size_t to) {
  return std::string(s.substr(from, to - from));
}

}  // namespace

FormatSettings separatorFromByte(std::uint8_t b) {
  // The top bit is masked off first because it belongs to expandsRuns: 0x86 leaves 6, and 6 % 5 =
  // 1 picks the comma.
  return FormatSettings{kSeparators[(b & 0x7FU) % kSeparators.size()]};
}

std::string expandRuns(std::string_view input) {
  std::string out;
  for (std::size_t i = 0; i < input.size(); ++i) {
    // A 0xFF with fewer than two bytes after it stands for itself, so no read passes the end of
    // the input.
    if (static_cast<unsigned char>(input[i]) == 0xFF && i + 2 < input.size()) {
      // Bytes FF 00 '7' give eight sevens; the largest count byte, 255, gives 2048 copies.
      const std::size_t count = (std::size_t{static_cast<unsigned char>(input[i + 1])} + 1) * 8;
      out.append(count, input[i + 2]);
      // Skips the count and the character, and the loop's own step passes the 0xFF; a repeated
      // character that is itself 0xFF therefore starts no new run.
      i += 2;
    } else {
      out += input[i];
    }
  }
  return out;
}

std::string utf8(char32_t c) {
  std::string s;
  const auto u = static_cast<std::uint32_t>(c);
  auto put = [&s](std::uint32_t byte) { s += static_cast<char>(static_cast<unsigned char>(byte)); };
  if (u < 0x80) {
    put(u);
  } else if (u < 0x800) {
    // U+066B becomes D9 AB: 0x66B >> 6 is 0x19, and its low six bits are 0x2B.
    put(0xC0 | (u >> 6));
    put(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    put(0xE0 | (u >> 12));
    put(0x80 | ((u >> 6) & 0x3F));
    put(0x80 | (u & 0x3F));
  } else {
    put(0xF0 | (u >> 18));
    put(0x80 | ((u >> 12) & 0x3F));
    put(0x80 | ((u >> 6) & 0x3F));
    put(0x80 | (u & 0x3F));
  }
  return s;
}

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // A plain char may be signed; without the cast, bytes from 0x80 up would reach the format as
    // negative numbers and print more than two hex digits.
    const auto u = static_cast<unsigned char>(c);
    // The backslash is escaped too, as \x5C, so a literal "\x41" in a text cannot be mistaken for
    // an escaped byte.
    if (u >= 0x20 && u < 0x7F && u != '\\') {
      out += c;
    } else {
      std::array<char, 8> buf{};
      std::snprintf(buf.data(), buf.size(), "\\x%02X", u);
      out += buf.data();
    }
  }
  return out;
}

std::string describe(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  std::array<char, 80> buf{};
  // 17 significant digits are enough to tell any two finite doubles apart.
  std::snprintf(buf.data(), buf.size(), "%.17g (0x%016" PRIX64 ")", v, bits);
  return buf.data();
}

void fail(std::string_view property, std::string_view details) {
  // The lengths are passed explicitly because a string_view need not end in a NUL.
  std::fprintf(stderr, "\n*** property broken: %.*s\n    %.*s\n", static_cast<int>(property.size()),
               property.data(), static_cast<int>(details.size()), details.data());
  std::fflush(stderr);
  std::abort();
}

namespace {

// What a general-format text shows: its sign, its significant digits, the
// decimal exponent of the first of them.
struct Shown {
  bool negative = false;
  std::string digits;
  // "123,4" gives digits "1234" and e10 2; "0,0012" gives "12" and -3.
  int e10 = 0;
};

// The digits of text from i on; i moves past them.
std::string digitsAt(std::string_view text, std::size_t& i) {
  const std::size_t from = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  return take(text, from, i);
}

// "E", an optional "-", digits without a leading zero; i moves past it.
std::optional<std::string> readExponent(std::string_view text, std::size_t& i, int& exponent) {
  ++i;  // the "E"
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::string digits = digitsAt(text, i);
  if (digits.empty()) return "exponent without digits";
  if (digits[0] == '0') return "leading zero in the exponent";
  // Capping the length before atoi keeps the conversion within int.
  if (digits.size() > 3) return "exponent has more than three digits";
  exponent = std::atoi(digits.c_str());
  if (negative) exponent = -exponent;
  // Fixed notation covers exponents -4 to 14, so 1E15 passes here and 1E14 does not.
  if (exponent >= -4 && exponent < 15) return "scientific notation for a value of the fixed range";
  if (exponent < -324 || exponent > 308) return "exponent outside the double range";
  return std::nullopt;
}

// The grammar of the general format for a non-zero value.
std::optional<std::string> readGeneral(std::string_view text, std::string_view sep, Shown& shown) {
  std::size_t i = 0;
  shown.negative = !text.empty() && text[0] == '-';
  if (shown.negative) ++i;
  const std::string intPart = digitsAt(text, i);
  if (intPart.empty()) return "no digit before the separator";
  std::string frac;
  const bool hasSeparator = text.substr(i).starts_with(sep);
  if (hasSeparator) {
    i += sep.size();
    frac = digitsAt(text, i);
    if (frac.empty()) return "separator without digits after it";
    // This check also guarantees that a fraction holds a non-zero digit, which the search for the
    // first one below relies on.
    if (frac.back() == '0') return "trailing zero after the separator";
  }
  const bool scientific = i < text.size() && text[i] == 'E';
  int exponent = 0;
  if (scientific) {
    if (auto why = readExponent(text, i, exponent)) return why;
  }
  if (i != text.size()) return "unexpected character";

  if (scientific) {
    if (intPart.size() != 1 || intPart[0] == '0') return "scientific mantissa must start with one digit 1-9";
    shown.digits = intPart + frac;
    shown.e10 = exponent;
  } else if (intPart == "0") {
    if (!hasSeparator) return "a non-zero value written 0";
    const std::size_t z = frac.find_first_not_of('0');  // exists: frac ends in non-zero
    // Three zeros after the separator are the limit: 0.0001 has z = 3 and e10 = -4.
    if (z > 3) return "fixed notation below 0.0001";
    shown.digits = frac.substr(z);
    shown.e10 = -static_cast<int>(z) - 1;
  } else {
    if (intPart[0] == '0') return "leading zero in the integer part";
    if (intPart.size() > 15) return "fixed notation at or above 1e15";
    shown.digits = intPart + frac;
    shown.e10 = static_cast<int>(intPart.size()) - 1;
  }
  if (shown.digits.size() > 15) return "more than 15 significant digits";
  return std::nullopt;
}

// Whether the digits shown are |v| rounded to 15 significant digits.
std::optional<std::string> roundingViolation(double v, const Shown& shown) {
  // The exact value to 30 digits, correctly rounded by the C library.
  std::array<char, 64> exact{};
  std::snprintf(exact.data(), exact.size(), "%.29e", std::fabs(v));
  Int128 d30 = 0;
  // Stopping at the 'e' and skipping non-digits leaves out the decimal point, whichever character
  // the C locale uses.
  for (const char* p = exact.data(); *p != 'e'; ++p) {
    if (isDigit(*p)) d30 = d30 * 10 + (*p - '0');
  }
  const int exactExp = std::atoi(std::strchr(exact.data(), 'e') + 1);

  Int128 d15 = 0;
  // Short texts are padded with zeros: "12" becomes 120000000000000, so the scale depends on e10
  // alone.
  for (std::size_t k = 0; k < 15; ++k) d15 = d15 * 10 + (k < shown.digits.size() ? shown.digits[k] - '0' : 0);
  // Both in units of 10^(exactExp - 29): rounding may carry into one more digit.
  const int shift = shown.e10 - exactExp + 15;
  // Normally both exponents agree and shift is 15. When 999.9999999999999 rounds up to 1000, e10
  // is 3 against 2, and shift is 16.
  if (shift != 15 && shift != 16) return "decimal exponent off (exact " + std::string(exact.data()) + ")";
  const Int128 value = d15 * pow10(shift);
  const Int128 diff = value > d30 ? value - d30 : d30 - value;
  // Half a unit of the 15th digit, and a hundredth for the 18-digit step.
  const Int128 bound = 5 * pow10(shift - 1) + pow10(shift - 2);
  if (diff > bound) return "digits are not the value rounded to 15 digits (exact " + std::string(exact.data()) + ")";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> generalFormatViolation(double v, std::string_view text,
                                                  std::string_view sep) {
  // Negative zero compares equal to 0 as well. This must come before readGeneral, which rejects
  // "0" as a non-zero value.
  if (v == 0) {
    if (text == "0") return std::nullopt;
    return "zero (either sign) must be written 0";
  }
  Shown shown;
  // A text that breaks the grammar leaves shown half filled, so it is used only after this
  // succeeds.
  if (auto why = readGeneral(text, sep, shown)) return why;
  if (shown.negative != std::signbit(v)) return "sign does not match the value";
  return roundingViolation(v, shown);
}

bool isLargestDoubleText(std::string_view text, std::string_view sep) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return text == "1" + std::string(sep) + "79769313486232E308";
}

bool isWhatOf(const char* what, std::string_view message) {
  // Without a NUL, find returns npos and substr keeps the whole message.
  return std::string_view(what) == message.substr(0, message.find('\0'));
}

}  // namespace skarnel::fuzz
