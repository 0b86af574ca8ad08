// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Extended against the x87 unit, bit for bit, over millions of operands:
// random encodings, values next to powers of two and ten, halfway cases of
// every rounding, the edges of the extended and the double range, denormals,
// zeros of both signs, infinities and NaN.
//
// SKARNEL_X87_PAIRS sets the number of operand pairs (default 4 million).
// Each run draws a new seed; it is printed, also with any failure, and
// SKARNEL_TEST_SEED=<seed> replays that run.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "extended.h"
#include "wide.h"
#include "x87_reference.h"

namespace skarnel::x87 {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr int kBias = 16383;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtoull(v, nullptr, 0) : fallback;
}

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {
    // Powers of ten across the whole range, correctly rounded by the C
    // library's reader.
    for (int n = -4950; n <= 4932; ++n) {
      const std::string text = "1e" + std::to_string(n);
      pow10_.push_back(fromLongDouble(std::strtold(text.c_str(), nullptr)));
    }
  }

  // Any of the kinds below.
  Extended any() {
    switch (below(9)) {
      case 0: return randomEncoding();
      case 1: return nearPowerOfTwo();
      case 2: return nearPowerOfTen();
      case 3: return edgeOfExtended();
      case 4: return edgeOfDouble();
      case 5: return special();
      case 6: return shortSignificand();
      case 7: return withTie(midExponent());
      default: return withTie(fullExponent());
    }
  }

  // An operand that meets a in an interesting way: cancellation, the
  // addition's halfway cases, equality, the same value negated.
  Extended relatedTo(Extended a) {
    const std::uint16_t se = a.signExponent();
    const int field = se & 0x7FFF;
    switch (below(6)) {
      case 0: return a;
      case 1: return -a;
      case 2: {  // a few units away: cancellation in a - b
        const std::uint64_t sig = a.significand() + static_cast<std::uint64_t>(below(9)) - 4;
        return canonical(se ^ static_cast<std::uint16_t>(below(2) << 15), sig);
      }
      case 3: {  // 63 to 66 binades below: the addition's halfway and sticky cases
        const int f = field - 62 - below(5);
        if (f < 1) return a;
        const std::uint64_t sig = below(2) != 0 ? kIntegerBit : kIntegerBit | (rng_() & 0xFF);
        return canonical(static_cast<std::uint16_t>((se & 0x8000) | f), sig);
      }
      case 4: {  // one binade apart, alike or opposite in sign
        const int f = field + below(3) - 1;
        if (f < 0 || f > 0x7FFE) return a;
        return canonical(static_cast<std::uint16_t>((rng_() & 0x8000) | f), rng_());
      }
      default: return any();
    }
  }

  Extended randomEncoding() {
    return canonical(static_cast<std::uint16_t>(rng_()), rng_());
  }

  // Exponents: around 1 (the calculation's values), or anywhere.
  std::uint16_t midExponent() {
    return static_cast<std::uint16_t>((rng_() & 0x8000) | (kBias - 80 + below(160)));
  }
  std::uint16_t fullExponent() { return static_cast<std::uint16_t>(rng_() & 0xFFFF); }

  Extended nearPowerOfTwo() {
    const std::uint16_t se = below(2) != 0 ? midExponent() : fullExponent();
    const auto delta = static_cast<std::uint64_t>(below(5));
    return canonical(se, below(2) != 0 ? kIntegerBit + delta : ~std::uint64_t{0} - delta);
  }

  Extended nearPowerOfTen() {
    const Extended p = pow10_[static_cast<std::size_t>(below(static_cast<int>(pow10_.size())))];
    const std::uint64_t sig = p.significand() + static_cast<std::uint64_t>(below(5)) - 2;
    return canonical(static_cast<std::uint16_t>(p.signExponent() | (rng_() & 0x8000)),
                     p.isZero() ? 0 : sig);
  }

  // Denormals, the smallest normals, the largest finite values.
  Extended edgeOfExtended() {
    static constexpr std::array<int, 6> kFields{0, 0, 1, 2, 0x7FFD, 0x7FFE};
    const int field = kFields[static_cast<std::size_t>(below(kFields.size()))];
    std::uint64_t sig = rng_();
    if (field == 0 && below(2) != 0) sig >>= below(64);  // tiny denormals
    if (field == 0x7FFE && below(2) != 0) sig = ~std::uint64_t{0} - static_cast<std::uint64_t>(below(3));
    return canonical(static_cast<std::uint16_t>((rng_() & 0x8000) | field), sig);
  }

  // Around the double's largest values, its smallest normals and its
  // subnormals, with the ties of the store.
  Extended edgeOfDouble() {
    const int e = below(2) != 0 ? 1000 + below(30) : -1080 + below(70);
    return withTie(static_cast<std::uint16_t>((rng_() & 0x8000) | (kBias + e)));
  }

  // A random significand whose low bits below some position are exactly
  // half, just below or just above half: the ties of every rounding.
  Extended withTie(std::uint16_t se) {
    const int t = 1 + below(64);
    std::uint64_t sig = t == 64 ? 0 : rng_() << t;
    const std::uint64_t half = std::uint64_t{1} << (t - 1);
    sig |= half;
    if (below(3) == 0) sig += below(2) != 0 ? 1 : ~std::uint64_t{0};  // one either side
    return canonical(se, sig);
  }

  // Odd integers of up to 40 bits at the top of the significand: their
  // products and sums round at ties.
  Extended shortSignificand() {
    const int bits = 1 + below(40);
    const std::uint64_t odd = (rng_() >> (64 - bits)) | 1U;
    return canonical(below(2) != 0 ? midExponent() : fullExponent(), odd << (64 - bits));
  }

  Extended special() {
    static constexpr std::array<std::array<std::uint64_t, 2>, 14> kSpecial{{
        {0x0000, 0},
        {0x8000, 0},
        {0x7FFF, kIntegerBit},                              // infinity
        {0xFFFF, kIntegerBit},                              // -infinity
        {0xFFFF, 0xC000000000000000},                       // indefinite
        {0x7FFF, 0xC000000000000001},                       // quiet NaN
        {0x7FFF, 0x8000000000000001},                       // signalling NaN
        {0xFFFF, 0xA5A5A5A5A5A5A5A5},                       // signalling, payload
        {0x0000, 1},                                        // smallest denormal
        {0x0000, kIntegerBit - 1},                          // largest denormal
        {0x0001, kIntegerBit},                              // smallest normal
        {0x7FFE, ~std::uint64_t{0}},                        // largest finite
        {kBias, kIntegerBit},                               // 1
        {kBias + 0x8000, kIntegerBit},                      // -1
    }};
    const auto& s = kSpecial[static_cast<std::size_t>(below(kSpecial.size()))];
    if (s[0] == 0x7FFF && s[1] != kIntegerBit && below(2) != 0) {
      return canonical(static_cast<std::uint16_t>(s[0] | (rng_() & 0x8000)), rng_() | 1U);
    }
    return canonical(static_cast<std::uint16_t>(s[0]), s[1]);
  }

  double anyDouble() {
    switch (below(4)) {
      case 0: return std::bit_cast<double>(rng_());
      case 1: return std::bit_cast<double>(rng_() >> (12 + below(52)));  // subnormals
      case 2: return std::bit_cast<double>((rng_() & 0x800FFFFFFFFFFFFF) | 0x7FF0000000000000);
      default: return std::bit_cast<double>(rng_() & 0x801FFFFFFFFFFFFF);  // near the smallest
    }
  }

  std::uint64_t anyInteger() { return rng_() >> below(64); }

  int below(std::size_t n) { return static_cast<int>(rng_() % n); }

 private:
  std::mt19937_64 rng_;
  std::vector<Extended> pow10_;
};

