// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// StrToFloat over arbitrary bytes. Input: one byte that picks the separator
// (fuzz_support.h) and whether runs are expanded (its top bit, see
// expandRuns), then the field's text.
//
// Properties of reading a field:
// - it returns a double or throws ConvertError or OverflowError with exactly
//   its message, and nothing else;
// - it accepts exactly the texts of the number grammar of convert.h (checked
//   by a reader written here from scratch), except that a value beyond the
//   extended range fails with ConvertError and one beyond the double range
//   overflows;
// - an accepted value is the text's decimal value rounded to double within
//   one unit in the last place (the extended accumulation and scaling of the
//   number core are that close; the C library's strtod is the correctly
//   rounded reference);
// - FloatToStr of it is the general format, reads back without error (but
//   for the largest doubles, see isLargestDoubleText), and that value shows
//   the same text: the round trip keeps the value to the 15 digits shown.
//   The double itself cannot survive 15 digits in general (1 + 2^-52 shows
//   as "1"); when the text had at most 15 significant digits and the value is
//   normal, it comes back within two units in the last place.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "convert.h"
#include "errors.h"
#include "fuzz_support.h"

namespace skarnel::fuzz {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number grammar of a field, read again from scratch.
struct Reading {
  bool valid = false;
  bool negative = false;
  std::string_view intDigits;
  std::string_view fracDigits;
  bool negativeExp = false;
  long exponent = 0;          // as read, at most 4999
  bool zero = true;           // no non-zero mantissa digit
  long magnitude = 0;         // value lies in [10^(magnitude-1), 10^magnitude)
  int significantDigits = 0;  // from the first non-zero digit, trailing zeros included
};

Reading read(std::string_view t, std::string_view sep) {
  Reading r;
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) r.negative = t[i++] == '-';
  const std::size_t intStart = i;
  while (i < t.size() && isDigit(t[i])) ++i;
  r.intDigits = t.substr(intStart, i - intStart);
  bool separator = false;
  if (t.substr(i).starts_with(sep)) {
    separator = true;
    i += sep.size();
    const std::size_t fracStart = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    r.fracDigits = t.substr(fracStart, i - fracStart);
  }
  if (r.intDigits.empty() && !separator) return r;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) r.negativeExp = t[i++] == '-';
    while (i < t.size() && isDigit(t[i])) {
      if (r.exponent >= 500) return r;  // a digit left over
      r.exponent = r.exponent * 10 + (t[i++] - '0');
    }
  }
  while (i < t.size() && t[i] == ' ') ++i;
  if (i != t.size()) return r;
  r.valid = true;

  const std::string mantissa = std::string(r.intDigits) + std::string(r.fracDigits);
  const std::size_t first = mantissa.find_first_not_of('0');
  if (first == std::string::npos) return r;
  r.zero = false;
  r.significantDigits = static_cast<int>(mantissa.size() - first);
  r.magnitude = static_cast<long>(r.intDigits.size()) - static_cast<long>(first) +
                (r.negativeExp ? -r.exponent : r.exponent);
  return r;
}

// The correctly rounded double of the reading, by the C library.
double reference(const Reading& r) {
  std::string s = r.negative ? "-" : "";
  s += r.intDigits.empty() ? "0" : std::string(r.intDigits);
  s += '.';
  s += r.fracDigits.empty() ? "0" : std::string(r.fracDigits);
  s += r.negativeExp ? "e-" : "e";
  s += std::to_string(r.exponent);
  errno = 0;
  return std::strtod(s.c_str(), nullptr);
}

bool withinUlps(double a, double b, int ulps) {
  for (int k = 0; k < ulps && a != b; ++k) a = std::nextafter(a, b);
  return a == b;
}

enum class Outcome { Value, Convert, Overflow };

