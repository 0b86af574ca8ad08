// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack.h"

#include <cstddef>

namespace skarnel {
namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// A whole number of at most two digits at text[at], blanks before it
// skipped; none without a digit.
std::optional<int> count(std::string_view text, std::size_t& at) {
  while (at < text.size() && blank(text[at])) ++at;
  int n = 0;
  std::size_t digits = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    if (++digits > 2) return std::nullopt;
    n = n * 10 + (text[at++] - '0');
  }
  if (digits == 0) return std::nullopt;
  return n;
}

bool letter(std::string_view text, std::size_t& at, char lower) {
  while (at < text.size() && blank(text[at])) ++at;
  if (at < text.size() && (text[at] == lower || text[at] == lower - ('a' - 'A'))) {
    ++at;
    return true;
  }
  return false;
}

}  // namespace

std::optional<SeriesParallel> readSeriesParallel(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && blank(text[at])) ++at;
  if (at == text.size()) return SeriesParallel{};
  SeriesParallel sp;
  const std::optional<int> series = count(text, at);
  if (!series) return std::nullopt;
  sp.series = *series;
  if (letter(text, at, 's')) {
    const std::size_t before = at;
    if (const std::optional<int> parallel = count(text, at)) {
      if (!letter(text, at, 'p')) return std::nullopt;
      sp.parallel = *parallel;
    } else {
      at = before;
    }
  }
  while (at < text.size() && blank(text[at])) ++at;
  if (at != text.size()) return std::nullopt;
  if (sp.series > kMostSeries || sp.parallel < 1 || sp.parallel > kMostParallel) return std::nullopt;
  if (sp.series == 0 && sp.parallel != 1) return std::nullopt;
  return sp;
}

}  // namespace skarnel
