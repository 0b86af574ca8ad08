// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Imperial units at the form's edge. The calculation runs in its own units
// (mm, g, dm², g/dm²); in imperial the form shows inches, ounces, square feet
// and ounces per square foot, and converts where a number enters or leaves
// the calculation, with the exact factors
//
//   1 in  = 25.4 mm
//   1 oz  = 28.349523125 g
//   1 ft² = 9.290304 dm²          (= 3.048²)
//   1 oz/ft² = 28.349523125 / 9.290304 g/dm²
//
// Each conversion is one operation in the calculation's extended type, in
// the way the calculation does its own steps: the factor is read from its
// decimal text as a field's text would be (TextToExtended, so it is the
// factor rounded once to extended), the value is multiplied or divided by it
// and the result is stored, rounded to double. The loading's factor is the
// quotient of the weight's and the area's factors, divided once in extended,
// as the calculation keeps its 57.29. So
//   1117.2 g  -> 1117.2 / 28.349523125  -> shown "39.4080702900712" (oz)
//   60 in     -> 60 × 25.4               = 1524 mm
//
// Which fields are converted:
//   Edit8, Edit9 (span, chord),
//   Edit14 to Edit19 (EWD chords, heights)  length   in <-> mm
//   Edit10, Edit13, Edit6 (weights)         weight   oz <-> g
//   Edit11 (wing area)                      area     ft² <-> dm²
//   Edit12 (wing loading)                   loading  oz/ft² <-> g/dm²
// The EWD depends only on the ratios of its chords and heights, but they are
// converted all the same: a figure under "in" must be inches, and a run in
// imperial then computes the EWD from the very millimetres a metric run
// would. Volts, watts, minutes and degrees are the same in both systems.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calculation.h"
#include "convert.h"
#include "form.h"
#include "texts.h"

namespace skarnel::units {

enum class Quantity : std::uint8_t { None, Length, Weight, Area, Loading };

// What the field holds, as far as its unit depends on the unit system.
[[nodiscard]] Quantity quantityOf(Edit e);

// The factors as written, each metric units per imperial unit.
inline constexpr std::string_view kMillimetresPerInch = "25.4";
inline constexpr std::string_view kGramsPerOunce = "28.349523125";
inline constexpr std::string_view kSquareDecimetresPerSquareFoot = "9.290304";

// value in the imperial unit of q -> the metric unit: one multiplication by
// the factor, stored. Throws OverflowError when the result exceeds a double.
// Quantity::None gives value back.
[[nodiscard]] double toMetric(Quantity q, double value);
// value in the metric unit of q -> the imperial unit: one division by the
// factor, stored (never overflows: every factor is above 1).
[[nodiscard]] double toImperial(Quantity q, double value);

// A field's text written in the other unit system, for a switch of units:
// the figure the text stands for, read with fs, converted to the unit of
// `to` and written with FloatToStr. Nothing (the text stays as it is) when
// the field's unit does not change or the text is no figure: empty, not a
// number, or one that does not fit a double before or after converting.
//   Edit6, "1117.2", to Imperial -> "39.4080702900712"
//   Edit8, "60", to Metric       -> "1524"
//   Edit8, "abc" / "" / Edit20, "1.5" -> nothing
[[nodiscard]] std::optional<std::string> convertedText(Edit e, std::string_view text, UnitSystem to,
                                                       const FormatSettings& fs);

}  // namespace skarnel::units
