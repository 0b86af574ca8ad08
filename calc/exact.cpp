// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "convert.h"

namespace skarnel::exact {
namespace {

using Limbs = std::vector<std::uint32_t>;

void trim(Limbs& v) {
  while (!v.empty() && v.back() == 0) v.pop_back();
}

Limbs fromU64(std::uint64_t x) {
  Limbs v;
  while (x != 0) {
    v.push_back(static_cast<std::uint32_t>(x));
    x >>= 32;
  }
  return v;
}

int bitLength(const Limbs& v) {
  if (v.empty()) return 0;
  return static_cast<int>(32 * (v.size() - 1)) + 32 - std::countl_zero(v.back());
}

int compare(const Limbs& a, const Limbs& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Limbs add(const Limbs& a, const Limbs& b) {
  Limbs r(std::max(a.size(), b.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const std::uint64_t s = carry + (i < a.size() ? a[i] : 0U) + (i < b.size() ? b[i] : 0U);
    r[i] = static_cast<std::uint32_t>(s);
    carry = s >> 32;
  }
  trim(r);
  return r;
}

// a - b for a >= b.
Limbs subtract(const Limbs& a, const Limbs& b) {
  Limbs r(a.size(), 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t d = static_cast<std::int64_t>(a[i]) - (i < b.size() ? b[i] : 0U) - borrow;
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += std::int64_t{1} << 32;
    r[i] = static_cast<std::uint32_t>(d);
  }
  trim(r);
  return r;
}

Limbs multiply(const Limbs& a, const Limbs& b) {
  if (a.empty() || b.empty()) return {};
  Limbs r(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      const std::uint64_t t = static_cast<std::uint64_t>(a[i]) * b[j] + r[i + j] + carry;
      r[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    r[i + b.size()] = static_cast<std::uint32_t>(carry);
  }
  trim(r);
  return r;
}

Limbs shiftLeft(const Limbs& v, int bits) {
  if (v.empty() || bits == 0) return v;
  const auto whole = static_cast<std::size_t>(bits / 32);
  const int part = bits % 32;
  Limbs r(v.size() + whole + 1, 0);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::uint64_t shifted = static_cast<std::uint64_t>(v[i]) << part;
    r[i + whole] |= static_cast<std::uint32_t>(shifted);
    r[i + whole + 1] |= static_cast<std::uint32_t>(shifted >> 32);
  }
  trim(r);
  return r;
}

}  // namespace

Dyadic::Dyadic(double value) {
  if (value == 0 || !std::isfinite(value)) return;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  negative_ = (bits >> 63) != 0;
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) significand |= std::uint64_t{1} << 52;
  exponent_ = (biased == 0 ? 1 : biased) - 1075;
  limbs_ = fromU64(significand);
}

Dyadic::Dyadic(std::int64_t value)
    : limbs_(fromU64(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value))),
      negative_(value < 0) {}

Dyadic operator*(const Dyadic& a, const Dyadic& b) {
  Dyadic r;
  r.limbs_ = multiply(a.limbs_, b.limbs_);
  if (r.limbs_.empty()) return r;
  r.exponent_ = a.exponent_ + b.exponent_;
  r.negative_ = a.negative_ != b.negative_;
  return r;
}

Dyadic operator+(const Dyadic& a, const Dyadic& b) {
  if (a.limbs_.empty()) return b;
  if (b.limbs_.empty()) return a;
  // Both on the lower exponent, so that the sum is of whole numbers.
  const int low = std::min(a.exponent_, b.exponent_);
  const Limbs x = shiftLeft(a.limbs_, a.exponent_ - low);
  const Limbs y = shiftLeft(b.limbs_, b.exponent_ - low);
  Dyadic r;
  r.exponent_ = low;
  if (a.negative_ == b.negative_) {
    r.limbs_ = add(x, y);
    r.negative_ = a.negative_;
  } else if (compare(x, y) >= 0) {
    r.limbs_ = subtract(x, y);
    r.negative_ = a.negative_;
  } else {
    r.limbs_ = subtract(y, x);
    r.negative_ = b.negative_;
  }
  if (r.limbs_.empty()) r = Dyadic();
  return r;
}

Dyadic operator-(const Dyadic& a, const Dyadic& b) {
  Dyadic negated = b;
  negated.negative_ = !b.negative_;
  return a + negated;
}

int Dyadic::sign() const {
  if (limbs_.empty()) return 0;
  return negative_ ? -1 : 1;
}

double quotient(const Dyadic& numerator, const Dyadic& denominator) {
  if (numerator.limbs_.empty()) return 0;
  const bool negative = numerator.negative_ != denominator.negative_;
  // Scale so that the whole quotient has 55 or 56 bits: two below the 53
  // a double keeps, and whether anything is left over.
  Limbs a = numerator.limbs_;
  Limbs b = denominator.limbs_;
  const int k = 55 + bitLength(b) - bitLength(a);
  if (k > 0) {
    a = shiftLeft(a, k);
  } else {
    b = shiftLeft(b, -k);
  }
  std::uint64_t q = 0;
  for (int i = bitLength(a) - bitLength(b); i >= 0; --i) {
    const Limbs part = shiftLeft(b, i);
    if (compare(a, part) >= 0) {
      a = subtract(a, part);
      q |= std::uint64_t{1} << i;
    }
  }
  const bool sticky = !a.empty();
  // 55 or 56: the scaled quotient lies in [2^54, 2^56).
  const int bits = static_cast<int>(std::bit_width(q));
  // The value lies in [2^top, 2^(top + 1)).
  const int top = bits - 1 + numerator.exponent_ - denominator.exponent_ - k;
  if (top > 1023) throwOverflow();
  // A subnormal keeps fewer bits.
  const int precision = top >= -1022 ? 53 : top + 1075;
  // At least the two bits below the kept ones are dropped (bits >= 55).
  const int drop = std::max(bits - precision, 2);
  if (drop > 63) return negative ? -0.0 : 0.0;
  std::uint64_t kept = q >> drop;
  const std::uint64_t rest = q & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  if (rest > half || (rest == half && (sticky || (kept & 1U) != 0))) ++kept;
  const double magnitude = std::ldexp(static_cast<double>(kept), top - precision + 1);
  if (std::isinf(magnitude)) throwOverflow();
  return negative ? -magnitude : magnitude;
}

}  // namespace skarnel::exact
