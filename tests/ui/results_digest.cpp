// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the same random cases through the number core on whatever processor it
// was built for and prints a digest of every result, so that two builds (x86-64
// and arm64, or Linux and Windows) can be compared line by line: their output
// must be byte-identical.
//
//   results_digest [--cases N] [--seed S] [--show read|write|run BLOCK]
//
// Three kinds of case, N of each (default 1000000), from one fixed seed:
//   read   a random text through StrToFloat: the double's bits or the error;
//   write  a random double through FloatToStr;
//   run    a random window (14 input texts, earlier results, ticked boxes)
//          through a whole calculation run: every field afterwards, or the error.
// Each block of 1000 cases prints one line with a 64-bit FNV-1a hash of its
// results, and each kind a closing line over all of its cases. --show prints
// every case of one block in full instead, to see where two builds part.
//
// The cases depend on nothing but the seed: the generator is our own, and the
// doubles it makes come from integer bit patterns or from std::from_chars and
// std::to_chars, which are exact on every platform. A standard library without
// them for double (WebAssembly's) gets the same doubles and digits from strtod
// and printf, which are exact there too.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "form_run.h"
#include "convert.h"
#include "errors.h"
#include "memory_form.h"

namespace {

using namespace skarnel;

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // splitmix64: the same sequence on every machine.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  unsigned below(unsigned n) { return static_cast<unsigned>((next() >> 11) % n); }
  bool chance(unsigned percent) { return below(100) < percent; }
  char digit() { return static_cast<char>('0' + below(10)); }

 private:
  std::uint64_t state_;
};

struct Separator {
  char32_t character;
  const char* utf8;
};
// The dot, the comma, and ARABIC DECIMAL SEPARATOR (two bytes in UTF-8).
constexpr std::array<Separator, 3> kSeparators{{{U'.', "."}, {U',', ","}, {U'\u066B', "\u066B"}}};

class Hash {
 public:
  void add(std::string_view s) {
    for (char c : s) {
      value_ ^= static_cast<unsigned char>(c);
      value_ *= 0x100000001B3ULL;
    }
    value_ ^= 0xFF;  // ends each piece, so that "ab","c" differs from "a","bc"
    value_ *= 0x100000001B3ULL;
  }
  [[nodiscard]] std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

std::string hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

std::string bitsOf(double d) { return hex(bitCast<std::uint64_t>(d)); }

// The exact decimal expansion of a finite double: digits and the power of ten
// of the first one (d = 0.digits * 10^(exp+1)).
struct ExactDecimal {
  std::string digits;
  int exp = 0;
};

// d = m * 2^q with an integer m below 2^53 has at most 17 + 0.7 |q| significant
// digits; this many after the first hold it exactly (and at most 767 do for any
// double). Both ends of a halfway point are written with the smaller end's.
int exactPrecision(double d) {
  int q = 0;
  (void)std::frexp(d, &q);
  q -= 53;
  return std::min(800, 20 + (q < 0 ? -q : q));
}

ExactDecimal exactDecimal(double d, int precision) {
  std::array<char, 1100> buf;
#if defined(__cpp_lib_to_chars)
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(d),
                               std::chars_format::scientific, precision);
  const std::string_view s(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
#else
  const int n = std::snprintf(buf.data(), buf.size(), "%.*e", precision, std::fabs(d));
  const std::string_view s(buf.data(), static_cast<std::size_t>(n));
#endif
  const auto e = s.find('e');
  ExactDecimal x;
  x.digits.reserve(e);
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') x.digits += s[i];
  }
  x.exp = std::atoi(std::string(s.substr(e + 1)).c_str());
  return x;
}

// The point halfway between two neighbouring positive doubles of the same
// decade, exactly: (a + b) / 2 digit by digit.
std::string halfway(const ExactDecimal& a, const ExactDecimal& b) {
  std::string sum(a.digits.size() + 1, '0');
  int carry = 0;
  for (std::size_t i = a.digits.size(); i-- > 0;) {
    const int s = (a.digits[i] - '0') + (b.digits[i] - '0') + carry;
    sum[i + 1] = static_cast<char>('0' + s % 10);
    carry = s / 10;
  }
  sum[0] = static_cast<char>('0' + carry);
  std::string half;
  int rest = 0;
  for (char c : sum) {
    const int v = rest * 10 + (c - '0');
    half += static_cast<char>('0' + v / 2);
    rest = v % 2;
  }
  if (rest != 0) half += '5';
  return half;  // one digit before a's first, then the digits
}

// The double nearest to a text of digits and an exponent ("123e-4"); 0 where
// it is beyond the largest double, as std::from_chars leaves it then.
double nearestDouble(std::string_view t) {
  double d = 0;
#if defined(__cpp_lib_to_chars)
  std::from_chars(t.data(), t.data() + t.size(), d);
#else
  d = std::strtod(std::string(t).c_str(), nullptr);
  if (std::isinf(d)) d = 0;
#endif
  return d;
}

