// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 64 x 64 -> 128-bit multiplication and 128 / 64-bit division, the two steps
// of the extended arithmetic that need more than a 64-bit word.
//
// Where the compiler has a 128-bit integer type, it does the work (one
// multiply instruction, or the library's division); elsewhere, or when
// SKARNEL_PORTABLE_WIDE is defined, 32-bit halves do. Both versions are
// always compiled, so that the tests compare them on every build.

#include <bit>
#include <cstdint>
#include <type_traits>

namespace skarnel::wide {

struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

struct QuotientRemainder {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
};

// a * b from four 32 x 32 -> 64-bit products.
[[nodiscard]] constexpr U128 mulPortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLo = a & 0xFFFFFFFFU;
  const std::uint64_t aHi = a >> 32;
  const std::uint64_t bLo = b & 0xFFFFFFFFU;
  const std::uint64_t bHi = b >> 32;
  const std::uint64_t ll = aLo * bLo;
  const std::uint64_t lh = aLo * bHi;
  const std::uint64_t hl = aHi * bLo;
  const std::uint64_t hh = aHi * bHi;
  // The middle column: at most three 32-bit quantities, no overflow.
  const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFU) + (hl & 0xFFFFFFFFU);
  return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xFFFFFFFFU)};
}

// (hi * 2^64 + lo) / d for hi < d (the quotient fits 64 bits): schoolbook
// division in base 2^32 with the divisor normalised, two quotient digits,
// each estimated from the top words and corrected at most twice.
[[nodiscard]] constexpr QuotientRemainder divPortable(std::uint64_t hi, std::uint64_t lo,
                                                      std::uint64_t d) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const int shift = std::countl_zero(d);
  d <<= shift;
  // shift < 64 as d != 0; the bits of lo moved into hi cannot overflow, hi < d.
  const std::uint64_t un64 = shift == 0 ? hi : (hi << shift) | (lo >> (64 - shift));
  const std::uint64_t un10 = lo << shift;
  const std::uint64_t dHi = d >> 32;
  const std::uint64_t dLo = d & 0xFFFFFFFFU;
  const std::uint64_t un1 = un10 >> 32;
  const std::uint64_t un0 = un10 & 0xFFFFFFFFU;

  std::uint64_t q1 = un64 / dHi;
  std::uint64_t rhat = un64 - q1 * dHi;
  while (q1 >= kBase || q1 * dLo > ((rhat << 32) | un1)) {
    --q1;
    rhat += dHi;
    if (rhat >= kBase) break;
  }
  const std::uint64_t un21 = ((un64 << 32) | un1) - q1 * d;

  std::uint64_t q0 = un21 / dHi;
  rhat = un21 - q0 * dHi;
  while (q0 >= kBase || q0 * dLo > ((rhat << 32) | un0)) {
    --q0;
    rhat += dHi;
    if (rhat >= kBase) break;
  }
  const std::uint64_t r = ((un21 << 32) | un0) - q0 * d;
  return {(q1 << 32) | q0, r >> shift};
}

#if defined(__SIZEOF_INT128__) && !defined(SKARNEL_PORTABLE_WIDE)
__extension__ typedef unsigned __int128 Native128;  // NOLINT(modernize-use-using)

[[nodiscard]] constexpr U128 mul(std::uint64_t a, std::uint64_t b) {
  const Native128 p = static_cast<Native128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

[[nodiscard]] constexpr QuotientRemainder div(std::uint64_t hi, std::uint64_t lo,
                                              std::uint64_t d) {
#if defined(__x86_64__) && defined(__GNUC__)
  // The processor divides 128 by 64 bits in one instruction when the
  // quotient fits, which hi < d guarantees; the compiler only knows the
  // general 128 / 128 case and calls its library for it.
  if (!std::is_constant_evaluated()) {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    __asm__("divq %[d]" : "=a"(quotient), "=d"(remainder) : [d] "rm"(d), "a"(lo), "d"(hi));
    return {quotient, remainder};
  }
#endif
  const Native128 n = (static_cast<Native128>(hi) << 64) | lo;
  return {static_cast<std::uint64_t>(n / d), static_cast<std::uint64_t>(n % d)};
}
inline constexpr bool kNative = true;
#else
[[nodiscard]] constexpr U128 mul(std::uint64_t a, std::uint64_t b) { return mulPortable(a, b); }
[[nodiscard]] constexpr QuotientRemainder div(std::uint64_t hi, std::uint64_t lo,
                                              std::uint64_t d) {
  return divPortable(hi, lo, d);
}
inline constexpr bool kNative = false;
#endif

// For a divisor d with its top bit set: floor((2^128 - 1) / d) - 2^64, with
// which divPreinverted divides by d without a division.
[[nodiscard]] constexpr std::uint64_t reciprocal(std::uint64_t d) {
  return div(~d, ~std::uint64_t{0}, d).quotient;
}

// (hi * 2^64 + lo) / d for hi < d and d with its top bit set, v its
// reciprocal: one multiplication and at most two corrections (Moeller and
// Granlund, "Improved division by invariant integers", 2011, algorithm 4).
// Exactly div's quotient and remainder.
[[nodiscard]] constexpr QuotientRemainder divPreinverted(std::uint64_t hi, std::uint64_t lo,
                                                         std::uint64_t d, std::uint64_t v) {
  const U128 p = mul(v, hi);
  const std::uint64_t q0 = p.lo + lo;
  std::uint64_t q1 = p.hi + hi + 1 + (q0 < p.lo ? 1U : 0U);
  std::uint64_t r = lo - q1 * d;
  // Taken about half the time: a mask, not a branch.
  const std::uint64_t mask = 0 - static_cast<std::uint64_t>(r > q0);
  q1 += mask;
  r += mask & d;
  if (r >= d) {  // rare
    ++q1;
    r -= d;
  }
  return {q1, r};
}

}  // namespace skarnel::wide
