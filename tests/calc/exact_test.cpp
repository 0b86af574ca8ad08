// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Exact sums, products and quotients of doubles, rounded once. The machine's
// own division, multiplication and addition of two doubles are rounded
// correctly by IEEE 754, so on single operations they are an independent
// oracle over every range: normal, subnormal, ties.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>

#include "errors.h"
#include "exact.h"

namespace skarnel::exact {
namespace {

// A double of random sign, significand and exponent (within |exponent| <= span),
// sometimes subnormal, sometimes a short integer.
double randomDouble(std::mt19937_64& rng, int span) {
  switch (rng() % 8) {
    case 0: return static_cast<double>(static_cast<std::int64_t>(rng() % 2001) - 1000);
    case 1: return std::bit_cast<double>(rng() & ((std::uint64_t{1} << 52) - 1));  // subnormal
    default: {
      const int exponent = static_cast<int>(rng() % static_cast<std::uint64_t>(2 * span + 1)) - span;
      const double x = std::ldexp(static_cast<double>(rng() >> 11) / 9007199254740992.0 + 1, exponent);
      return (rng() & 1U) != 0 ? -x : x;
    }
  }
}

TEST(Exact, OneOperationRoundsAsTheMachinesOwn) {
  std::mt19937_64 rng(20261218);
  const Dyadic one(std::int64_t{1});
  int compared = 0;
  for (int i = 0; i < 50000; ++i) {
    const double a = randomDouble(rng, i % 2 == 0 ? 60 : 1000);
    const double b = randomDouble(rng, i % 2 == 0 ? 60 : 1000);
    const Dyadic x(a);
    const Dyadic y(b);
    for (const auto& [exact, machine] : {std::pair{x * y, a * b}, std::pair{x + y, a + b}, std::pair{x - y, a - b}}) {
      if (std::isinf(machine)) {
        EXPECT_THROW((void)quotient(exact, one), OverflowError) << a << ' ' << b;
      } else {
        ASSERT_EQ(quotient(exact, one), machine) << std::hexfloat << a << ' ' << b;
      }
    }
    if (b != 0) {
      const double machine = a / b;
      if (std::isinf(machine)) {
        EXPECT_THROW((void)quotient(x, y), OverflowError) << std::hexfloat << a << ' ' << b;
      } else {
        ASSERT_EQ(quotient(x, y), machine) << std::hexfloat << a << ' ' << b;
        // A zero has no sign here: nothing computed with it is shown as -0.
        if (machine != 0) {
          EXPECT_EQ(std::signbit(quotient(x, y)), std::signbit(machine)) << a << ' ' << b;
        }
      }
    }
    ++compared;
  }
  std::printf("%d pairs: product, sum, difference and quotient as the machine rounds them\n", compared);
}

TEST(Exact, TiesGoToTheEvenNeighbourAndTheSignIsExact) {
  // 1 + 2^-53 lies halfway between 1 and its successor: to 1 (even).
  const Dyadic one(std::int64_t{1});
  const Dyadic halfUlp(std::ldexp(1.0, -53));
  EXPECT_EQ(quotient(one + halfUlp, one), 1.0);
  // 1 + 3 * 2^-53 lies halfway between 1 + 2^-52 and 1 + 2^-51: to the even.
  EXPECT_EQ(quotient(one + halfUlp + halfUlp + halfUlp, one), 1.0 + std::ldexp(1.0, -51));
  // Just above the halfway point: up, which a rounding to extended first
  // would lose.
  EXPECT_EQ(quotient(one + halfUlp + Dyadic(std::ldexp(1.0, -200)), one), std::nextafter(1.0, 2.0));
  EXPECT_EQ((Dyadic(0.1) - Dyadic(0.1)).sign(), 0);
  EXPECT_EQ((Dyadic(3.7) * Dyadic(std::int64_t{-2})).sign(), -1);
  EXPECT_THROW((void)quotient(Dyadic(DBL_MAX) + Dyadic(DBL_MAX), one), OverflowError);
}

}  // namespace
}  // namespace skarnel::exact