double randomPositiveDouble(Random& r) {
  // Mostly the decades a user types, sometimes anywhere in the range.
  if (r.chance(70)) {
    std::string t;
    const unsigned n = 1 + r.below(17);
    for (unsigned i = 0; i < n; ++i) t += r.digit();
    t += 'e';
    t += std::to_string(static_cast<int>(r.below(40)) - 20);
    return nearestDouble(t);
  }
  const std::uint64_t bits = r.next() & 0x7FEFFFFFFFFFFFFFULL;  // finite
  return bitCast<double>(bits);
}

// A text near a double: its exact expansion, or the exact halfway point to its
// neighbour, cut after some digits and perhaps nudged in the last one.
std::string textNearDouble(Random& r, const Separator& sep) {
  double d = randomPositiveDouble(r);
  if (d == 0) d = 1;
  const double next = std::nextafter(d, INFINITY);
  const int precision = exactPrecision(d);
  const ExactDecimal a = exactDecimal(d, precision);
  std::string digits;
  int exp = a.exp;
  if (r.chance(60) && std::isfinite(next)) {
    const ExactDecimal b = exactDecimal(next, precision);
    if (b.exp == a.exp) {
      digits = halfway(a, b);
      ++exp;  // the extra leading digit
    }
  }
  if (digits.empty()) digits = a.digits;
  // Significant digits: up to where the expansion ends, or cut earlier.
  const std::size_t last = digits.find_last_not_of('0');
  std::size_t keep = last + 1;
  if (r.chance(50)) keep = std::min<std::size_t>(keep, 15 + r.below(30));
  digits.resize(keep);
  if (r.chance(20)) {
    char& c = digits.back();
    c = r.chance(50) ? (c == '9' ? '8' : static_cast<char>(c + 1)) : (c == '0' ? '1' : static_cast<char>(c - 1));
  }
  std::string t;
  if (r.chance(30)) t += '-';
  // d.ddd E exp, or all digits before the separator and the rest as exponent.
  if (r.chance(50)) {
    t += digits[0];
    t += sep.utf8;
    t.append(digits, 1);
    t += 'E';
    t += std::to_string(exp);
  } else {
    t += '0';
    t += sep.utf8;
    t += digits;
    t += 'e';
    t += std::to_string(exp + 1);
  }
  return t;
}

// A text by the grammar of the fields, with now and then a character too many
// or too few.
std::string textByGrammar(Random& r, const Separator& sep) {
  std::string t;
  for (unsigned i = r.below(5); i > 2; --i) t += ' ';
  switch (r.below(8)) {
    case 0: t += '+'; break;
    case 1: case 2: t += '-'; break;
    default: break;
  }
  auto digits = [&r, &t](unsigned most) {
    unsigned n = r.below(most + 1);
    if (n > 6 && r.chance(60)) n = r.below(7);
    for (unsigned i = 0; i < n; ++i) t += r.digit();
  };
  if (r.chance(10)) t += "000";
  digits(25);
  if (r.chance(60)) {
    t += sep.utf8;
    digits(25);
  }
  if (r.chance(30)) {
    t += r.chance(50) ? 'E' : 'e';
    if (r.chance(40)) t += r.chance(50) ? '-' : '+';
    static constexpr std::array<unsigned, 4> kLengths{1, 2, 3, 4};
    const unsigned n = kLengths[r.below(4)];
    // Exponents near the ends of the double and extended ranges.
    if (n == 4 && r.chance(50)) {
      t += r.chance(50) ? "4931" : "4950";
    } else {
      for (unsigned i = 0; i < n; ++i) t += r.digit();
    }
  }
  for (unsigned i = r.below(5); i > 2; --i) t += ' ';
  if (r.chance(5)) {
    static constexpr std::string_view kStray = "0123456789.,eE+- \tx";
    const std::size_t at = r.below(static_cast<unsigned>(t.size() + 1));
    t.insert(at, 1, kStray[r.below(static_cast<unsigned>(kStray.size()))]);
  }
  if (r.chance(3) && !t.empty()) t.erase(r.below(static_cast<unsigned>(t.size())), 1);
  return t;
}

std::string randomText(Random& r, const Separator& sep) {
  return r.chance(30) ? textNearDouble(r, sep) : textByGrammar(r, sep);
}

double randomDouble(Random& r) {
  switch (r.below(5)) {
    case 0: {  // any bit pattern, infinities and NaNs included
      return bitCast<double>(r.next());
    }
    case 1: {  // 16 digits ending in 5: a tie at 15 digits, as near as a double gets
      std::string t;
      t += static_cast<char>('1' + r.below(9));
      for (int i = 0; i < 14; ++i) t += r.digit();
      t += '5';
      t += 'e';
      t += std::to_string(static_cast<int>(r.below(640)) - 330);
      const double d = nearestDouble(t);
      return r.chance(50) ? -d : d;
    }
    case 2: {  // a few steps from the powers of ten where the notation changes
      static constexpr std::array<const char*, 6> kEdges{"1e15", "1e-4", "1e-5", "1", "1e308", "1e-308"};
      double d = nearestDouble(kEdges[r.below(6)]);
      for (unsigned i = r.below(4); i > 0; --i) d = std::nextafter(d, r.chance(50) ? 0.0 : INFINITY);
      return d;
    }
    default: {
      const double d = randomPositiveDouble(r);
      return r.chance(20) ? -d : d;
    }
  }
}

