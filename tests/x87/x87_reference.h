// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The x87 unit as the reference for Extended: every operation of the type
// done once by Extended and once by the hardware's long double, compared bit
// for bit. Used by the differential test and the fuzz target; x86 only.

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "extended.h"

#if !(defined(__x86_64__) || defined(__i386__)) || LDBL_MANT_DIG != 64
// cppcheck-suppress preprocessorErrorDirective ; it also reads the file as for other processors
#error "The x87 reference needs long double in the x87 80-bit format."
#endif

namespace skarnel::x87 {

inline long double toLongDouble(Extended x) {
  long double r = 0;  // the padding beyond the 10 bytes is zero
  const std::uint64_t sig = x.significand();
  const std::uint16_t se = x.signExponent();
  std::memcpy(&r, &sig, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&r) + 8, &se, 2);
  return r;
}

inline Extended fromLongDouble(long double v) {
  std::uint64_t sig = 0;
  std::uint16_t se = 0;
  std::memcpy(&sig, &v, 8);
  std::memcpy(&se, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
  return Extended::fromBits(se, sig);
}

// The operand the fields describe, made canonical: the integer bit set
// exactly where the exponent field is not 0 (the unit refuses the other
// encodings as invalid operands; Extended never makes them).
inline Extended canonical(std::uint16_t signExponent, std::uint64_t significand) {
  constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  if ((signExponent & 0x7FFF) == 0) {
    significand &= ~kIntegerBit;
  } else {
    significand |= kIntegerBit;
  }
  return Extended::fromBits(signExponent, significand);
}

inline std::string describe(Extended x) {
  std::array<char, 96> buf{};
  std::snprintf(buf.data(), buf.size(), "[%04X %016llX] %.21Lg", static_cast<unsigned>(x.signExponent()),
                static_cast<unsigned long long>(x.significand()), toLongDouble(x));
  return buf.data();
}

inline std::string describe(double d) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, 8);
  std::array<char, 64> buf{};
  std::snprintf(buf.data(), buf.size(), "[%016llX] %.17g", static_cast<unsigned long long>(bits), d);
  return buf.data();
}

inline bool same(Extended a, Extended b) {
  return a.signExponent() == b.signExponent() && a.significand() == b.significand();
}

inline bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The operations are kept out of line and apart, so that the compiler cannot
// fold or fuse the hardware's arithmetic.
[[gnu::noinline]] inline long double hwAdd(long double a, long double b) { return a + b; }
[[gnu::noinline]] inline long double hwSub(long double a, long double b) { return a - b; }
[[gnu::noinline]] inline long double hwMul(long double a, long double b) { return a * b; }
[[gnu::noinline]] inline long double hwDiv(long double a, long double b) { return a / b; }

// Every binary operation and comparison on (a, b); the first difference, or
// nothing.
inline std::optional<std::string> compareBinary(Extended a, Extended b) {
  const long double x = toLongDouble(a);
  const long double y = toLongDouble(b);
  struct Result {
    const char* name;
    Extended ours;
    long double hardware;
  };
  const long double quotient = hwDiv(x, y);
  const std::array<Result, 5> results{{
      {"+", a + b, hwAdd(x, y)},
      {"-", a - b, hwSub(x, y)},
      {"*", a * b, hwMul(x, y)},
      {"/", a / b, quotient},
      {"/ (by its reciprocal)", a / Extended::Divisor(b), quotient},
  }};
  for (const auto& r : results) {
    if (!same(r.ours, fromLongDouble(r.hardware))) {
      return describe(a) + " " + r.name + " " + describe(b) + " = " + describe(r.ours) +
             ", x87 " + describe(fromLongDouble(r.hardware));
    }
  }
  struct Comparison {
    const char* name;
    bool ours;
    bool hardware;
  };
  const std::array<Comparison, 6> comparisons{{
      {"<", a < b, x < y},   {"<=", a <= b, x <= y}, {">", a > b, x > y},
      {">=", a >= b, x >= y}, {"==", a == b, x == y}, {"!=", a != b, x != y},
  }};
  for (const auto& c : comparisons) {
    if (c.ours != c.hardware) {
      return describe(a) + " " + c.name + " " + describe(b) + " is " + (c.ours ? "true" : "false") +
             ", x87 " + (c.hardware ? "true" : "false");
    }
  }
  return std::nullopt;
}

// The store of a to double, and for 0 <= a < 2^64 the rounding to an integer.
inline std::optional<std::string> compareStore(Extended a) {
  const long double x = toLongDouble(a);
  const double ours = a.toDouble();
  const auto hardware = static_cast<double>(x);
  if (!sameBits(ours, hardware)) {
    return "store of " + describe(a) + " = " + describe(ours) + ", x87 " + describe(hardware);
  }
  if (x >= 0 && x < 0x1p64L) {
    const auto integer = static_cast<std::uint64_t>(std::rint(x));
    if (a.roundToInteger() != integer) {
      return "integer of " + describe(a) + " = " + std::to_string(a.roundToInteger()) + ", x87 " +
             std::to_string(integer);
    }
  }
  return std::nullopt;
}

// The loads of a double and of 64-bit integers.
inline std::optional<std::string> compareLoads(double d, std::uint64_t u) {
  if (!same(Extended(d), fromLongDouble(static_cast<long double>(d)))) {
    return "load of " + describe(d) + " = " + describe(Extended(d)) + ", x87 " +
           describe(fromLongDouble(static_cast<long double>(d)));
  }
  if (!same(Extended(u), fromLongDouble(static_cast<long double>(u)))) {
    return "load of " + std::to_string(u) + " = " + describe(Extended(u));
  }
  const auto s = static_cast<std::int64_t>(u);
  if (!same(Extended(s), fromLongDouble(static_cast<long double>(s)))) {
    return "load of " + std::to_string(s) + " = " + describe(Extended(s));
  }
  return std::nullopt;
}

}  // namespace skarnel::x87
