// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "errors.h"

namespace skarnel {
namespace {

// 10^n correctly rounded to extended; exact up to 10^27.
constexpr std::array<Extended, 512> kPow10{
#include "pow10.inc"
};
constexpr int kMaxPow = 511;

// Multiplies or divides by 10^|e| in as few roundings as the table allows.
// Beyond the table a value can leave the extended range before the whole
// power is applied; it is returned as it stands then (infinite or 0), as the
// rest of the power would only take it further out.
inline Extended scaleByPow10(Extended v, long long e) {
  if (e >= 0) {
    for (; e > kMaxPow; e -= kMaxPow) {
      v *= kPow10[kMaxPow];
      if (std::isinf(v)) return v;
    }
    return v * kPow10[static_cast<std::size_t>(e)];
  }
  e = -e;
  for (; e > kMaxPow; e -= kMaxPow) {
    v /= kPow10[kMaxPow];
    if (v == 0) return v;
  }
  return v / kPow10[static_cast<std::size_t>(e)];
}

struct Utf8Char {
  std::array<char, 4> bytes{};
  std::size_t size = 0;
};

inline Utf8Char encodeUtf8(char32_t c) {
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Beyond this many significant digits a digit moves the value by less than
// a millionth of the extended format's last bit, so it is only counted.
constexpr int kMaxSignificantDigits = 40;
// Exponent digits are taken only while the exponent is below this.
constexpr int kExponentLimit = 500;

// A text's number before it is scaled: its significant digits, the power of
// ten they stand for, and the sign.
struct Decimal {
  std::uint64_t head = 0;  // the digits, when there are at most 19
  int significant = 0;     // how many digits are kept (at most kMaxSignificantDigits)
  long long exponent = 0;
  bool negative = false;
  // More than 19 digits are accumulated in extended when the value is needed.
  const char* intDigits = nullptr;
  const char* intEnd = nullptr;
  const char* fracDigits = nullptr;
  const char* fracEnd = nullptr;
};

// Reads the whole text by the grammar of the fields; false if it is no number.
// Inlined into both readers: the parse is most of the cost of a read.
[[gnu::always_inline]] inline bool scan(std::string_view text, char32_t separator, Decimal& d) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool ascii = separator < 0x80;
  const Utf8Char sep = ascii ? Utf8Char{} : encodeUtf8(separator);
  auto atSeparator = [&]() {
    if (ascii) return p != end && *p == static_cast<char>(separator);
    if (static_cast<std::size_t>(end - p) < sep.size) return false;
    for (std::size_t i = 0; i < sep.size; ++i) {
      if (p[i] != sep.bytes[i]) return false;
    }
    return true;
  };

  while (p != end && *p == ' ') ++p;
  if (p != end && (*p == '+' || *p == '-')) d.negative = *p++ == '-';

  // The digits are accumulated as they are checked; with more than 19 of them
  // the sum has wrapped and is redone from the text.
  std::uint64_t head = 0;
  const char* const intBegin = p;
  while (p != end && *p == '0') ++p;  // leading zeros are no significant digits
  const char* const intDigits = p;
  for (; p != end && isDigit(*p); ++p) head = head * 10 + static_cast<unsigned>(*p - '0');
  const char* const intEnd = p;
  const char* fracBegin = p;
  const char* fracDigits = p;
  const char* fracEnd = p;
  const bool hasSeparator = atSeparator();
  if (hasSeparator) {
    p += ascii ? 1 : sep.size;
    fracBegin = p;
    if (intDigits == intEnd) {
      while (p != end && *p == '0') ++p;  // before the first digit they shift the value
    }
    fracDigits = p;
    for (; p != end && isDigit(*p); ++p) head = head * 10 + static_cast<unsigned>(*p - '0');
    fracEnd = p;
  }
  if (intBegin == intEnd && !hasSeparator) return false;

  long long written = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negativeExp = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExp = *p++ == '-';
    int e = 0;
    for (; p != end && isDigit(*p) && e < kExponentLimit; ++p) e = e * 10 + (*p - '0');
    written = negativeExp ? -e : e;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) return false;

