// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Extended against the x87 unit over arbitrary operand bytes. Input: two
// extended operands of ten bytes each (significand, then sign and exponent,
// in the machine's byte order; the integer bit is set from the exponent, as
// in every encoding Extended makes), then a double and a 64-bit integer of
// eight bytes each; missing bytes are zero.
//
// Property: every operation (+, -, *, / and the six comparisons on the two
// operands; the store to double and the rounding to an integer of the first
// operand and of the results; the loads of the double and the integer) gives
// exactly the bits the x87 gives.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "extended.h"
#include "fuzz_support.h"
#include "x87_reference.h"

namespace skarnel::fuzz {
namespace {

Extended operand(const std::uint8_t* p) {
  std::uint64_t sig = 0;
  std::uint16_t se = 0;
  std::memcpy(&sig, p, 8);
  std::memcpy(&se, p + 8, 2);
  return x87::canonical(se, sig);
}

void check(const std::optional<std::string>& difference) {
  if (difference) fail("differs from the x87", *difference);
}

}  // namespace
}  // namespace skarnel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skarnel;
  std::array<std::uint8_t, 36> bytes{};
  std::memcpy(bytes.data(), data, size < bytes.size() ? size : bytes.size());
  const Extended a = fuzz::operand(bytes.data());
  const Extended b = fuzz::operand(bytes.data() + 10);
  double d = 0;
  std::uint64_t u = 0;
  std::memcpy(&d, bytes.data() + 20, 8);
  std::memcpy(&u, bytes.data() + 28, 8);

  fuzz::check(x87::compareBinary(a, b));
  for (const Extended s : {a, a + b, a - b, a * b, a / b}) fuzz::check(x87::compareStore(s));
  fuzz::check(x87::compareLoads(d, u));
  return 0;
}
