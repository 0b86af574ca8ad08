// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 80-bit extended format of the calculation, computed in integers so that
// every processor gives the same bits: a sign, a 15-bit exponent (bias 16383)
// and a 64-bit significand whose top bit is the explicit integer bit.
// Every operation rounds its exact result once, to nearest with ties to even
// at 64 bits, as the x87 unit does with its precision set to 64 bits:
//
// - exponents beyond the top of the range give infinity;
// - results below the smallest normal value (2^-16382) are denormal (exponent
//   field 0, no integer bit), rounded at their own, smaller precision, down to
//   a signed zero;
// - 0 * infinity, infinity - infinity, 0 / 0 and infinity / infinity give the
//   "indefinite" NaN; x / 0 gives a signed infinity; a NaN operand is passed
//   on, made quiet (of two, the quiet one, else the larger significand, else
//   the positive one);
// - the store to double rounds the extended value once more, to 53 bits or
//   to the double's subnormal precision, as the unit's store instruction does.
//
// Only canonical encodings occur: the integer bit is set exactly when the
// exponent field is not 0.

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "wide.h"

namespace skarnel {

// std::bit_cast where the standard library has it; emscripten's libc++ does
// not, and there the compiler's own builtin does the same.
template <typename To, typename From>
[[nodiscard, gnu::always_inline]] constexpr To bitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

class ExtendedDivisor;

class Extended {
 public:
  // +0
  constexpr Extended() = default;

  // Exact: every 64-bit integer fits the significand.
  template <std::integral T>
  constexpr explicit Extended(T v) {
    bool negative = false;
    auto magnitude = static_cast<std::uint64_t>(v);
    if constexpr (std::is_signed_v<T>) {
      if (v < 0) {
        negative = true;
        magnitude = 0 - magnitude;
      }
    }
    if (magnitude == 0) return;
    const int lz = std::countl_zero(magnitude);
    sig_ = magnitude << lz;
    se_ = signBit(negative) | static_cast<std::uint16_t>(kBias + 63 - lz);
  }

  // Exact, as loading a double into the unit is; a signalling NaN becomes quiet.
  constexpr explicit Extended(double d) {
    const auto bits = bitCast<std::uint64_t>(d);
    const std::uint16_t sign = signBit((bits >> 63) != 0);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & kDoubleFraction;
    if (biased == 0x7FF) {
      se_ = sign | kMaxExponent;
      sig_ = fraction == 0 ? kIntegerBit : kIntegerBit | kQuietBit | (fraction << 11);
    } else if (biased == 0) {
      se_ = sign;
      if (fraction != 0) {  // subnormal: normal in extended
        const int lz = std::countl_zero(fraction);
        sig_ = fraction << lz;
        se_ |= static_cast<std::uint16_t>(kBias - 1011 - lz);
      }
    } else {
      sig_ = (fraction | (std::uint64_t{1} << 52)) << 11;
      se_ = sign | static_cast<std::uint16_t>(biased - 1023 + kBias);
    }
  }

  // The value with exactly these fields, as the unit holds it in memory:
  // sign and exponent in the top 16 bits, then the significand.
  [[nodiscard]] static constexpr Extended fromBits(std::uint16_t signExponent,
                                                   std::uint64_t significand) {
    Extended x;
    x.se_ = signExponent;
    x.sig_ = significand;
    return x;
  }
  [[nodiscard]] constexpr std::uint16_t signExponent() const { return se_; }
  [[nodiscard]] constexpr std::uint64_t significand() const { return sig_; }

  [[nodiscard]] static constexpr Extended infinity(bool negative) {
    return fromBits(signBit(negative) | kMaxExponent, kIntegerBit);
  }

  [[nodiscard]] constexpr bool isNegative() const { return (se_ & 0x8000U) != 0; }
  [[nodiscard]] constexpr bool isZero() const { return sig_ == 0; }
  [[nodiscard]] constexpr bool isInf() const {
    return exponentField() == kMaxExponent && sig_ == kIntegerBit;
  }
  [[nodiscard]] constexpr bool isNaN() const {
    return exponentField() == kMaxExponent && sig_ != kIntegerBit;
  }