  const long long intCount = intEnd - intDigits;
  const long long fracCount = fracEnd - fracDigits;
  d.exponent = written - (fracDigits - fracBegin);
  if (intCount + fracCount <= 19) {
    // Up to 19 digits fit a 64-bit integer exactly, as they fit the extended
    // significand.
    d.head = head;
    d.significant = static_cast<int>(intCount + fracCount);
    d.exponent -= fracCount;
  } else {
    // Digits beyond kMaxSignificantDigits are only counted: before the
    // separator each one is a power of ten, after it nothing.
    const long long keptInt = std::min<long long>(intCount, kMaxSignificantDigits);
    const long long keptFrac = std::min<long long>(fracCount, kMaxSignificantDigits - keptInt);
    d.significant = static_cast<int>(keptInt + keptFrac);
    d.exponent += (intCount - keptInt) - keptFrac;
    d.intDigits = intDigits;
    d.intEnd = intDigits + keptInt;
    d.fracDigits = fracDigits;
    d.fracEnd = fracDigits + keptFrac;
  }
  return true;
}

// More than 19 digits: the first 19 exactly, the others in extended, rounding
// after each.
Extended longDigits(Decimal d) {
  std::uint64_t head = 0;
  Extended tail = 0;
  int n = 0;
  auto take = [&](char c) {
    const auto digit = static_cast<unsigned>(c - '0');
    if (n < 19) {
      head = head * 10 + digit;
    } else {
      if (n == 19) tail = static_cast<Extended>(head);
      tail = tail * 10 + static_cast<Extended>(digit);
    }
    ++n;
  };
  for (const char* c = d.intDigits; c != d.intEnd; ++c) take(*c);
  for (const char* c = d.fracDigits; c != d.fracEnd; ++c) take(*c);
  return tail;
}

// The magnitude in extended: the digits scaled by their power of ten.
// Infinite beyond the extended range.
// Takes its Decimal by value, so that the readers keep theirs in registers.
[[gnu::noinline]] Extended magnitude(Decimal d) {
  const Extended digits = d.significant > 19 ? longDigits(d) : static_cast<Extended>(d.head);
  return digits == 0 ? digits : scaleByPow10(digits, d.exponent);
}

constexpr std::uint64_t kPow10Int(int n) {
  std::uint64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// 10^0 .. 10^22 are exact doubles; loading one into extended is exact too.
constexpr int kExactDoublePow = 22;
constexpr std::array<double, kExactDoublePow + 1> kPow10Double = [] {
  std::array<double, kExactDoublePow + 1> t{};
  double p = 1;
  for (auto& v : t) {
    v = p;
    p *= 10;
  }
  return t;
}();

constexpr std::array<std::uint64_t, 20> kPow10Ints = [] {
  std::array<std::uint64_t, 20> t{};
  for (int i = 0; i < 20; ++i) t[static_cast<std::size_t>(i)] = kPow10Int(i);
  return t;
}();

}  // namespace

namespace {

[[noreturn, gnu::noinline, gnu::cold]] void failConversion(std::string_view text) {
  throw ConvertError(text);
}

// What StrToFloat meets rarely: long digit strings, large powers of ten,
// values beyond the double range.
[[gnu::noinline]] double readRare(Decimal d, std::string_view text) {
  const Extended value = magnitude(d);
  if (std::isinf(value)) failConversion(text);
  return storeDouble(d.negative ? -value : value);
}

}  // namespace

Extended TextToExtended(std::string_view text, const FormatSettings& fs) {
  Decimal d;
  if (!scan(text, fs.decimalSeparator, d)) failConversion(text);
  const Extended value = magnitude(d);
  if (std::isinf(value)) failConversion(text);
  return d.negative ? -value : value;
}

void throwOverflow() { throw OverflowError(); }

double StrToFloat(std::string_view text, const FormatSettings& fs) {
  Decimal d;
  if (!scan(text, fs.decimalSeparator, d)) failConversion(text);
  if (d.significant <= 19) {
    // A whole number below 2^64 is exact in extended, so the store is its
    // only rounding, which the double conversion does alike.
    std::uint64_t whole = d.head;
    if (d.exponent == 0 ||
        (d.exponent > 0 && d.exponent < 20 &&
         !__builtin_mul_overflow(d.head, kPow10Ints[static_cast<std::size_t>(d.exponent)], &whole)) ||
        d.head == 0) {
      const auto value = static_cast<double>(whole);
      return d.negative ? -value : value;
    }
    // The usual decimal fraction: the same single scaling as below, with a
    // power that is exact as a double and a result far inside both ranges.
    if (d.exponent >= -kExactDoublePow && d.exponent <= kExactDoublePow) {
      auto value = static_cast<Extended>(d.head);
      if (d.exponent < 0) {
        value /= static_cast<Extended>(kPow10Double[static_cast<std::size_t>(-d.exponent)]);
      } else {
        value *= static_cast<Extended>(kPow10Double[static_cast<std::size_t>(d.exponent)]);
      }
      const auto stored = static_cast<double>(value);
      return d.negative ? -stored : stored;
    }
  }
  return readRare(d, text);
}

namespace {

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (std::size_t i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

void writePairs(std::uint32_t v, std::ptrdiff_t pairs, char* out) {
  for (std::ptrdiff_t i = pairs - 1; i >= 0; --i) {
    const auto pair = static_cast<std::size_t>(v % 100) * 2;
    v /= 100;
    out[2 * i] = kDigitPairs[pair];
    out[2 * i + 1] = kDigitPairs[pair + 1];
  }
}

// Writes the 15 digits of q (10^14 <= q < 10^15) into out: three independent
// blocks of 7, 4 and 4 digits, so that the divisions do not wait on each other.
void write15(std::uint64_t q, char* out) {
  const auto high = static_cast<std::uint32_t>(q / 100000000);  // 7 digits
  const auto low = static_cast<std::uint32_t>(q % 100000000);   // 8 digits
  out[0] = static_cast<char>('0' + high / 1000000);
  writePairs(high % 1000000, 3, out + 1);
  writePairs(low / 10000, 2, out + 7);
  writePairs(low % 10000, 2, out + 11);
}

// The 15 digits less their trailing zeros (the first digit is never 0): the
// zero digits are found eight at a time, as the zero bytes of a word.
static_assert(std::endian::native == std::endian::little);
int significantDigits(const std::array<char, 15>& d) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;  // "00000000"
  std::uint64_t last8 = 0;
  std::memcpy(&last8, d.data() + 7, 8);  // digits 8 to 15, the last in the top byte
  last8 ^= kZeros;
  if (last8 != 0) return 15 - std::countl_zero(last8) / 8;
  std::uint64_t first8 = 0;
  std::memcpy(&first8, d.data(), 8);
  first8 ^= kZeros;
  return 8 - std::countl_zero(first8) / 8;
}

// The exponent frexp gives: |value| lies in [2^(e-1), 2^e).
int binaryExponent(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased != 0) return biased - 1022;
  const std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);  // subnormal, not 0
  return (63 - std::countl_zero(mantissa)) - 1073;
}