struct Counts {
  std::uint64_t pairs = 0;
  std::uint64_t stores = 0;
  std::uint64_t loads = 0;
};

TEST(X87Oracle, UnitRoundsToNearestAt64Bits) {
  // Precision control 64 bits, round to nearest: the unit's setting the
  // comparisons below rely on.
  std::uint16_t cw = 0;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  EXPECT_EQ(cw & 0x0F00U, 0x0300U) << std::hex << cw;
}

TEST(X87Oracle, EveryOperationBitForBit) {
  const std::uint64_t seed = fromEnvironment("SKARNEL_TEST_SEED", std::random_device{}());
  const std::uint64_t pairs = fromEnvironment("SKARNEL_X87_PAIRS", 4'000'000);
  std::printf("x87 oracle: seed %llu (SKARNEL_TEST_SEED), %llu pairs (SKARNEL_X87_PAIRS), %s\n",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(pairs),
              wide::kNative ? "128-bit integer type" : "32-bit halves");
  std::fflush(stdout);
  SCOPED_TRACE(testing::Message() << "replay with SKARNEL_TEST_SEED=" << seed);
  Operands gen(seed);
  Counts n;
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t i = 0; i < pairs; ++i) {
    const Extended a = gen.any();
    const Extended b = gen.below(3) == 0 ? gen.relatedTo(a) : gen.any();
    if (auto diff = compareBinary(a, b)) FAIL() << *diff;
    ++n.pairs;
    for (Extended s : {a, a * b, a / b, a + b}) {
      if (auto diff = compareStore(s)) FAIL() << *diff;
      ++n.stores;
    }
    if (auto diff = compareLoads(gen.anyDouble(), gen.anyInteger())) {
      FAIL() << *diff;
    }
    ++n.loads;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "x87 oracle: %llu operand pairs through + - * / (also by a prepared divisor) and 6 comparisons, %llu stores to "
      "double and integer, %llu loads of doubles and integers; all identical (%.1f s)\n",
      static_cast<unsigned long long>(n.pairs), static_cast<unsigned long long>(n.stores),
      static_cast<unsigned long long>(n.loads), seconds);
}

