// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact arithmetic on the figures as read: every double is an integer times a
// power of two, so sums and products of them are exact in a number of that
// kind with as many digits as it needs, and a quotient of two such numbers can
// be rounded to double once, correctly. Formulas that are not the designed
// ones (whose steps each round to extended) are computed so: a result then
// never moves in its last shown digit with the order of its steps.

#include <cstdint>
#include <vector>

namespace skarnel::exact {

// magnitude * 2^exponent, with its sign; the magnitude as 32-bit limbs, the
// lowest first.
class Dyadic {
 public:
  Dyadic() = default;
  // Exact. A NaN or infinity is refused by the callers, which read only
  // finite figures.
  explicit Dyadic(double value);
  explicit Dyadic(std::int64_t value);

  friend Dyadic operator*(const Dyadic& a, const Dyadic& b);
  friend Dyadic operator+(const Dyadic& a, const Dyadic& b);
  friend Dyadic operator-(const Dyadic& a, const Dyadic& b);

  // -1, 0 or 1.
  [[nodiscard]] int sign() const;

  // numerator / denominator rounded to the nearest double, ties to even, a
  // result below the smallest normal double as a subnormal or 0.
  // OverflowError where it rounds beyond the largest double; the
  // denominator is not 0.
  friend double quotient(const Dyadic& numerator, const Dyadic& denominator);

 private:
  std::vector<std::uint32_t> limbs_;
  int exponent_ = 0;
  bool negative_ = false;
};

double quotient(const Dyadic& numerator, const Dyadic& denominator);

}  // namespace skarnel::exact