// x * 10^k, the 18-digit scaling of the general format.
Extended scaled(Extended x, int k) {
  return k >= 0 ? x * kPow10[static_cast<std::size_t>(k)]
                : x / kPow10[static_cast<std::size_t>(-k)];
}

}  // namespace

std::size_t formatGeneral(double value, const FormatSettings& fs, char* out) {
  char* o = out;
  if (value == 0 || !std::isfinite(value)) {
    // Infinities and NaN never reach a field; "0" keeps the output a number.
    *o++ = '0';
    return 1;
  }
  if (std::signbit(value)) *o++ = '-';
  const Extended x = std::fabs(static_cast<Extended>(value));

  // Decimal exponent of the leading digit: from the binary exponent, at most
  // one too small, corrected after scaling.
  const int binaryExp = binaryExponent(value);
  int e10 = ((binaryExp - 1) * 78913) >> 18;  // floor((binaryExp-1) * log10 2)
  Extended s = scaled(x, 17 - e10);
  if (s >= 1e18L) {
    ++e10;
    s = scaled(x, 17 - e10);
  } else if (s < 1e17L) {
    --e10;
    s = scaled(x, 17 - e10);
  }
  // 18 digits, rounded to an integer half to even (the FPU's own rounding).
  auto digits18 = static_cast<std::uint64_t>(std::llrint(s));
  if (digits18 >= kPow10Int(18)) {
    digits18 /= 10;
    ++e10;
  }
  // Then to 15 digits, half up.
  std::uint64_t q = digits18 / 1000;
  if (digits18 % 1000 >= 500) ++q;
  if (q >= kPow10Int(15)) {
    q /= 10;
    ++e10;
  }

  std::array<char, 15> d;
  write15(q, d.data());
  const int n = significantDigits(d);

  const Utf8Char sep = encodeUtf8(fs.decimalSeparator);
  auto putSep = [&]() {
    std::memcpy(o, sep.bytes.data(), sep.size);
    o += sep.size;
  };

  if (e10 >= -4 && e10 < 15) {
    if (e10 >= 0) {
      const int intDigits = e10 + 1;
      for (int i = 0; i < intDigits; ++i) *o++ = i < n ? d[i] : '0';
      if (n > intDigits) {
        putSep();
        std::memcpy(o, d.data() + intDigits, static_cast<std::size_t>(n - intDigits));
        o += n - intDigits;
      }
    } else {
      *o++ = '0';
      putSep();
      for (int i = -1; i > e10; --i) *o++ = '0';
      std::memcpy(o, d.data(), static_cast<std::size_t>(n));
      o += n;
    }
  } else {
    *o++ = d[0];
    if (n > 1) {
      putSep();
      std::memcpy(o, d.data() + 1, static_cast<std::size_t>(n - 1));
      o += n - 1;
    }
    *o++ = 'E';
    int e = e10;
    if (e < 0) {
      *o++ = '-';
      e = -e;
    }
    if (e >= 100) *o++ = static_cast<char>('0' + e / 100);
    if (e >= 10) *o++ = static_cast<char>('0' + e / 10 % 10);
    *o++ = static_cast<char>('0' + e % 10);
  }
  return static_cast<std::size_t>(o - out);
}

std::string FloatToStr(double value, const FormatSettings& fs) {
  std::array<char, kMaxFloatText> buffer;
  return {buffer.data(), formatGeneral(value, fs, buffer.data())};
}

}  // namespace skarnel
