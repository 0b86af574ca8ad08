// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

#include <cstdint>

#include "convert.h"

namespace skarnel::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
  const Utf8Char u = encodeUtf8(c);
  out.append(u.bytes.data(), u.size);
}

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The character at i and how many code units it takes.
struct Decoded {
  char32_t c;
  std::size_t units;
};

Decoded decode16(std::u16string_view s, std::size_t i) {
  const char16_t u = s[i];
  if (isHigh(u) && i + 1 < s.size() && isLow(s[i + 1])) {
    return {0x10000U + ((char32_t{u} - 0xD800U) << 10U) + (char32_t{s[i + 1]} - 0xDC00U), 2};
  }
  if (isHigh(u) || isLow(u)) return {kReplacement, 1};
  return {u, 1};
}

// A well-formed sequence as the Unicode standard lists them (table 3-7): the
// lead byte fixes the length and the range of the second byte, which rules
// out forms written too long, surrogates and anything past U+10FFFF. A
// sequence broken off is one U+FFFD for the longest start of a well-formed
// one (at least its first byte), as the standard recommends and as browsers,
// Python and ICU read it: a broken character costs one replacement, and the
// byte that broke it is read again as the start of the next.
Decoded decode8(std::string_view s, std::size_t i) {
  const auto lead = static_cast<std::uint8_t>(s[i]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0FU;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07U;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacement, 1};
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k >= s.size()) return {kReplacement, k};
    const auto next = static_cast<std::uint8_t>(s[i + k]);
    if (next < low || next > high) return {kReplacement, k};
    low = 0x80;
    high = 0xBF;
    c = (c << 6U) | (next & 0x3FU);
  }
  return {c, length};
}

}  // namespace

std::string toUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode16(text, i);
    appendUtf8(out, d.c);
    i += d.units;
  }
  return out;
}

std::u16string toUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode8(text, i);
    if (d.c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((d.c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((d.c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(d.c);
    }
    i += d.units;
  }
  return out;
}

std::string utf8Of(char32_t c) {
  std::string out;
  appendUtf8(out, c);
  return out;
}

std::string shortened(std::string_view utf8, std::size_t limit) {
  std::size_t characters = 0;
  std::size_t cut = 0;  // where the (limit - 1)th character ends
  for (std::size_t i = 0; i < utf8.size();) {
    i += decode8(utf8, i).units;
    ++characters;
    if (characters + 1 == limit) cut = i;
    if (characters > limit) return std::string(utf8.substr(0, cut)) + "\u2026";
  }
  return std::string(utf8);
}

std::u16string_view firstLine(std::u16string_view text) {
  // Every line break lies in the basic plane: no surrogate pair can hold one.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isLineBreak(text[i])) return text.substr(0, i);
  }
  return text;
}

std::string_view firstLine(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const Decoded d = decode8(utf8, i);
    if (isLineBreak(d.c)) return utf8.substr(0, i);
    i += d.units;
  }
  return utf8;
}

std::optional<std::string> withoutThousandsSeparators(std::string_view text, char32_t decimalSeparator) {
  char group = 0;
  if (decimalSeparator == U'.') group = ',';
  if (decimalSeparator == U',') group = '.';
  if (group == 0) return std::nullopt;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);

  std::string out;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') out += text[i++];
  std::size_t lead = 0;
  while (i < text.size() && isDigit(text[i]) && lead < 4) out += text[i++], ++lead;
  if (lead == 0 || lead > 3) return std::nullopt;
  int groups = 0;
  while (i + 3 < text.size() && text[i] == group && isDigit(text[i + 1]) && isDigit(text[i + 2]) &&
         isDigit(text[i + 3])) {
    out.append(text.substr(i + 1, 3));
    i += 4;
    ++groups;
  }
  if (groups == 0) return std::nullopt;
  if (i < text.size() && text[i] == static_cast<char>(decimalSeparator)) {
    out += text[i++];
    while (i < text.size() && isDigit(text[i])) out += text[i++];
  }
  if (i != text.size()) return std::nullopt;
  return out;
}

char32_t decimalSeparatorFrom(std::u16string_view decimalPoint) {
  if (decimalPoint.empty()) return U'.';
  const Decoded d = decode16(decimalPoint, 0);
  return d.units == decimalPoint.size() ? d.c : U'.';
}

}  // namespace skarnel::text
