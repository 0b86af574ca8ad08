// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact arithmetic for the oracles: GMP's rationals, rounded by comparing
// remainders, never by scaling in floating point, so an oracle shares nothing
// with the code it checks but the documented arithmetic.

#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>

namespace skarnel::rational {

// 10^n, computed once.
inline const mpz_class& pow10z(unsigned long n) {
  static std::deque<mpz_class> cache{mpz_class(1)};  // references stay valid as it grows
  while (cache.size() <= n) cache.emplace_back(cache.back() * 10);
  return cache[n];
}

inline mpq_class pow10q(long n) {
  return n >= 0 ? mpq_class(pow10z(static_cast<unsigned long>(n)))
                : mpq_class(mpz_class(1), pow10z(static_cast<unsigned long>(-n)));
}

// q * 2^n, exactly.
inline mpq_class times2(const mpq_class& q, long n) {
  mpq_class r;
  if (n >= 0) {
    mpq_mul_2exp(r.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(n));
  } else {
    mpq_div_2exp(r.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-n));
  }
  return r;
}

inline mpq_class pow2q(long n) { return times2(mpq_class(1), n); }

// The exact value of a double.
inline mpq_class exact(double x) {
  if (x == 0) return 0;
  int e = 0;
  const double m = std::frexp(std::fabs(x), &e);
  const mpq_class q = times2(mpq_class(mpz_class(static_cast<unsigned long>(std::ldexp(m, 53)))), e - 53);
  return x < 0 ? mpq_class(-q) : q;
}


// floor(log2 q) for q > 0: from the sizes of numerator and denominator, then
// one exact comparison.
inline long floorLog2(const mpq_class& q) {
  long e = static_cast<long>(mpz_sizeinbase(q.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(q.get_den_mpz_t(), 2));
  // Now 2^(e-1) < q < 2^(e+1).
  mpz_class num = q.get_num();
  mpz_class den = q.get_den();
  if (e >= 0) {
    mpz_mul_2exp(den.get_mpz_t(), den.get_mpz_t(), static_cast<mp_bitcnt_t>(e));
  } else {
    mpz_mul_2exp(num.get_mpz_t(), num.get_mpz_t(), static_cast<mp_bitcnt_t>(-e));
  }
  return num < den ? e - 1 : e;
}

// floor(log10 q) for q > 0.
inline long floorLog10(const mpq_class& q) {
  long e = static_cast<long>(std::floor(static_cast<double>(floorLog2(q)) * 0.30102999566398120));
  while (q < pow10q(e)) --e;
  while (q >= pow10q(e + 1)) ++e;
  return e;
}

// q rounded to the nearest integer, ties to even.
inline mpz_class roundHalfEven(const mpq_class& q) {
  mpz_class n;
  mpz_class rest;
  mpz_fdiv_qr(n.get_mpz_t(), rest.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  rest *= 2;  // compare rest/den with 1/2
  const int c = cmp(rest, q.get_den());
  if (c > 0 || (c == 0 && mpz_odd_p(n.get_mpz_t()))) ++n;
  return n;
}

// q rounded to a binary format of `bits` significant bits whose smallest step
// is 2^minExponent (below that, gradual underflow), ties to even. The result
// may be 2^(emax+1), which the caller reads as an overflow.
inline mpq_class roundBinary(const mpq_class& q, int bits, long minExponent) {
  if (q == 0) return 0;
  const bool negative = q < 0;
  const mpq_class a = negative ? mpq_class(-q) : q;
  long step = floorLog2(a) - (bits - 1);
  if (step < minExponent) step = minExponent;
  const mpq_class r = times2(mpq_class(roundHalfEven(times2(a, -step))), step);
  return negative ? mpq_class(-r) : r;
}

inline mpq_class toExtended(const mpq_class& q) { return roundBinary(q, 64, -16445); }
inline mpq_class toDouble(const mpq_class& q) { return roundBinary(q, 53, -1074); }

// The general format, written from exact digits: q15 holds the 15 rounded
// digits (10^14 <= q15 <= 10^15), worth q15 * 10^(e10 - 14).

inline std::string render(bool negative, mpz_class q15, long e10, const std::string& sep) {
  if (q15 == pow10z(15)) {
    q15 = pow10z(14);
    ++e10;
  }
  std::string digits = q15.get_str();
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (e10 >= -4 && e10 < 15) {
    if (e10 >= 0) {
      const auto intDigits = static_cast<std::size_t>(e10 + 1);
      if (digits.size() <= intDigits) {
        out += digits + std::string(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits) + sep + digits.substr(intDigits);
      }
    } else {
      out += "0" + sep + std::string(static_cast<std::size_t>(-e10 - 1), '0') + digits;
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += sep + digits.substr(1);
    out += "E" + std::to_string(e10);
  }
  return out;
}

// The random cases come from a fixed seed, printed with every run and named
// with any failure; SKARNEL_TEST_SEED=<seed> makes another run, or replays one.
inline std::uint64_t seed() {
  const char* s = std::getenv("SKARNEL_TEST_SEED");
  const std::uint64_t chosen = s != nullptr && *s != '\0' ? std::strtoull(s, nullptr, 0) : 20240611;
  std::cout << "seed " << chosen << " (SKARNEL_TEST_SEED)\n";
  return chosen;
}

}  // namespace skarnel::rational