std::string readCase(Random& r) {
  const Separator& sep = kSeparators[r.below(3)];
  const std::string text = randomText(r, sep);
  std::string out = text + '|';
  out += sep.utf8;
  out += '|';
  try {
    out += bitsOf(StrToFloat(text, FormatSettings{sep.character}));
  } catch (const ConvertError& e) {
    out += "ConvertError:";
    out += e.fieldText();
  } catch (const OverflowError& e) {
    out += "OverflowError:";
    out += e.what();
  }
  return out;
}

std::string writeCase(Random& r) {
  const Separator& sep = kSeparators[r.below(3)];
  const double d = randomDouble(r);
  return bitsOf(d) + '|' + sep.utf8 + '|' + FloatToStr(d, FormatSettings{sep.character});
}

// A value a modeller might type into one field: mostly the field's own sort
// of number, sometimes empty, negative, huge or no number at all.
std::string fieldText(Random& r, const Separator& sep) {
  const unsigned kind = r.below(100);
  if (kind < 15) return "";
  if (kind < 25) return randomText(r, sep);
  std::string t;
  if (kind < 30) t += '-';
  static constexpr std::array<unsigned, 5> kScales{2, 3, 4, 1, 5};
  const unsigned intDigits = kScales[r.below(5)];
  t += static_cast<char>('0' + r.below(10));
  for (unsigned i = 1; i < intDigits; ++i) t += r.digit();
  if (r.chance(60)) {
    t += sep.utf8;
    for (unsigned i = 1 + r.below(4); i > 0; --i) t += r.digit();
  }
  if (kind >= 97) t += r.chance(50) ? "E300" : "E-300";
  return t;
}

std::string runCase(Random& r) {
  const Separator& sep = kSeparators[r.below(3)];
  MemoryForm form;
  for (int i = 0; i < kEditCount; ++i) form.setText(editAt(i), fieldText(r, sep));
  for (int i = 0; i < kCheckBoxCount; ++i) form.setChecked(checkBoxAt(i), r.chance(25));
  std::string out = sep.utf8;
  for (int i = 0; i < kEditCount; ++i) out += '|' + form.text(editAt(i));
  out += " =>";
  try {
    Button1Click(form, FormatSettings{sep.character});
    out += " ok";
  } catch (const ConvertError& e) {
    out += " ConvertError:" + e.fieldText();
  } catch (const OverflowError& e) {
    out += " OverflowError:";
    out += e.what();
  }
  for (int i = 0; i < kEditCount; ++i) out += '|' + form.text(editAt(i));
  return out;
}

int usage() {
  std::fputs("usage: results_digest [--cases N] [--seed S] [--show read|write|run BLOCK]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t cases = 1000000;
  std::uint64_t seed = 20261215;
  std::string showKind;
  std::uint64_t showBlock = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--cases" && i + 1 < argc) {
      cases = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--show" && i + 2 < argc) {
      showKind = argv[++i];
      showBlock = std::strtoull(argv[++i], nullptr, 10);
    } else {
      return usage();
    }
  }
  constexpr std::uint64_t kBlock = 1000;

  struct Kind {
    const char* name;
    std::string (*run)(Random&);
    std::uint64_t salt;
  };
  const std::array<Kind, 3> kinds{{{"read", readCase, 1}, {"write", writeCase, 2}, {"run", runCase, 3}}};
  if (!showKind.empty() && showKind != "read" && showKind != "write" && showKind != "run") return usage();

  try {
    for (const Kind& kind : kinds) {
      if (!showKind.empty() && showKind != kind.name) continue;
      // Each kind its own stream, so that one kind's cases do not depend on
      // how many random numbers another kind used.
      Random r(seed * 4 + kind.salt);
      Hash all;
      Hash block;
      for (std::uint64_t n = 0; n < cases; ++n) {
        const std::string result = kind.run(r);
        const std::uint64_t b = n / kBlock;
        if (!showKind.empty()) {
          if (b == showBlock) std::printf("%s %" PRIu64 " %s\n", kind.name, n, result.c_str());
          if (b > showBlock) break;
          continue;
        }
        block.add(result);
        all.add(result);
        if ((n + 1) % kBlock == 0 || n + 1 == cases) {
          std::printf("%s %" PRIu64 " %s\n", kind.name, b, hex(block.value()).c_str());
          block = Hash{};
        }
      }
      if (showKind.empty()) {
        std::printf("%s all %" PRIu64 " cases %s\n", kind.name, cases, hex(all.value()).c_str());
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "results_digest: %s\n", e.what());
    return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