  [[nodiscard]] constexpr Extended abs() const { return fromBits(se_ & 0x7FFFU, sig_); }
  [[nodiscard]] constexpr Extended operator-() const {
    return fromBits(static_cast<std::uint16_t>(se_ ^ 0x8000U), sig_);
  }

  [[gnu::always_inline]] friend constexpr Extended operator+(Extended a, Extended b) {
    if (bothNormal(a, b)) {
      Extended r;
      if (sumNormal(a, b, r)) return r;
    } else if (a.isNaN() || b.isNaN()) {
      return propagateNaN(a, b);
    }
    return sum(a, b);
  }
  [[gnu::always_inline]] friend constexpr Extended operator-(Extended a, Extended b) {
    if (bothNormal(a, b)) {
      Extended r;
      if (sumNormal(a, -b, r)) return r;
    } else if (a.isNaN() || b.isNaN()) {
      return propagateNaN(a, b);
    }
    return sum(a, -b);
  }
  // Both operands normal and the result too: inline, the rest out of line.
  friend constexpr Extended operator*(Extended a, Extended b) {
    if (bothNormal(a, b)) {
      const bool negative = a.isNegative() != b.isNegative();
      const wide::U128 p = wide::mul(a.sig_, b.sig_);  // in [2^126, 2^128)
      // Shifted left by one bit when the product is below 2^127.
      const auto shift = static_cast<int>(1 - (p.hi >> 63));
      const int field = a.exponentField() + b.exponentField() - kBias + 1 - shift;
      const std::uint64_t hi = (p.hi << shift) | ((p.lo >> 63) & static_cast<std::uint64_t>(shift));
      const std::uint64_t lo = p.lo << shift;
      Extended r;
      if (roundNormal(negative, field, hi, lo, r)) return r;
    }
    return product(a, b);
  }
  // A divisor with the reciprocal of its significand (ExtendedDivisor).
  using Divisor = ExtendedDivisor;
  friend constexpr Extended operator/(Extended a, const ExtendedDivisor& divisor);
  friend class ExtendedDivisor;

  [[gnu::always_inline]] friend constexpr Extended operator/(Extended a, Extended b) {
    if (bothNormal(a, b)) {
      const bool negative = a.isNegative() != b.isNegative();
      int field = a.exponentField() - b.exponentField() + kBias;
      const wide::QuotientRemainder qr = divideSignificands(a.sig_, b.sig_, field);
      Extended r;
      if (roundNormal(negative, field, qr.quotient, remainderBits(qr.remainder, b.sig_), r)) return r;
    }
    return quotient(a, b);
  }
  constexpr Extended& operator+=(Extended b) { return *this = *this + b; }
  constexpr Extended& operator-=(Extended b) { return *this = *this - b; }
  constexpr Extended& operator*=(Extended b) { return *this = *this * b; }
  constexpr Extended& operator/=(Extended b) { return *this = *this / b; }

  // Ordered comparisons; -0 equals +0, a NaN equals nothing.
  friend constexpr bool operator==(Extended a, Extended b) {
    if (bothNormal(a, b)) return a.se_ == b.se_ && a.sig_ == b.sig_;
    if (a.isNaN() || b.isNaN()) return false;
    return (a.isZero() && b.isZero()) || (a.se_ == b.se_ && a.sig_ == b.sig_);
  }
  friend constexpr bool operator<(Extended a, Extended b) {
    if (!bothNormal(a, b) && (a.isNaN() || b.isNaN() || (a.isZero() && b.isZero()))) return false;
    if (a.isNegative() != b.isNegative()) return a.isNegative();
    // Canonical encodings order as their magnitudes.
    const bool smaller = a.exponentField() != b.exponentField()
                             ? a.exponentField() < b.exponentField()
                             : a.sig_ < b.sig_;
    const bool equal = a.se_ == b.se_ && a.sig_ == b.sig_;
    return !equal && (smaller != a.isNegative());
  }
  friend constexpr bool operator>(Extended a, Extended b) { return b < a; }
  friend constexpr bool operator<=(Extended a, Extended b) { return a < b || a == b; }
  friend constexpr bool operator>=(Extended a, Extended b) { return b < a || a == b; }