// Every pair of the special and edge values with each other: few enough to
// take them all.
TEST(X87Oracle, EdgeValuesAllPairs) {
  std::vector<Extended> edges;
  for (std::uint64_t sig : {std::uint64_t{0}, std::uint64_t{1}, kIntegerBit - 1, kIntegerBit,
                            kIntegerBit + 1, 0xC000000000000000, ~std::uint64_t{0}}) {
    for (int field : {0, 1, 2, 62, 63, 64, 65, kBias - 1, kBias, kBias + 1, 0x7FFD, 0x7FFE, 0x7FFF}) {
      for (int sign : {0, 0x8000}) {
        const Extended x = canonical(static_cast<std::uint16_t>(sign | field), sig);
        if (field != 0 && field != 0x7FFF && sig == 0) continue;  // not an encoding Extended makes
        edges.push_back(x);
      }
    }
  }
  for (double d : {0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp1023, 1.0, 0.1, -0.0}) {
    edges.emplace_back(d);
  }
  std::uint64_t pairs = 0;
  for (Extended a : edges) {
    for (Extended b : edges) {
      if (auto diff = compareBinary(a, b)) FAIL() << *diff;
      ++pairs;
    }
    if (auto diff = compareStore(a)) FAIL() << *diff;
  }
  std::printf("x87 oracle: %llu pairs of %zu edge values\n", static_cast<unsigned long long>(pairs),
              edges.size());
}

// The 32-bit-halves multiply and divide, and the division by a reciprocal,
// give what the 128-bit type gives.
TEST(WideArithmetic, HalvesMatchTheWideType) {
  std::mt19937_64 rng(12345);
  const std::uint64_t edges[] = {0, 1, 2, 0xFFFFFFFF, 0x100000000, 0x8000000000000000,
                                 0x7FFFFFFFFFFFFFFF, ~std::uint64_t{0}, 0xFFFFFFFF00000000};
  auto check = [](std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    __extension__ typedef unsigned __int128 U;  // NOLINT(modernize-use-using)
    const wide::U128 p = wide::mulPortable(a, b);
    const U exact = static_cast<U>(a) * b;
    ASSERT_EQ(p.hi, static_cast<std::uint64_t>(exact >> 64)) << a << " * " << b;
    ASSERT_EQ(p.lo, static_cast<std::uint64_t>(exact)) << a << " * " << b;
    if (c == 0) return;
    const std::uint64_t hi = a % c;  // the quotient must fit 64 bits
    const U n = (static_cast<U>(hi) << 64) | b;
    const wide::QuotientRemainder qr = wide::divPortable(hi, b, c);
    ASSERT_EQ(qr.quotient, static_cast<std::uint64_t>(n / c)) << hi << ":" << b << " / " << c;
    ASSERT_EQ(qr.remainder, static_cast<std::uint64_t>(n % c)) << hi << ":" << b << " / " << c;
    // By the reciprocal, for a divisor with its top bit set.
    const std::uint64_t d = c | (std::uint64_t{1} << 63);
    const std::uint64_t top = a % d;
    const U m = (static_cast<U>(top) << 64) | b;
    const wide::QuotientRemainder pre = wide::divPreinverted(top, b, d, wide::reciprocal(d));
    ASSERT_EQ(pre.quotient, static_cast<std::uint64_t>(m / d)) << top << ":" << b << " / " << d;
    ASSERT_EQ(pre.remainder, static_cast<std::uint64_t>(m % d)) << top << ":" << b << " / " << d;
  };
  for (std::uint64_t a : edges) {
    for (std::uint64_t b : edges) {
      for (std::uint64_t c : edges) check(a, b, c);
    }
  }
  for (int i = 0; i < 2'000'000; ++i) {
    const std::uint64_t a = rng() >> (rng() % 64);
    const std::uint64_t b = rng() >> (rng() % 64);
    const std::uint64_t c = rng() >> (rng() % 64);
    check(a, b, c);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace skarnel::x87
