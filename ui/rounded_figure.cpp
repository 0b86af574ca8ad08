// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rounded_figure.h"

#include <algorithm>

#include "text.h"

namespace skarnel::text {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A character that may stand for the decimal separator: none of the
// figure's own characters, no blank and no control character.
bool mayBeSeparator(char16_t c) {
  return !isDigit(c) && c != u'+' && c != u'-' && c != u'E' && c != u'e' && c > u' ' && c != u'\u007f';
}

// Exponents longer than this are no figure the program writes; they would
// only overflow.
constexpr std::size_t kLongestExponent = 9;

}  // namespace

std::optional<RoundedFigure> RoundedFigure::of(std::u16string_view text, char32_t separator) {
  RoundedFigure figure;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) figure.sign_ = text.substr(i++, 1);
  const std::size_t integerStart = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  std::u16string digits(text.substr(integerStart, i - integerStart));
  const auto point = static_cast<long long>(digits.size());
  if (digits.empty()) return std::nullopt;
  if (i < text.size() && mayBeSeparator(text[i])) {
    // One character, a surrogate pair included.
    std::size_t length = 1;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      length = 2;
    }
    figure.separator_ = text.substr(i, length);
    i += length;
    const std::size_t fractionStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == fractionStart) return std::nullopt;  // a separator with no digit after it
    digits += text.substr(fractionStart, i - fractionStart);
  } else {
    figure.separator_ = toUtf16(utf8Of(separator));
  }
  long long exponent = 0;
  if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
    figure.exponentForm_ = true;
    figure.exponentLetter_ = text.substr(i++, 1);
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    const std::size_t exponentStart = i;
    while (i < text.size() && isDigit(text[i])) exponent = exponent * 10 + (text[i++] - u'0');
    if (i == exponentStart || i - exponentStart > kLongestExponent) return std::nullopt;
    if (negative) exponent = -exponent;
  } else {
    figure.exponentLetter_ = u"E";
  }
  if (i != text.size()) return std::nullopt;

  const std::size_t lead = digits.find_first_not_of(u'0');
  if (lead == std::u16string::npos) return figure;  // zero: shown as "0"
  const std::size_t last = digits.find_last_not_of(u'0');
  figure.significant_ = digits.substr(lead, last + 1 - lead);
  figure.magnitude_ = point - static_cast<long long>(lead) + exponent;
  figure.exponentRun_ = !figure.exponentForm_ && figure.magnitude_ >= 2;
  return figure;
}

std::size_t RoundedFigure::forms(std::size_t run) const {
  const std::size_t all = significant_.size();
  if (all == 0) return run == 0 ? 1 : 0;
  if (run == 1 || exponentForm_) return all;
  // Never fewer digits than stand before the separator.
  const auto integer = static_cast<std::size_t>(std::clamp<long long>(magnitude_, 1, static_cast<long long>(all)));
  return all - integer + 1;
}

std::u16string RoundedFigure::form(std::size_t run, std::size_t index) const {
  const std::size_t digits = significant_.size() - index;
  if (significant_.empty()) return sign_ + u"0";
  if (run == 0 && !exponentForm_) return positional(digits);
  return exponential(digits);
}

void RoundedFigure::round(std::size_t count, std::u16string& digits, long long& magnitude) const {
  digits = significant_.substr(0, count);
  magnitude = magnitude_;
  if (count < significant_.size() && significant_[count] >= u'5') {
    // Half away from zero: up in size, whatever the sign.
    std::size_t at = count;
    while (at > 0 && digits[at - 1] == u'9') digits[--at] = u'0';
    if (at == 0) {
      digits.insert(digits.begin(), u'1');
      ++magnitude;
    } else {
      ++digits[at - 1];
    }
  }
  digits.erase(digits.find_last_not_of(u'0') + 1);
}

std::u16string RoundedFigure::positional(std::size_t count) const {
  std::u16string digits;
  long long magnitude = 0;
  round(count, digits, magnitude);
  const auto length = static_cast<long long>(digits.size());
  if (magnitude <= 0) return sign_ + u"0" + separator_ + std::u16string(static_cast<std::size_t>(-magnitude), u'0') + digits;
  if (magnitude >= length) return sign_ + digits + std::u16string(static_cast<std::size_t>(magnitude - length), u'0');
  const auto whole = static_cast<std::size_t>(magnitude);
  return sign_ + digits.substr(0, whole) + separator_ + digits.substr(whole);
}

std::u16string RoundedFigure::exponential(std::size_t count) const {
  std::u16string digits;
  long long magnitude = 0;
  round(count, digits, magnitude);
  std::u16string out = sign_ + digits.substr(0, 1);
  if (digits.size() > 1) out += separator_ + digits.substr(1);
  return out + exponentLetter_ + toUtf16(std::to_string(magnitude - 1));
}

}  // namespace skarnel::text