  // The store to double: one rounding to the nearest double, ties to even,
  // subnormal where the value is below the double's normal range; infinity
  // beyond its top.
  [[nodiscard, gnu::always_inline]] constexpr double toDouble() const;

  // Rounded to the nearest integer, ties to even, for 0 <= value < 2^64.
  [[nodiscard]] constexpr std::uint64_t roundToInteger() const;

 private:
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxExponent = 0x7FFF;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
  static constexpr std::uint64_t kDoubleFraction = (std::uint64_t{1} << 52) - 1;

  static constexpr std::uint16_t signBit(bool negative) { return negative ? 0x8000U : 0U; }
  [[nodiscard]] constexpr int exponentField() const { return se_ & 0x7FFF; }

  // Neither operand is 0, denormal, infinite or NaN: the operations take the
  // short way, without the special cases.
  static constexpr bool bothNormal(Extended a, Extended b) {
    return static_cast<unsigned>(a.exponentField()) - 1U < 0x7FFEU &&
           static_cast<unsigned>(b.exponentField()) - 1U < 0x7FFEU;
  }

  // A finite value other than 0 as sig * 2^(exponent - 63), sig with its top
  // bit set (denormals normalised).
  struct Unpacked {
    int exponent;
    std::uint64_t sig;
  };
  [[nodiscard]] constexpr Unpacked unpack() const {
    const int field = exponentField();
    if (field != 0) return {field - kBias, sig_};
    const int lz = std::countl_zero(sig_);
    return {1 - kBias - lz, sig_ << lz};
  }

  // The exact value (hi + lo / 2^64) * 2^(exponent - 63), hi with its top bit
  // set, rounded to the format. lo holds the bits below the significand: its
  // top bit is the half, any other bit set means more than nothing (a shift
  // that drops bits keeps them as a set lowest bit).
  [[nodiscard]] static constexpr Extended round(bool negative, int exponent, std::uint64_t hi,
                                                std::uint64_t lo) {
    int field = exponent + kBias;
    if (field <= 0) {
      // Denormal: shifted to the fixed exponent of the denormals first, so
      // that the rounding happens at their precision.
      const int shift = 1 - field;
      if (shift >= 128) {
        lo = 1;
        hi = 0;
      } else if (shift >= 64) {
        const bool dropped = lo != 0 || (shift > 64 && (hi << (128 - shift)) != 0);
        lo = (shift == 64 ? hi : hi >> (shift - 64)) | (dropped ? 1U : 0U);
        hi = 0;
      } else {
        const bool dropped = (lo << (64 - shift)) != 0;
        lo = (lo >> shift) | (hi << (64 - shift)) | (dropped ? 1U : 0U);
        hi >>= shift;
      }
      field = 0;
    }
    if (lo > kIntegerBit || (lo == kIntegerBit && (hi & 1U) != 0)) {
      ++hi;
      if (hi == 0) {  // carried out of the significand
        hi = kIntegerBit;
        ++field;
      } else if (field == 0 && hi == kIntegerBit) {  // a denormal rounded up to normal
        field = 1;
      }
    }
    if (field >= kMaxExponent) return infinity(negative);
    return fromBits(signBit(negative) | static_cast<std::uint16_t>(field), hi);
  }

  // round() for a result in the normal range, which the fast paths give
  // inline; nothing if the rounded result is not normal.
  [[nodiscard]] static constexpr bool roundNormal(bool negative, int field, std::uint64_t hi,
                                                  std::uint64_t lo, Extended& result) {
    // Without branches on the data: whether to round up is as good as random.
    const bool up = lo > kIntegerBit || (lo == kIntegerBit && (hi & 1U) != 0);
    hi += up ? 1U : 0U;
    if (hi == 0) {  // all ones rounded up
      hi = kIntegerBit;
      ++field;
    }
    if (static_cast<unsigned>(field) - 1U >= 0x7FFEU) return false;
    result = fromBits(signBit(negative) | static_cast<std::uint16_t>(field), hi);
    return true;
  }

