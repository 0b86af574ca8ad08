// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation: numbers in, numbers out. Reading and writing the window's
// fields is the shared layer's (form_run.h).

#include <array>
#include <cstdint>
#include <optional>

#include "pack.h"

namespace skarnel {

// The climb classes' factors, in grams of model weight per watt of input
// power and per gram of static thrust, from the steepest climb to the
// gentlest (22, 16, 13, 9, 6, 4 and 3 m/s).
struct ClassFactors {
  double power = 0;   // effective power factor, gearbox included (G)
  double thrust = 0;  // thrust factor (f)
};
inline constexpr std::array<ClassFactors, 7> kClassFactors{{
    {3, 1}, {4, 1.5}, {5, 2}, {7, 2.5}, {10, 3}, {15, 3.5}, {20, 4},
}};
// A gearbox lets the same power lift this much more.
inline constexpr double kGearboxFactor = 1.5;

// The figures of one model in the calculation's units: cells, A, mAh, mm, g,
// degrees. An empty field counts as 0.
struct Inputs {
  // The pack: its chemistry, the cells in series (cells) and the strings in
  // parallel, for lithium cells the resistance of one cell, mΩ.
  Chemistry chemistry = Chemistry::NiCdNiMH;
  double cells = 0;
  double parallel = 1;
  double cellResistance = 0;
  // The share of the capacity the planned flight time counts on, percent;
  // 0: no planned flight time is asked for.
  double usable = 0;
  double current = 0;
  double capacity = 0;
  double span = 0;
  double chord = 0;
  double weight = 0;
  double thrust = 0;
  double wingChord = 0;  // the EWD's wing: chord, heights of its edges
  double wingLeading = 0;
  double wingTrailing = 0;
  double tailChord = 0;  // and its stabiliser
  double tailLeading = 0;
  double tailTrailing = 0;
  // The EWD as it stands; shown again when the heights are incomplete.
  double ewd = 0;
};

// How an input is shown after a run: as typed, at a bound of its range, or
// emptied (a zero).
enum class Shown : std::uint8_t { AsTyped, Lowest, Highest, Empty };

// What a run makes of the inputs, in the order the window shows it.
struct Outcome {
  // The inputs as the window shows them afterwards: cells below 6 show 6,
  // above 12 show 12; a current below 3 shows 3, above 50 shows 50; a zero
  // figure is emptied (cells and current too, before their bounds count).
  Shown cells = Shown::AsTyped;
  Shown current = Shown::AsTyped;
  bool capacityEmptied = false;
  bool spanEmptied = false;
  bool chordEmptied = false;
  bool weightEmptied = false;
  bool thrustEmptied = false;
  // Cells and current both given: the weight's field is emptied first, so a
  // weight of an earlier model does not stand beside this one's power.
  bool weightCleared = false;
  // A measured thrust and a class replace the electric figures: cells,
  // current, capacity, voltage, power and flight time are emptied.
  bool electricCleared = false;
  // A lithium pack's cells would sag to 0 V or below under this current: no
  // voltage, power or weight is shown.
  bool overloaded = false;
  // A figure beyond the double range: the run stopped there. What the fields
  // above say happened before it; no result is shown.
  bool overflow = false;
  // The results the window shows, each only where its inputs allow; a result
  // not given keeps whatever its field held.
  std::optional<double> voltage;
  std::optional<double> power;
  std::optional<double> flightTime;
  // The flight time on the usable share of the capacity; where the flight
  // time is given and the share is above 0.
  std::optional<double> plannedFlightTime;
  std::optional<double> wingArea;
  std::optional<double> wingLoading;
  std::optional<double> maxWeight;
  std::optional<double> ewd;
};

// The bounds an input of a NiCd/NiMH pack shows when it is out of range; a
// lithium pack's inputs are never replaced.
inline constexpr double kFewestCells = 6;
inline constexpr double kMostCells = 12;
inline constexpr double kLowestCurrent = 3;
inline constexpr double kHighestCurrent = 50;

// One run of the calculation, in extended precision with the stores of the
// design. Never throws: an overflow is reported in the outcome.
//   7 cells, 20 A, 1700 mAh, class factors {7, 2.5} -> voltage 7.98,
//   power 159.6, flight time 5.1, max. weight 1117.2
//   a LiPo of 3 cells of 5 mΩ at 20 A: voltage 3 * (3.7 - 20 * 0.005) = 10.8
[[nodiscard]] Outcome calculate(const Inputs& in, ClassFactors factors);

}  // namespace skarnel
