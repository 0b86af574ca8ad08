// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a field shows of a figure wider than the field: the figure rounded to
// as many significant digits as the field holds, as a spreadsheet shows a
// rounded figure in a narrow cell. The field itself keeps the whole text
// (copying, screen readers, tool tips and the next calculation read that);
// only what is painted is rounded. Each face measures; the rule is here.
//
// A figure is a text of the general number format: an optional sign, digits,
// optionally the field's decimal separator (any one character, "," or "."
// or whatever the regional settings give) and more digits, optionally an
// exponent ("E" or "e", an optional sign, digits). Any other text is no
// figure and is shown as it is.
//
// Rounding is half away from zero on the decimal digits of the whole text,
// each shorter form rounded from the whole text (never from a form already
// rounded). Trailing zeros after rounding go, and so does a separator left
// at the end; a carry may make the figure one digit longer. The exponent and
// the sign stay.
//   "39.4080702900712"     -> "39.408070290071", ..., "39.41", "39.4", "39"
//   "9.96"                 -> "10" (the carry)
//   "355.998" at 3 digits  -> "356"
//   "-0.537222222222222"   -> ..., "-0.54", "-0.5"
//   "2,26137468126164E-16" -> "2,2613746812616E-16", ..., "2,26E-16", "2,3E-16", "2E-16"
//
// A figure whose digits before the separator do not fit even alone is never
// shown with fewer of them, which would read as another magnitude: it turns
// to the exponent form, in the same separator, with as many digits as fit.
//   "10080" -> "1,008E4", "1,01E4", "1E4"        (separator ",")
//   "123456789012345" -> "1.23456789012345E14", ..., "1.2E14", "1E14"
// Where not even the form with one digit fits, that form is shown all the
// same (the field clips it): the window's fields all hold more than that.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace skarnel::text {

class RoundedFigure {
 public:
  // The figure a text writes, or nothing for a text that is no figure.
  // separator is the field's decimal separator, for an exponent form of a
  // figure written without one ("10080" -> "1,008E4"); a figure that has one
  // keeps its own.
  [[nodiscard]] static std::optional<RoundedFigure> of(std::u16string_view text, char32_t separator = U'.');

  // The shorter forms come in runs, each from more digits to fewer: first
  // the figure's own notation (positional or exponent), then, for a
  // positional figure with two or more digits before its separator, the
  // exponent form. Within a run a form is never wider than the one before.
  [[nodiscard]] std::size_t runs() const { return exponentRun_ ? 2 : 1; }
  // How many forms a run has, and the form at an index (0: the most digits).
  [[nodiscard]] std::size_t forms(std::size_t run) const;
  [[nodiscard]] std::u16string form(std::size_t run, std::size_t index) const;

 private:
  [[nodiscard]] std::u16string positional(std::size_t count) const;
  [[nodiscard]] std::u16string exponential(std::size_t count) const;
  // The significant digits rounded to count of them, and the power of ten
  // of the first, after a carry.
  void round(std::size_t count, std::u16string& digits, long long& magnitude) const;

  std::u16string sign_;
  std::u16string separator_;
  std::u16string exponentLetter_;
  std::u16string significant_;  // from the first digit that is not 0, trailing zeros removed
  long long magnitude_ = 0;     // the figure is 0.significant_ × 10^magnitude_
  bool exponentForm_ = false;   // written with an exponent
  bool exponentRun_ = false;    // a positional figure that may turn to the exponent form
};

// What a field shows of text: the text where it fits, else the first of the
// rounded forms that fits, else the shortest form. fits(std::u16string_view)
// says whether a text fits the field as the face measures it; separator is
// the field's decimal separator (see RoundedFigure::of). Within a run the
// forms are searched by halving, as a pasted figure may be long.
template <typename Fits>
[[nodiscard]] std::u16string fittingText(std::u16string_view text, Fits&& fits, char32_t separator = U'.') {
  if (fits(text)) return std::u16string(text);
  const std::optional<RoundedFigure> figure = RoundedFigure::of(text, separator);
  if (!figure) return std::u16string(text);
  std::u16string shortest(text);
  for (std::size_t run = 0; run < figure->runs(); ++run) {
    const std::size_t count = figure->forms(run);
    if (count == 0) continue;
    shortest = figure->form(run, count - 1);
    if (!fits(std::u16string_view(shortest))) continue;
    // The first form that fits lies after tooWide, at fitting at the latest.
    std::size_t fitting = count - 1;
    std::ptrdiff_t tooWide = -1;
    while (static_cast<std::ptrdiff_t>(fitting) - tooWide > 1) {
      const auto middle = static_cast<std::size_t>(tooWide + (static_cast<std::ptrdiff_t>(fitting) - tooWide) / 2);
      if (fits(std::u16string_view(figure->form(run, middle)))) {
        fitting = middle;
      } else {
        tooWide = static_cast<std::ptrdiff_t>(middle);
      }
    }
    return figure->form(run, fitting);
  }
  return shortest;
}

}  // namespace skarnel::text