  // Two significands with their top bits set: a 64-bit quotient with its top
  // bit set, and the remainder; the exponent drops by one when x < y.
  static constexpr wide::QuotientRemainder divideSignificands(std::uint64_t x, std::uint64_t y,
                                                             int& exponent) {
    const bool atLeast = x >= y;
    exponent -= atLeast ? 0 : 1;
    return wide::div(atLeast ? x >> 1 : x, atLeast ? x << 63 : 0, y);
  }

  // The remainder against half the divisor as the bits below the quotient:
  // below, at or above the half.
  static constexpr std::uint64_t remainderBits(std::uint64_t remainder, std::uint64_t divisor) {
    const std::uint64_t rest = divisor - remainder;
    const std::uint64_t half = remainder > rest    ? 0xC000000000000000U
                               : remainder == rest ? kIntegerBit
                                                   : 0x4000000000000000U;
    return remainder == 0 ? 0 : half;
  }

  // The general cases: any operands, any result.
  [[gnu::noinline]] static constexpr Extended product(Extended a, Extended b) {
    const bool negative = a.isNegative() != b.isNegative();
    if (!bothNormal(a, b)) {
      if (a.isNaN() || b.isNaN()) return propagateNaN(a, b);
      if (a.isInf() || b.isInf()) {
        return a.isZero() || b.isZero() ? indefinite() : infinity(negative);
      }
      if (a.isZero() || b.isZero()) return fromBits(signBit(negative), 0);
    }
    const Unpacked x = a.unpack();
    const Unpacked y = b.unpack();
    wide::U128 p = wide::mul(x.sig, y.sig);  // in [2^126, 2^128)
    int exponent = x.exponent + y.exponent;
    if ((p.hi >> 63) != 0) {
      ++exponent;
    } else {
      p.hi = (p.hi << 1) | (p.lo >> 63);
      p.lo <<= 1;
    }
    return round(negative, exponent, p.hi, p.lo);
  }

  [[gnu::noinline]] static constexpr Extended quotient(Extended a, Extended b) {
    const bool negative = a.isNegative() != b.isNegative();
    if (!bothNormal(a, b)) {
      if (a.isNaN() || b.isNaN()) return propagateNaN(a, b);
      if (a.isInf()) return b.isInf() ? indefinite() : infinity(negative);
      if (b.isInf()) return fromBits(signBit(negative), 0);
      if (b.isZero()) return a.isZero() ? indefinite() : infinity(negative);
      if (a.isZero()) return fromBits(signBit(negative), 0);
    }
    const Unpacked x = a.unpack();
    const Unpacked y = b.unpack();
    int exponent = x.exponent - y.exponent;
    const wide::QuotientRemainder qr = divideSignificands(x.sig, y.sig, exponent);
    return round(negative, exponent, qr.quotient, remainderBits(qr.remainder, y.sig));
  }

  static constexpr Extended indefinite() { return fromBits(0xFFFF, kIntegerBit | kQuietBit); }

  static constexpr Extended propagateNaN(Extended a, Extended b) {
    auto quiet = [](Extended x) { return fromBits(x.se_, x.sig_ | kQuietBit); };
    if (!a.isNaN()) return quiet(b);
    if (!b.isNaN()) return quiet(a);
    const bool aQuiet = (a.sig_ & kQuietBit) != 0;
    const bool bQuiet = (b.sig_ & kQuietBit) != 0;
    if (aQuiet != bQuiet) return aQuiet ? a : b;
    if (a.sig_ != b.sig_) return quiet(b.sig_ > a.sig_ ? b : a);
    return quiet(a.isNegative() ? b : a);  // alike but for the sign: the positive one
  }