Outcome convert(std::string_view text, const FormatSettings& fs, double& value) {
  try {
    value = StrToFloat(text, fs);
    return Outcome::Value;
  } catch (const ConvertError& e) {
    const std::string expected = "'" + std::string(text) + "' ist kein gültiger Gleitkommawert";
    if (e.fieldText() != text) fail("ConvertError field text", escaped(e.fieldText()));
    if (convertErrorMessage(e.fieldText()) != expected) fail("ConvertError message", escaped(convertErrorMessage(e.fieldText())));
    // what() is a C string: a NUL in the text ends it (see isWhatOf).
    if (!isWhatOf(e.what(), expected)) fail("ConvertError what()", escaped(e.what()));
    return Outcome::Convert;
  } catch (const OverflowError& e) {
    if (std::string_view(e.what()) != "Gleitkommaüberlauf") fail("OverflowError message", escaped(e.what()));
    return Outcome::Overflow;
  } catch (const std::exception& e) {
    fail("only ConvertError or OverflowError may escape", escaped(e.what()));
  } catch (...) {
    fail("only ConvertError or OverflowError may escape", "a non-std exception");
  }
}

const char* name(Outcome o) {
  switch (o) {
    case Outcome::Value: return "a value";
    case Outcome::Convert: return "ConvertError";
    case Outcome::Overflow: return "OverflowError";
  }
  return "?";
}

// Beyond 10^4932 an extended overflows (its largest is about 1.19e4932).
constexpr long kExtendedSafe = 4931;
constexpr long kExtendedBeyond = 4934;

void checkOne(std::string_view text, const FormatSettings& fs) {
  const std::string sep = utf8(fs.decimalSeparator);
  const auto where = [&] { return "text '" + escaped(text) + "', separator '" + escaped(sep) + "'"; };
  double value = 0;
  const Outcome got = convert(text, fs, value);
  const Reading r = read(text, sep);

  if (!r.valid) {
    if (got != Outcome::Convert) fail("a text outside the grammar must fail to convert", where() + ": got " + name(got));
    return;
  }
  if (!r.zero && r.magnitude >= kExtendedBeyond) {
    if (got != Outcome::Convert) fail("a value beyond the extended range must fail to convert", where() + ": got " + name(got));
    return;
  }
  if (!r.zero && r.magnitude > kExtendedSafe) {
    if (got == Outcome::Value) fail("a value near the extended limit cannot fit a double", where());
    return;
  }
  const double ref = reference(r);
  if (got == Outcome::Convert) fail("a text of the grammar must convert", where());
  if (got == Outcome::Overflow) {
    if (!std::isinf(ref) && std::fabs(ref) != DBL_MAX) fail("overflow for a value inside the double range", where() + ": strtod " + describe(ref));
    return;
  }
  const bool close = std::isinf(ref) ? std::fabs(value) == DBL_MAX : withinUlps(value, ref, 1);
  if (!close) fail("value not the text's value within one ulp", where() + ": got " + describe(value) + ", strtod " + describe(ref));
  if (value != 0 && std::signbit(value) != r.negative) fail("sign lost", where() + ": got " + describe(value));

  // Round trip through the field.
  const std::string shown = FloatToStr(value, fs);
  if (auto why = generalFormatViolation(value, shown, sep)) {
    fail("FloatToStr general format: " + *why, where() + ": value " + describe(value) + " shows '" + escaped(shown) + "'");
  }
  double back = 0;
  const Outcome again = convert(shown, fs, back);
  const auto trip = [&] { return where() + ": value " + describe(value) + " shows '" + escaped(shown) + "'"; };
  if (again == Outcome::Overflow && isLargestDoubleText(shown, sep)) return;
  if (again != Outcome::Value) fail("the shown text must read back", trip() + ": got " + name(again));
  if (FloatToStr(back, fs) != shown) fail("the value read back must show the same text", trip() + ", reads back as " + describe(back));
  if (r.significantDigits <= 15 && std::fabs(value) >= DBL_MIN && !withinUlps(back, value, 2)) {
    fail("a text of at most 15 digits must come back within two ulps", trip() + ", reads back as " + describe(back));
  }
}

}  // namespace
}  // namespace skarnel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const skarnel::FormatSettings fs = skarnel::fuzz::separatorFromByte(data[0]);
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (skarnel::fuzz::expandsRuns(data[0])) {
    skarnel::fuzz::checkOne(skarnel::fuzz::expandRuns(rest), fs);
  } else {
    skarnel::fuzz::checkOne(rest, fs);
  }
  return 0;
}
