// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An independent check of StrToFloat and FloatToStr against exact rational
// arithmetic (GMP). The oracle shares nothing with the conversions but their
// documented arithmetic: it never scales in floating point, it rounds exact
// fractions by comparing remainders.
//
// Where the documented arithmetic is a single rounding step after another,
// the oracle models it exactly and demands the same bits and the same text:
//   reading  up to 19 significant digits with a net power of ten |e| <= 27
//            (10^|e| is exact in extended): round to 64 bits, then to 53;
//   writing  when 10^k with k = 17 - floor(log10 |x|) is exact (|k| <= 27):
//            |x| * 10^k rounded to 64 bits, to an integer half to even, then
//            to 15 digits half up.
// Elsewhere the power of ten is itself rounded, and the oracle checks a
// bound: a read value within one ulp of the correctly rounded double, written
// digits equal to the correctly rounded 15 digits unless the exact value lies
// within a hair of the half-way point.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "convert.h"
#include "errors.h"
#include "rational.h"

namespace skarnel {
namespace {

using namespace rational;
// The exact value of a double joins the overloads for extended numbers below.
using rational::exact;

// ---------------------------------------------------------------------------
// Exact arithmetic.

// The exact value of an extended number.
mpq_class exact(Extended x) {
  if (x.isZero()) return 0;
  // significand * 2^(exponent - 16383 - 63); a denormal's exponent field 0
  // stands for 1.
  const int field = x.signExponent() & 0x7FFF;
  const mpq_class q = times2(mpq_class(mpz_class(static_cast<unsigned long>(x.significand()))),
                             (field == 0 ? 1 : field) - 16383 - 63);
  return x.isNegative() ? mpq_class(-q) : q;
}

#if LDBL_MANT_DIG == 64
mpq_class exact(long double x) {
  if (x == 0) return 0;
  int e = 0;
  const long double m = std::frexp(std::fabs(x), &e);
  const mpq_class q = times2(mpq_class(mpz_class(static_cast<unsigned long>(std::ldexp(m, 64)))), e - 64);
  return x < 0 ? mpq_class(-q) : q;
}
#endif

const mpq_class& doubleOverflow() {  // 2^1024: a rounded value this large overflows
  static const mpq_class v = pow2q(1024);
  return v;
}

// One unit in the last place of the double c (c itself a double, >= 0).
mpq_class ulpOf(const mpq_class& c) {
  if (c == 0) return pow2q(-1074);
  long step = floorLog2(c) - 52;
  if (step < -1074) step = -1074;
  return pow2q(step);
}

struct Sep {
  char32_t c;
  const char* utf8;
};
constexpr Sep kSeps[] = {{U'.', "."}, {U',', ","}, {U'\u066B', "\u066B"}};


// ---------------------------------------------------------------------------
// The power-of-ten table: every 10^n the reader and writer scale by is the
// correctly rounded extended number.

TEST(PowerOfTenTable, EveryPowerIsCorrectlyRounded) {
  const FormatSettings dot{};
  for (long n = 0; n <= 511; ++n) {
    // Reading "1En" multiplies 1 by the table's 10^n: exact, so the table shows.
    const Extended got = TextToExtended("1E" + std::to_string(n), dot);
    ASSERT_EQ(exact(got), toExtended(pow10q(n))) << "10^" << n;
    if (n <= 27) {
      // 10^-n as one division by an exact power: one rounding.
      ASSERT_EQ(exact(TextToExtended("1E-" + std::to_string(n), dot)), toExtended(pow10q(-n)))
          << "10^-" << n;
    }
  }
}

#if LDBL_MANT_DIG == 64
// The x87 differential test compares with the compiler's long double
// literals; these must be correctly rounded, on both sides of the exact range.
TEST(PowerOfTenTable, CompilerRoundsLongDoubleLiteralsCorrectly) {
  const struct {
    long n;
    long double literal;
  } literals[] = {
      {0, 1e0L},     {1, 1e1L},     {19, 1e19L},   {27, 1e27L},   {28, 1e28L},   {29, 1e29L},
      {40, 1e40L},   {55, 1e55L},   {100, 1e100L}, {200, 1e200L}, {256, 1e256L}, {308, 1e308L},
      {309, 1e309L}, {400, 1e400L}, {450, 1e450L}, {500, 1e500L}, {511, 1e511L}, {1000, 1e1000L},
      {4000, 1e4000L}, {4932, 1e4932L}, {-1, 1e-1L}, {-28, 1e-28L}, {-300, 1e-300L}, {-4000, 1e-4000L},
  };
  for (const auto& l : literals) {
    EXPECT_EQ(exact(l.literal), toExtended(pow10q(l.n))) << "1e" << l.n << "L";
  }
}
#endif

// ---------------------------------------------------------------------------
// Reading random texts.

struct Text {
  std::string text;
  FormatSettings fs;
  bool negative = false;
  mpz_class digits;        // the significant digits as an integer
  int significant = 0;     // how many (from the first non-zero to the last)
  long netExponent = 0;    // value = digits * 10^netExponent
};

Text randomText(std::mt19937_64& rng, bool exactRange) {
  auto uniform = [&rng](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
  Text t;
  const Sep& sep = kSeps[uniform(0, 2)];
  t.fs = FormatSettings{sep.c};

  // Significant digits: mostly up to 19, some longer.
  t.significant = static_cast<int>(exactRange || uniform(0, 4) > 0 ? uniform(1, 19) : uniform(20, 30));
  std::string digits(1, static_cast<char>('1' + uniform(0, 8)));
  for (int i = 1; i < t.significant; ++i) digits += static_cast<char>('0' + uniform(0, 9));
  if (uniform(0, 5) == 0) {  // trailing zeros are significant digits too
    for (std::size_t i = digits.size() / 2 + 1; i < digits.size(); ++i) digits[i] = '0';
  }
  t.digits = mpz_class(digits);

  // The net power of ten, and how the text spells it.
  // The leading digit's power of ten, from below the subnormals to near the
  // largest double.
  const long magnitudeLow = -330;
  const long magnitudeHigh = 306;
  t.netExponent = exactRange ? uniform(-27, 27)
                             : uniform(magnitudeLow, magnitudeHigh) - (t.significant - 1);
  const auto intLen = static_cast<std::size_t>(uniform(0, t.significant));
  const long fracZeros = intLen == 0 ? uniform(0, 4) : 0;  // 0,000123: leading zeros after the point
  const long fracLen = static_cast<long>(digits.size() - intLen) + fracZeros;
  const long written = t.netExponent + fracLen;

  std::string s(static_cast<std::size_t>(uniform(0, 2)), ' ');
  const long sign = uniform(0, 2);
  if (sign == 1) s += '+';
  if (sign == 2) {
    s += '-';
    t.negative = true;
  }
  if (intLen == 0 && uniform(0, 1) == 0) s += '0';
  if (intLen > 0 && uniform(0, 6) == 0) s += "00";
  s += digits.substr(0, intLen);
  if (fracLen > 0) {
    s += sep.utf8;
    s += std::string(static_cast<std::size_t>(fracZeros), '0');
    s += digits.substr(intLen);
  } else if (uniform(0, 4) == 0) {
    s += sep.utf8;  // "5," reads as 5
  }
  if (written != 0 || uniform(0, 3) == 0) {
    s += uniform(0, 1) == 1 ? 'E' : 'e';
    if (written < 0) {
      s += '-';
    } else if (uniform(0, 1) == 1) {
      s += '+';
    }
    if (uniform(0, 5) == 0) s += '0';
    s += std::to_string(written < 0 ? -written : written);
  }
  s += std::string(static_cast<std::size_t>(uniform(0, 2)), ' ');
  t.text = s;
  return t;
}

TEST(ConversionOracle, ReadsRandomTexts) {
  const std::uint64_t runSeed = seed();
  SCOPED_TRACE(testing::Message() << "replay with SKARNEL_TEST_SEED=" << runSeed);
  std::mt19937_64 rng(runSeed);
  const int kTexts = 200000;
  int exactCases = 0;
  int boundCases = 0;
  int underflows = 0;
  for (int i = 0; i < kTexts; ++i) {
    const bool exactRange = i % 2 == 0;
    const Text t = randomText(rng, exactRange);
    const mpq_class value = mpq_class(t.digits) * pow10q(t.netExponent);
    const mpq_class signedValue = t.negative ? mpq_class(-value) : value;

    double got = 0;
    try {
      got = StrToFloat(t.text, t.fs);
    } catch (const Error& e) {
      FAIL() << "'" << t.text << "': " << e.what();
    }
    if (t.significant <= 19 && t.netExponent >= -27 && t.netExponent <= 27) {
      // Digits exact in the accumulator, one rounding by the exact power to
      // extended, then one to double.
      const mpq_class extended = toExtended(signedValue);
      const Extended acc = TextToExtended(t.text, t.fs);
      ASSERT_EQ(exact(acc), extended) << "'" << t.text << "' in extended";
      ASSERT_EQ(exact(got), toDouble(extended)) << "'" << t.text << "'";
      ++exactCases;
    } else {
      const mpq_class correct = toDouble(value);
      ASSERT_LT(correct, doubleOverflow()) << "generator left the double range: " << t.text;
      mpq_class diff = exact(std::fabs(got)) - correct;
      if (diff < 0) diff = -diff;
      ASSERT_LE(diff, ulpOf(correct)) << "'" << t.text << "' read as " << got;
      if (got != 0) {
        ASSERT_EQ(std::signbit(got), t.negative) << "'" << t.text << "'";
      }
      if (correct == 0) ++underflows;
      ++boundCases;
    }
  }
  std::cout << "read " << exactCases << " texts against the exact model, " << boundCases
            << " within one ulp (" << underflows << " of them below the smallest double)\n";
  EXPECT_GT(exactCases, kTexts / 3);
}

// ---------------------------------------------------------------------------
// Short decimal fractions near the points halfway between two doubles.
//
// A text of at most 16 digits with k digits after the separator is h / 10^k.
// Rounded to extended and then to double it can differ from the value rounded
// to double once: where the extended result falls exactly on a halfway point.
// That happens when x = h / 10^k lies within 2^-12 of a double's unit of the
// halfway point. Texts are made to lie at a chosen distance from it: in units
// of 2^e (the double's unit), x / 2^e = h * 2^s / 5^k with s = -e - k, whose
// fraction is t / 5^k for t = h * 2^s mod 5^k; t = (5^k +- u) / 2 puts x at
// u / (2 * 5^k) of a unit from the halfway point, on the chosen side.

std::string decimalText(const mpz_class& h, long k) {
  std::string digits = h.get_str();
  if (static_cast<long>(digits.size()) <= k) {
    digits.insert(0, static_cast<std::size_t>(k + 1) - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(k), ".");
  return digits;
}

TEST(ConversionOracle, ReadsShortDecimalsNearHalfwayPoints) {
  const mpz_class twoTo53 = mpz_class(1) << 53;
  std::vector<mpz_class> digitsList;
  std::vector<long> places;
  // Distances from the halfway point (u odd) across the extended unit's half,
  // 5^k / 2^11, and far from it; both sides of 2^53 digits, k up to 23.
  for (long k : {5L, 6L, 7L, 9L, 12L, 15L, 17L, 19L, 20L, 21L, 22L, 23L}) {
    const mpz_class p5 = [k] {
      mpz_class r;
      mpz_ui_pow_ui(r.get_mpz_t(), 5, static_cast<unsigned long>(k));
      return r;
    }();
    const mpz_class edge = p5 >> 11;  // floor(5^k / 2^11): u <= this is within the half unit
    std::vector<mpz_class> us{1, 3};
    for (long delta = -4; delta <= 4; ++delta) {
      mpz_class u = edge + delta;
      if (u > 0 && mpz_odd_p(u.get_mpz_t())) us.emplace_back(u);
    }
    us.emplace_back(p5 / 3 * 2 + 1 - (p5 / 3 * 2 + 1) % 2);  // a third of a unit from the point: far
    // s from the smallest that keeps h below 2^54 to a few more (smaller h).
    const long minS = static_cast<long>(mpz_sizeinbase(p5.get_mpz_t(), 2)) - 1;
    for (long s = minS; s <= minS + 3; ++s) {
      mpz_class inverse;
      const mpz_class twoToS = mpz_class(1) << static_cast<unsigned long>(s);
      ASSERT_NE(mpz_invert(inverse.get_mpz_t(), twoToS.get_mpz_t(), p5.get_mpz_t()), 0);
      // h in [2^52 * 5^k / 2^s, 2^53 * 5^k / 2^s): x / 2^e in [2^52, 2^53).
      const mpz_class hHigh = ((mpz_class(1) << 53) * p5) >> static_cast<unsigned long>(s);
      const mpz_class hLow = ((mpz_class(1) << 52) * p5) >> static_cast<unsigned long>(s);
      for (const mpz_class& u : us) {
        for (int side : {-1, 1}) {
          const mpz_class t = (p5 + side * u) / 2;
          const mpz_class residue = mpz_class(t * inverse) % p5;
          // The largest h of that residue below hHigh, and the largest below 2^53.
          for (const mpz_class& limit : {hHigh, mpz_class(twoTo53)}) {
            const mpz_class top = limit < hHigh ? limit : hHigh;
            mpz_class h = top - 1 - ((top - 1 - residue) % p5 + p5) % p5;
            if (h >= hLow && h > 0) {
              digitsList.push_back(h);
              places.push_back(k);
            }
          }
        }
      }
    }
  }
  // The digit limit itself, and powers of two with their neighbours.
  for (long k : {1L, 8L, 15L, 22L, 23L}) {
    for (long delta = -2; delta <= 2; ++delta) {
      digitsList.emplace_back(twoTo53 + delta);
      places.push_back(k);
    }
  }
  for (long j = 1; j <= 70; j += 3) {  // 2^-j exactly, as 5^j / 10^j, where that fits 16 digits
    mpz_class p5;
    mpz_ui_pow_ui(p5.get_mpz_t(), 5, static_cast<unsigned long>(j));
    if (p5 >= twoTo53 * 2 || j > 23) break;
    for (long delta = -1; delta <= 1; ++delta) {
      digitsList.emplace_back(p5 + delta);
      places.push_back(j);
    }
  }

  int doubleRounded = 0;  // texts where rounding once would give another double
  for (std::size_t i = 0; i < digitsList.size(); ++i) {
    const std::string text = decimalText(digitsList[i], places[i]);
    const mpq_class value = mpq_class(digitsList[i]) * pow10q(-places[i]);
    const mpq_class expected = toDouble(toExtended(value));
    if (expected != toDouble(value)) ++doubleRounded;
    for (const char* sign : {"", "-"}) {
      double got = 0;
      ASSERT_NO_THROW(got = StrToFloat(sign + text, FormatSettings{U'.'})) << text;
      const mpq_class signedExpected = sign[0] == '-' ? mpq_class(-expected) : expected;
      ASSERT_EQ(exact(got), signedExpected) << "'" << sign << text << "' read as " << got;
    }
  }
  std::cout << digitsList.size() << " texts, " << doubleRounded << " of them rounded twice to another double\n";
  // The table must reach the texts where one division in double would go wrong.
  EXPECT_GT(doubleRounded, 20);
}

// ---------------------------------------------------------------------------
// Writing random doubles.

double randomDouble(std::mt19937_64& rng, int kind) {
  auto bits = [&rng] { return rng(); };
  auto uniform = [&rng](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
  const std::uint64_t sign = (bits() & 1) << 63;
  const std::uint64_t mantissa = bits() & ((std::uint64_t{1} << 52) - 1);
  switch (kind) {
    case 0: {  // any finite double, all binades alike
      const auto exponent = static_cast<std::uint64_t>(uniform(0, 2046));
      return std::bit_cast<double>(sign | exponent << 52 | mantissa);
    }
    case 1:  // subnormal
      return std::bit_cast<double>(sign | (mantissa == 0 ? 1 : mantissa));
    case 2: {  // from 1e-10 to 1e44, where the writer's powers of ten are exact
      const auto exponent = static_cast<std::uint64_t>(1023 + uniform(-34, 146));
      return std::bit_cast<double>(sign | exponent << 52 | mantissa);
    }
    default: {
      // Close to a rounding boundary of the 15 digits: a 16th digit of 5, or
      // digits 16-18 of 499 or 500, read by the C library (correctly rounded).
      std::string s = std::to_string(uniform(1, 9));
      for (int i = 1; i < 15; ++i) s += static_cast<char>('0' + uniform(0, 9));
      static const char* const tails[] = {"5", "4999", "5001", "49951", "50049", "4995", "5005"};
      s += tails[uniform(0, 6)];
      s += "E" + std::to_string(uniform(0, 3) == 0 ? uniform(-320, 300) : uniform(-26, 30));
      const double d = std::strtod(s.c_str(), nullptr);
      return sign != 0 ? -d : d;
    }
  }
}

TEST(ConversionOracle, WritesRandomDoubles) {
  const std::uint64_t runSeed = seed();
  SCOPED_TRACE(testing::Message() << "replay with SKARNEL_TEST_SEED=" << runSeed);
  std::mt19937_64 rng(runSeed + 1);
  const int kDoubles = 200000;
  int exactCases = 0;
  int boundCases = 0;
  int nearHalf = 0;
  int roundTrips = 0;
  for (int i = 0; i < kDoubles; ++i) {
    const double x = randomDouble(rng, i % 4);
    if (!std::isfinite(x) || x == 0) continue;
    const Sep& sep = kSeps[static_cast<std::size_t>(i) % 3];
    const FormatSettings fs{sep.c};
    const std::string got = FloatToStr(x, fs);

    const mpq_class a = exact(std::fabs(x));
    const long e10 = floorLog10(a);
    const long k = 17 - e10;
    if (k >= -27 && k <= 27) {
      // 18 digits from one rounding to extended, then to an integer, then 15.
      const mpz_class n18 = roundHalfEven(toExtended(a * pow10q(k)));
      mpz_class q15;
      mpz_class rest;
      mpz_fdiv_qr_ui(q15.get_mpz_t(), rest.get_mpz_t(), n18.get_mpz_t(), 1000);
      if (rest >= 500) ++q15;
      // n18 may have carried to 10^18, so q15 to 10^15: render handles it.
      ASSERT_EQ(got, render(x < 0, q15, e10, sep.utf8)) << std::hexfloat << x;
      ++exactCases;
    } else {
      const mpq_class t = a * pow10q(14 - e10);  // 15 integer digits
      mpz_class n;
      mpz_fdiv_q(n.get_mpz_t(), t.get_num_mpz_t(), t.get_den_mpz_t());
      const mpq_class fraction = t - n;
      mpq_class distance = fraction - mpq_class(1, 2);
      if (distance < 0) distance = -distance;
      if (distance < mpq_class(1, 500)) {
        // Digits 16-18 within 2 of 500: the inexact power may tip either way.
        const mpz_class up = n + 1;
        const std::string down = render(x < 0, n, e10, sep.utf8);
        const std::string upText = render(x < 0, up, e10, sep.utf8);
        ASSERT_TRUE(got == down || got == upText) << std::hexfloat << x << ": " << got;
        ++nearHalf;
      } else {
        const mpz_class q15 = fraction > mpq_class(1, 2) ? mpz_class(n + 1) : n;
        ASSERT_EQ(got, render(x < 0, q15, e10, sep.utf8)) << std::hexfloat << x;
      }
      ++boundCases;
    }

    // The text reads back to a double that writes the same text, unless its
    // 15 digits round above the largest double.
    try {
      const double back = StrToFloat(got, fs);
      ASSERT_EQ(FloatToStr(back, fs), got) << std::hexfloat << x;
      ++roundTrips;
    } catch (const OverflowError&) {
      ASSERT_GE(std::fabs(x), 1.797693134862315e308) << got;
    }
  }
  std::cout << "wrote " << exactCases << " doubles against the exact model, " << boundCases
            << " against the correctly rounded digits (" << nearHalf
            << " within 0.002 of a tie); " << roundTrips << " read back to the same text\n";
  EXPECT_GT(exactCases, kDoubles / 3);
}

}  // namespace
}  // namespace skarnel