  // The sum of two normal numbers less than 64 binades apart, when it is
  // normal: no bit is shifted out, so no sticky bit is needed.
  // Puts the operand larger in magnitude first (canonical encodings order as
  // their magnitudes).
  static constexpr void largerFirst(Extended& a, Extended& b) {
    if (a.exponentField() < b.exponentField() ||
        (a.exponentField() == b.exponentField() && a.sig_ < b.sig_)) {
      std::swap(a, b);
    }
  }

  static constexpr bool sumNormal(Extended a, Extended b, Extended& result) {
    largerFirst(a, b);
    const int distance = a.exponentField() - b.exponentField();
    if (distance >= 64) return false;
    const std::uint64_t yHi = b.sig_ >> distance;
    const std::uint64_t yLo = distance == 0 ? 0 : b.sig_ << (64 - distance);
    int field = a.exponentField();
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    if (a.isNegative() == b.isNegative()) {
      lo = yLo;
      hi = a.sig_ + yHi;
      if (hi < a.sig_) {  // carry: one bit more
        lo = (lo >> 1) | (hi << 63) | (lo & 1U);
        hi = (hi >> 1) | kIntegerBit;
        ++field;
      }
    } else {
      lo = 0 - yLo;
      hi = a.sig_ - yHi - (yLo != 0 ? 1U : 0U);
      if (hi == 0) return false;  // cancelled to 64 bits or fewer
      const int lz = std::countl_zero(hi);
      if (lz != 0) {
        hi = (hi << lz) | (lo >> (64 - lz));
        lo <<= lz;
        field -= lz;
      }
    }
    return roundNormal(a.isNegative(), field, hi, lo, result);
  }

  [[gnu::noinline]] static constexpr Extended sum(Extended a, Extended b) {
    if (!bothNormal(a, b)) {
      if (a.isInf()) return b.isInf() && a.isNegative() != b.isNegative() ? indefinite() : a;
      if (b.isInf()) return b;
      if (a.isZero()) return b.isZero() ? fromBits(a.se_ & b.se_, 0) : b;
      if (b.isZero()) return a;
    }
    largerFirst(a, b);
    const bool negative = a.isNegative();
    const Unpacked x = a.unpack();
    const Unpacked y = b.unpack();
    const int distance = x.exponent - y.exponent;
    // y's significand aligned to x's, as 128 bits.
    std::uint64_t yHi = y.sig;
    std::uint64_t yLo = 0;
    if (distance >= 128) {
      yHi = 0;
      yLo = 1;
    } else if (distance >= 64) {
      const bool dropped = distance > 64 && (y.sig << (128 - distance)) != 0;
      yLo = (distance == 64 ? y.sig : y.sig >> (distance - 64)) | (dropped ? 1U : 0U);
      yHi = 0;
    } else if (distance > 0) {
      yLo = y.sig << (64 - distance);
      yHi = y.sig >> distance;
    }
    int exponent = x.exponent;
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    if (a.isNegative() == b.isNegative()) {
      lo = yLo;
      hi = x.sig + yHi;
      if (hi < x.sig) {  // carry: one bit more
        lo = (lo >> 1) | (hi << 63) | (lo & 1U);
        hi = (hi >> 1) | kIntegerBit;
        ++exponent;
      }
    } else {
      lo = 0 - yLo;
      // cppcheck-suppress knownConditionTrueFalse ; yLo is set above for distances from 1 up
      hi = x.sig - yHi - (yLo != 0 ? 1U : 0U);
      // cppcheck-suppress knownConditionTrueFalse ; lo is 0 only when y was aligned without a shift
      if (hi == 0 && lo == 0) return {};  // exact cancellation: +0
      if (hi == 0) {
        hi = lo;
        lo = 0;
        exponent -= 64;
      }
      const int lz = std::countl_zero(hi);
      if (lz != 0) {
        hi = (hi << lz) | (lo >> (64 - lz));
        lo <<= lz;
        exponent -= lz;
      }
    }
    return round(negative, exponent, hi, lo);
  }

