// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "errors.h"

namespace skarnel {
namespace {

constexpr std::size_t kPowCount = 512;  // 10^0 .. 10^511
constexpr int kMaxPow = static_cast<int>(kPowCount) - 1;

// 10^n correctly rounded to extended (exact up to 10^27), computed at compile
// time from the exact integer 10^n: the top 64 bits, rounded half to even by
// the bit below them and all further bits.
constexpr std::array<Extended, kPowCount> kPow10 = [] {
  constexpr int kLimbs = 56;  // 32-bit limbs, least significant first; 10^511 < 2^1698
  std::array<std::uint32_t, kLimbs> limb{};
  limb[0] = 1;
  int used = 1;
  auto word = [&limb](int pos) {  // bits pos .. pos + 63 (pos >= 0)
    const auto k = static_cast<std::size_t>(pos / 32);
    const int off = pos % 32;
    const std::uint64_t low = limb[k] | (std::uint64_t{limb[k + 1]} << 32);
    const std::uint64_t high = limb[k + 2];
    return off == 0 ? low : (low >> off) | (high << (64 - off));
  };
  std::array<Extended, kPowCount> table{};
  for (int n = 0; n <= kMaxPow; ++n) {
    if (n > 0) {
      std::uint64_t carry = 0;
      for (int i = 0; i < used; ++i) {
        const std::uint64_t v = std::uint64_t{limb[static_cast<std::size_t>(i)]} * 10 + carry;
        limb[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(v);
        carry = v >> 32;
      }
      if (carry != 0) limb[static_cast<std::size_t>(used++)] = static_cast<std::uint32_t>(carry);
    }
    const int bits = 32 * (used - 1) + static_cast<int>(std::bit_width(limb[static_cast<std::size_t>(used - 1)]));
    if (bits <= 64) {
      table[static_cast<std::size_t>(n)] = Extended(word(0));
      continue;
    }
    // 10^n = (top + below) * 2^shift with 0 <= below < 1.
    const int shift = bits - 64;
    std::uint64_t top = word(shift);
    const bool half = ((limb[static_cast<std::size_t>((shift - 1) / 32)] >> ((shift - 1) % 32)) & 1U) != 0;
    bool more = (limb[static_cast<std::size_t>((shift - 1) / 32)] &
                 ((std::uint32_t{1} << ((shift - 1) % 32)) - 1)) != 0;
    for (int i = 0; i < (shift - 1) / 32; ++i) more = more || limb[static_cast<std::size_t>(i)] != 0;
    int exponent = shift;
    if (half && (more || (top & 1U) != 0)) {
      if (++top == 0) {
        top = std::uint64_t{1} << 63;
        ++exponent;
      }
    }
    // Times 2^exponent, which is exact.
    constexpr int kBias = 16383;
    table[static_cast<std::size_t>(n)] =
        Extended(top) * Extended::fromBits(static_cast<std::uint16_t>(kBias + exponent),
                                           std::uint64_t{1} << 63);
  }
  return table;
}();

// The same powers as divisors, each with its reciprocal.
using Pow10Divisors = std::array<ExtendedDivisor, kPowCount>;
constexpr Pow10Divisors makePow10Divisors() {
  Pow10Divisors table{};
  std::size_t n = 0;
  for (const Extended& p : kPow10) table[n++] = ExtendedDivisor(p);
  return table;
}
constexpr Pow10Divisors kPow10Divisor = makePow10Divisors();

// Multiplies or divides by 10^|e| in as few roundings as the table allows.
// Beyond the table a value can leave the extended range before the whole
// power is applied; it is returned as it stands then (infinite or 0), as the
// rest of the power would only take it further out.
inline Extended scaleByPow10(Extended v, long long e) {
  if (e >= 0) {
    for (; e > kMaxPow; e -= kMaxPow) {
      v *= kPow10[kMaxPow];
      if (v.isInf()) return v;
    }
    return v * kPow10[static_cast<std::size_t>(e)];
  }
  e = -e;
  for (; e > kMaxPow; e -= kMaxPow) {
    v = v / kPow10Divisor[kMaxPow];
    if (v.isZero()) return v;
  }
  return v / kPow10Divisor[static_cast<std::size_t>(e)];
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

// The decimal separator as the scan meets it: almost always one byte (the
// readers then carry no wider one), else the bytes of a wider character.
struct ByteSeparator {
  char byte;
  [[nodiscard]] static std::size_t size() { return 1; }
  [[nodiscard]] bool at(const char* p, const char* end) const { return p != end && *p == byte; }
};

struct WideSeparator {
  Utf8Char encoded;
  explicit WideSeparator(char32_t c) : encoded(encodeUtf8(c)) {}
  [[nodiscard]] std::size_t size() const { return encoded.size; }
  [[nodiscard]] bool at(const char* p, const char* end) const {
    if (static_cast<std::size_t>(end - p) < encoded.size) return false;
    for (std::size_t i = 0; i < encoded.size; ++i) {
      if (p[i] != encoded.bytes[i]) return false;
    }
    return true;
  }
};

// Reads the whole text by the grammar of the fields; false if it is no number.
// Inlined into both readers: the parse is most of the cost of a read.
template <typename Separator>
[[gnu::always_inline]] inline bool scan(std::string_view text, const Separator& sep, Decimal& d) {
  const char* p = text.data();
  const char* const end = p + text.size();
  auto atSeparator = [&]() { return sep.at(p, end); };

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
    p += sep.size();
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
  Extended tail;
  int n = 0;
  auto take = [&](char c) {
    const auto digit = static_cast<unsigned>(c - '0');
    if (n < 19) {
      head = head * 10 + digit;
    } else {
      if (n == 19) tail = Extended(head);
      tail = tail * Extended(10) + Extended(digit);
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
  const Extended digits = d.significant > 19 ? longDigits(d) : Extended(d.head);
  return digits.isZero() ? digits : scaleByPow10(digits, d.exponent);
}

constexpr std::uint64_t kPow10Int(int n) {
  std::uint64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// The fast path of reading scales by at most 10^22: exact in the table, and
// 19 digits scaled by it stay far inside the double range.
constexpr int kExactPow = 22;

constexpr std::array<std::uint64_t, 20> kPow10Ints = [] {
  std::array<std::uint64_t, 20> t{};
  for (int i = 0; i < 20; ++i) t[static_cast<std::size_t>(i)] = kPow10Int(i);
  return t;
}();

// Short decimal fractions in one hardware division.
//
// A value that the calculator reads is its digits h divided by 10^k in
// extended, then rounded to double: two roundings. With h < 2^53 and
// k <= 22 both h and 10^k are exact doubles, so one double division gives
// x = h / 10^k rounded once, correctly. The two agree unless the extended
// quotient lands exactly on a point halfway between two doubles while x
// itself lies off it; that needs x within half an extended unit (2^-11 of a
// double unit) of such a halfway point. The distance is checked exactly
// in integers: with d = M * 2^e the double quotient and 10^k = 5^k * 2^k,
//   x - d = 2^e * R / 5^k,   R = h * 2^(-e-k) - 5^k * M,
// where |R| < 5^k < 2^52, so R is the difference of the two products' low
// 64 bits. Any quotient near a halfway point, and every other case, takes
// the extended division instead. Only where double arithmetic is done in
// double (not in a wider register, as the x87 unit does).
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
constexpr bool kExactDoubleDivision = true;
#else
constexpr bool kExactDoubleDivision = false;
#endif
constexpr std::uint64_t kExactDoubleDigits = std::uint64_t{1} << 53;

constexpr std::array<std::uint64_t, kExactPow + 1> kPow5Ints = [] {
  std::array<std::uint64_t, kExactPow + 1> t{};
  std::uint64_t p = 1;
  for (std::size_t i = 0; i <= kExactPow; ++i, p *= 5) t[i] = p;
  return t;
}();

constexpr std::array<double, kExactPow + 1> kPow10Doubles = [] {
  std::array<double, kExactPow + 1> t{};
  double p = 1;
  for (std::size_t i = 0; i <= kExactPow; ++i, p *= 10) t[i] = p;  // exact up to 10^22
  return t;
}();

// h / 10^k rounded as the extended division and the store round it, or a
// negative value when the quotient is too near a halfway point to tell.
// Needs 0 < h < 2^53 and 1 <= k <= kExactPow.
[[gnu::always_inline]] inline double shortQuotient(std::uint64_t h, int k) {
  const double d = static_cast<double>(h) / kPow10Doubles[static_cast<std::size_t>(k)];
  const auto bits = bitCast<std::uint64_t>(d);
  constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
  const std::uint64_t m = (bits & (kHidden - 1)) | kHidden;
  // d < 2^53 / 10 and 10^-22 <= d: normal, and the shift is at least 2 and
  // below 128.
  const int shift = 1075 - static_cast<int>(bits >> 52) - k;
  const std::uint64_t pow5 = kPow5Ints[static_cast<std::size_t>(k)];
  const std::uint64_t scaledLow = shift < 64 ? h << shift : 0;
  const auto r = static_cast<std::int64_t>(scaledLow - pow5 * m);
  const auto distance = static_cast<std::uint64_t>(r < 0 ? -r : r);
  // Safe while |x - d| < (1/2 - 2^-12) of d's unit: |R| * 2^12 < 2047 * 5^k
  // (|R| <= 5^k / 2, so the product stays below 2^63). Below a power of two d
  // the units are half as wide; such an x is left to the extended division.
  if (m == kHidden && r < 0) return -1.0;
  return (distance << 12) < 2047 * pow5 ? d : -1.0;
}

}  // namespace

namespace {

[[noreturn, gnu::noinline, gnu::cold]] void failConversion(std::string_view text) {
  throw ConvertError(text);
}

// What StrToFloat meets rarely: long digit strings, large powers of ten,
// values beyond the double range.
[[gnu::noinline]] double readRare(Decimal d, std::string_view text) {
  const Extended value = magnitude(d);
  if (value.isInf()) failConversion(text);
  return storeDouble(d.negative ? -value : value);
}

}  // namespace

Extended TextToExtended(std::string_view text, const FormatSettings& fs) {
  Decimal d;
  const char32_t separator = fs.decimalSeparator;
  const bool number = separator < 0x80 ? scan(text, ByteSeparator{static_cast<char>(separator)}, d)
                                       : scan(text, WideSeparator(separator), d);
  if (!number) failConversion(text);
  const Extended value = magnitude(d);
  if (value.isInf()) failConversion(text);
  return d.negative ? -value : value;
}

void throwOverflow() { throw OverflowError(); }

namespace {

template <typename Separator>
[[gnu::always_inline]] inline double read(std::string_view text, const Separator& separator) {
  Decimal d;
  if (!scan(text, separator, d)) failConversion(text);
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
    // The usual decimal fraction: the same single scaling as below, with an
    // exact power and a result far inside both ranges.
    if (d.exponent >= -kExactPow && d.exponent <= kExactPow) {
      if (kExactDoubleDivision && d.exponent < 0 && d.head < kExactDoubleDigits) {
        const double quick = shortQuotient(d.head, static_cast<int>(-d.exponent));
        if (quick >= 0) return d.negative ? -quick : quick;
      }
      auto value = Extended(d.head);
      if (d.exponent < 0) {
        value = value / kPow10Divisor[static_cast<std::size_t>(-d.exponent)];
      } else {
        value *= kPow10[static_cast<std::size_t>(d.exponent)];
      }
      const double stored = value.toDouble();
      return d.negative ? -stored : stored;
    }
  }
  return readRare(d, text);
}

// A separator beyond ASCII (some locales use one) is read apart, so that the
// common read carries nothing for it.
[[gnu::noinline]] double readWide(std::string_view text, char32_t separator) {
  return read(text, WideSeparator(separator));
}

}  // namespace

double StrToFloat(std::string_view text, const FormatSettings& fs) {
  if (fs.decimalSeparator < 0x80) return read(text, ByteSeparator{static_cast<char>(fs.decimalSeparator)});
  return readWide(text, fs.decimalSeparator);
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
// Eight digits as a word, the first in the lowest byte whatever the
// processor's byte order: one load where it is little-endian.
std::uint64_t eightDigits(const char* p) {
  std::uint64_t w = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&w, p, 8);
  } else {
    for (int i = 7; i >= 0; --i) w = (w << 8) | static_cast<unsigned char>(p[i]);
  }
  return w;
}

int significantDigits(const std::array<char, 15>& d) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;  // "00000000"
  const std::uint64_t last8 = eightDigits(d.data() + 7) ^ kZeros;  // digits 8 to 15, the last in the top byte
  if (last8 != 0) return 15 - std::countl_zero(last8) / 8;
  const std::uint64_t first8 = eightDigits(d.data()) ^ kZeros;
  return 8 - std::countl_zero(first8) / 8;
}

// The exponent frexp gives: |value| lies in [2^(e-1), 2^e).
int binaryExponent(double value) {
  const auto bits = bitCast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased != 0) return biased - 1022;
  const std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);  // subnormal, not 0
  return (63 - std::countl_zero(mantissa)) - 1073;
}

// x * 10^k, the 18-digit scaling of the general format.
Extended scaled(Extended x, int k) {
  return k >= 0 ? x * kPow10[static_cast<std::size_t>(k)]
                : x / kPow10Divisor[static_cast<std::size_t>(-k)];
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
  const Extended x = Extended(value).abs();

  // Decimal exponent of the leading digit: from the binary exponent, at most
  // one too small, corrected after scaling.
  const int binaryExp = binaryExponent(value);
  int e10 = ((binaryExp - 1) * 78913) >> 18;  // floor((binaryExp-1) * log10 2)
  Extended s = scaled(x, 17 - e10);
  if (s >= Extended(kPow10Int(18))) {
    ++e10;
    s = scaled(x, 17 - e10);
  } else if (s < Extended(kPow10Int(17))) {
    --e10;
    s = scaled(x, 17 - e10);
  }
  // 18 digits, rounded to an integer half to even (the FPU's own rounding).
  std::uint64_t digits18 = s.roundToInteger();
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
