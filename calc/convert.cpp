#include "convert.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "errors.h"

namespace skarnel {
namespace {

// 10^n correctly rounded to extended; exact up to 10^27.
constexpr std::array<Extended, 512> kPow10{
#include "pow10.inc"
};
constexpr int kMaxPow = 511;

// Multiplies or divides by 10^|e| in as few roundings as the table allows.
Extended scaleByPow10(Extended v, long long e) {
  if (e >= 0) {
    for (; e > kMaxPow && std::isfinite(v); e -= kMaxPow) v *= kPow10[kMaxPow];
    return v * kPow10[static_cast<std::size_t>(e)];
  }
  e = -e;
  for (; e > kMaxPow && v != 0; e -= kMaxPow) v /= kPow10[kMaxPow];
  return v / kPow10[static_cast<std::size_t>(e)];
}

struct Utf8Char {
  std::array<char, 4> bytes{};
  std::size_t size = 0;
};

Utf8Char encodeUtf8(char32_t c) {
  Utf8Char u;
  auto put = [&u](unsigned v) { u.bytes[u.size++] = static_cast<char>(v); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return u;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Beyond this many significant digits a digit moves the value by less than
// a millionth of the extended format's last bit, so it is only counted.
constexpr int kMaxSignificantDigits = 40;
// Exponent digits are taken only while the exponent is below this.
constexpr int kExponentLimit = 500;

}  // namespace

Extended TextToExtended(std::string_view text, const FormatSettings& fs) {
  const Utf8Char sep = encodeUtf8(fs.decimalSeparator);
  const char* p = text.data();
  const char* const end = p + text.size();
  auto fail = [text]() { return ConvertError(text); };
  auto atSeparator = [&]() {
    return static_cast<std::size_t>(end - p) >= sep.size &&
           std::memcmp(p, sep.bytes.data(), sep.size) == 0;
  };

  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  // Up to 19 digits fit a 64-bit integer exactly, as they fit the extended
  // significand; only longer texts take the rounding path.
  std::uint64_t head = 0;
  Extended tail = 0;
  int significant = 0;
  long long exponent = 0;  // power of ten the accumulated digits stand for
  bool sawMantissa = false;
  auto takeDigit = [&](unsigned d, bool fraction) {
    if (significant == 0 && d == 0) {
      if (fraction) --exponent;
      return;
    }
    if (significant < 19) {
      head = head * 10 + d;
    } else if (significant < kMaxSignificantDigits) {
      if (significant == 19) tail = static_cast<Extended>(head);
      tail = tail * 10 + static_cast<Extended>(d);
    } else {
      if (!fraction) ++exponent;
      return;
    }
    ++significant;
    if (fraction) --exponent;
  };

  for (; p != end && isDigit(*p); ++p) {
    takeDigit(static_cast<unsigned>(*p - '0'), false);
    sawMantissa = true;
  }
  if (atSeparator()) {
    p += sep.size;
    sawMantissa = true;
    for (; p != end && isDigit(*p); ++p) takeDigit(static_cast<unsigned>(*p - '0'), true);
  }
  if (!sawMantissa) throw fail();

  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negativeExp = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExp = *p++ == '-';
    int e = 0;
    for (; p != end && isDigit(*p) && e < kExponentLimit; ++p) e = e * 10 + (*p - '0');
    exponent += negativeExp ? -e : e;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) throw fail();

  Extended value = significant > 19 ? tail : static_cast<Extended>(head);
  if (value != 0) {
    value = scaleByPow10(value, exponent);
    if (std::isinf(value)) throw fail();
  }
  return negative ? -value : value;
}

double storeDouble(Extended value) {
  const auto d = static_cast<double>(value);
  if (std::isinf(d)) throw OverflowError();
  return d;
}

double StrToFloat(std::string_view text, const FormatSettings& fs) {
  return storeDouble(TextToExtended(text, fs));
}

namespace {

constexpr std::uint64_t kPow10Int(int n) {
  std::uint64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Writes the 15 digits of q (10^14 <= q < 10^15) into out.
void write15(std::uint64_t q, char* out) {
  out[14] = static_cast<char>('0' + q % 10);
  q /= 10;
  for (int i = 12; i >= 0; i -= 2) {
    const auto pair = static_cast<std::size_t>(q % 100) * 2;
    q /= 100;
    out[i] = kDigitPairs[pair];
    out[i + 1] = kDigitPairs[pair + 1];
  }
}

// x * 10^k, the 18-digit scaling of the general format.
Extended scaled(Extended x, int k) {
  return k >= 0 ? x * kPow10[static_cast<std::size_t>(k)]
                : x / kPow10[static_cast<std::size_t>(-k)];
}

}  // namespace

std::size_t formatGeneral(double value, const FormatSettings& fs, char* out) {
  char* o = out;
  if (value == 0 || !std::isfinite(value)) {
    // Infinities and NaN never reach a field; "0" keeps the output a number.
    *o++ = '0';
    return 1;
  }
  if (std::signbit(value)) *o++ = '-';
  const Extended x = std::fabs(static_cast<Extended>(value));

  // Decimal exponent of the leading digit: from the binary exponent, at most
  // one too small, corrected after scaling.
  int binaryExp = 0;
  std::frexp(value, &binaryExp);
  int e10 = ((binaryExp - 1) * 78913) >> 18;  // floor((binaryExp-1) * log10 2)
  Extended s = scaled(x, 17 - e10);
  if (s >= 1e18L) {
    ++e10;
    s = scaled(x, 17 - e10);
  } else if (s < 1e17L) {
    --e10;
    s = scaled(x, 17 - e10);
  }
  // 18 digits, rounded to an integer half to even (the FPU's own rounding).
  auto digits18 = static_cast<std::uint64_t>(std::llrint(s));
  if (digits18 >= kPow10Int(18)) {
    digits18 /= 10;
    ++e10;
  }
  // Then to 15 digits, half up.
  std::uint64_t q = digits18 / 1000;
  if (digits18 % 1000 >= 500) ++q;
  if (q >= kPow10Int(15)) {
    q /= 10;
    ++e10;
  }

  char d[15];
  write15(q, d);
  int n = 15;
  while (d[n - 1] == '0') --n;

  const Utf8Char sep = encodeUtf8(fs.decimalSeparator);
  auto putSep = [&]() {
    std::memcpy(o, sep.bytes.data(), sep.size);
    o += sep.size;
  };

  if (e10 >= -4 && e10 < 15) {
    if (e10 >= 0) {
      const int intDigits = e10 + 1;
      for (int i = 0; i < intDigits; ++i) *o++ = i < n ? d[i] : '0';
      if (n > intDigits) {
        putSep();
        std::memcpy(o, d + intDigits, static_cast<std::size_t>(n - intDigits));
        o += n - intDigits;
      }
    } else {
      *o++ = '0';
      putSep();
      for (int i = -1; i > e10; --i) *o++ = '0';
      std::memcpy(o, d, static_cast<std::size_t>(n));
      o += n;
    }
  } else {
    *o++ = d[0];
    if (n > 1) {
      putSep();
      std::memcpy(o, d + 1, static_cast<std::size_t>(n - 1));
      o += n - 1;
    }
    *o++ = 'E';
    int e = e10;
    if (e < 0) {
      *o++ = '-';
      e = -e;
    }
    if (e >= 100) *o++ = static_cast<char>('0' + e / 100);
    if (e >= 10) *o++ = static_cast<char>('0' + e / 10 % 10);
    *o++ = static_cast<char>('0' + e % 10);
  }
  return static_cast<std::size_t>(o - out);
}

std::string FloatToStr(double value, const FormatSettings& fs) {
  char buffer[kMaxFloatText];
  return {buffer, formatGeneral(value, fs, buffer)};
}

}  // namespace skarnel