  std::uint64_t sig_ = 0;
  std::uint16_t se_ = 0;
};

constexpr double Extended::toDouble() const {
  const std::uint64_t sign = isNegative() ? std::uint64_t{1} << 63 : 0;
  int biased = exponentField() - kBias + 1023;
  std::uint64_t sig = sig_;
  if (static_cast<unsigned>(biased) - 1U >= 0x7FEU) {  // not plainly a normal double
    if (exponentField() == kMaxExponent) {
      const std::uint64_t fraction =
          isInf() ? 0 : ((sig_ >> 11) & kDoubleFraction) | (std::uint64_t{1} << 51);
      return bitCast<double>(sign | (std::uint64_t{0x7FF} << 52) | fraction);
    }
    if (isZero()) return bitCast<double>(sign);
    const Unpacked x = unpack();
    biased = x.exponent + 1023;
    sig = x.sig;
    if (biased < 1) {
      // Subnormal: the significand shifted to the fixed exponent 2^-1074; a
      // carry into bit 52 makes the smallest normal double by itself.
      const int shift = 12 - biased;
      std::uint64_t m = 0;
      std::uint64_t rest = 0;  // the dropped bits, the half at the top
      if (shift < 64) {
        m = sig >> shift;
        rest = sig << (64 - shift);
      } else if (shift == 64) {
        rest = sig;
      } else {
        rest = 1;  // below half of the smallest subnormal
      }
      if (rest > kIntegerBit || (rest == kIntegerBit && (m & 1U) != 0)) ++m;
      return bitCast<double>(sign | m);
    }
  }
  std::uint64_t m = sig >> 11;
  const std::uint64_t rest = sig & 0x7FF;
  m += rest > 0x400 || (rest == 0x400 && (m & 1U) != 0) ? 1U : 0U;
  if (m == std::uint64_t{1} << 53) {
    m >>= 1;
    ++biased;
  }
  if (biased >= 0x7FF) return bitCast<double>(sign | (std::uint64_t{0x7FF} << 52));
  return bitCast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) |
                               (m & kDoubleFraction));
}

constexpr std::uint64_t Extended::roundToInteger() const {
  if (isZero()) return 0;
  const Unpacked x = unpack();
  if (x.exponent >= 63) return x.sig;
  if (x.exponent < -1) return 0;
  const int shift = 63 - x.exponent;  // 1 .. 64
  const std::uint64_t q = shift == 64 ? 0 : x.sig >> shift;
  const std::uint64_t rest = shift == 64 ? x.sig : x.sig << (64 - shift);
  return rest > kIntegerBit || (rest == kIntegerBit && (q & 1U) != 0) ? q + 1 : q;
}

// A divisor used again and again (a power of ten) with the reciprocal of its
// significand: the division becomes a multiplication, the quotient stays the
// same to the bit.
class ExtendedDivisor {
 public:
  constexpr ExtendedDivisor() = default;
  constexpr explicit ExtendedDivisor(Extended d)
      : value_(d), reciprocal_((d.sig_ & Extended::kIntegerBit) != 0 ? wide::reciprocal(d.sig_) : 0) {}
  [[nodiscard]] constexpr Extended value() const { return value_; }

 private:
  friend constexpr Extended operator/(Extended a, const ExtendedDivisor& divisor);
  Extended value_;
  std::uint64_t reciprocal_ = 0;
};

constexpr Extended operator/(Extended a, const ExtendedDivisor& divisor) {
  const Extended b = divisor.value_;
  if (Extended::bothNormal(a, b)) {
    const bool negative = a.isNegative() != b.isNegative();
    int field = a.exponentField() - b.exponentField() + Extended::kBias;
    const bool atLeast = a.sig_ >= b.sig_;
    field -= atLeast ? 0 : 1;
    const wide::QuotientRemainder qr = wide::divPreinverted(
        atLeast ? a.sig_ >> 1 : a.sig_, atLeast ? a.sig_ << 63 : 0, b.sig_, divisor.reciprocal_);
    Extended r;
    if (Extended::roundNormal(negative, field, qr.quotient,
                              Extended::remainderBits(qr.remainder, b.sig_), r)) {
      return r;
    }
  }
  return Extended::quotient(a, b);
}

}  // namespace skarnel
