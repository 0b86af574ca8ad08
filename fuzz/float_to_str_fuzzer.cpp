// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// FloatToStr over arbitrary double bit patterns. Input: eight bytes, the
// double in the machine's byte order; a ninth byte, if any, picks the
// separator (fuzz_support.h), else ",". Infinities and NaN never reach a
// field and are skipped.
//
// Properties of the number a result field shows:
// - the text fits kMaxFloatText and is the general format
//   (generalFormatViolation: grammar, 15 significant digits, digits within
//   rounding of the exact value);
// - StrToFloat reads it back (the largest doubles excepted: their 15 digits
//   lie beyond the double range, see isLargestDoubleText), and the value it
//   reads shows the same text.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "convert.h"
#include "errors.h"
#include "fuzz_support.h"

namespace skarnel::fuzz {
namespace {

void checkOne(double v, const FormatSettings& fs) {
  const std::string sep = utf8(fs.decimalSeparator);
  const std::string shown = FloatToStr(v, fs);
  const auto where = [&] { return describe(v) + " shows '" + escaped(shown) + "' (separator '" + escaped(sep) + "')"; };
  if (shown.size() > kMaxFloatText) fail("longer than kMaxFloatText", where());
  if (auto why = generalFormatViolation(v, shown, sep)) fail("general format: " + *why, where());

  double back = 0;
  try {
    back = StrToFloat(shown, fs);
  } catch (const OverflowError&) {
    if (isLargestDoubleText(shown, sep)) return;
    fail("the text must read back", where() + ": OverflowError");
  } catch (const ConvertError&) {
    fail("the text must read back", where() + ": ConvertError");
  } catch (...) {
    fail("the text must read back", where() + ": unexpected exception");
  }
  const std::string again = FloatToStr(back, fs);
  if (again != shown) fail("the value read back must show the same text", where() + ", reads back as " + describe(back) + " showing '" + escaped(again) + "'");
}

}  // namespace
}  // namespace skarnel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double v = 0;
  if (size < sizeof v) return 0;
  std::memcpy(&v, data, sizeof v);
  if (!std::isfinite(v)) return 0;
  const skarnel::FormatSettings fs =
      size > sizeof v ? skarnel::fuzz::separatorFromByte(data[sizeof v]) : skarnel::FormatSettings{U','};
  skarnel::fuzz::checkOne(v, fs);
  return 0;
}
