// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation as numbers in and numbers out, with no window: which
// results a model gives, what its inputs show afterwards, and that a figure
// too large for a double is reported rather than thrown. Expected figures are
// the modeller's own (7 cells at 1.14 V under 20 A give 7.98 V ...), compared
// as the window shows them, to 15 digits.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "calculation.h"
#include "convert.h"

namespace skarnel {
namespace {

constexpr ClassFactors kVeryGood = kClassFactors[3];  // 7 g/W, 2.5 g/g

std::string shown(const std::optional<double>& value) {
  return value ? FloatToStr(*value, FormatSettings{U'.'}) : "-";
}

struct Case {
  const char* name;
  Inputs in;
  ClassFactors factors;
  // voltage, power, max. weight, flight time, wing area, loading, EWD; "-"
  // for a result not given. Without all six heights the EWD shows the
  // figure that stood in its field (here none: 0) once more.
  std::array<const char*, 7> results;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Inputs electric(double cells, double current, double capacity) {
  Inputs in;
  in.cells = cells;
  in.current = current;
  in.capacity = capacity;
  return in;
}

Inputs withWing(Inputs in, double span, double chord, double weight) {
  in.span = span;
  in.chord = chord;
  in.weight = weight;
  return in;
}

Inputs withEwd(Inputs in, double wingLeading, double wingTrailing, double tailLeading, double tailTrailing) {
  in.wingChord = 200;
  in.wingLeading = wingLeading;
  in.wingTrailing = wingTrailing;
  in.tailChord = 100;
  in.tailLeading = tailLeading;
  in.tailTrailing = tailTrailing;
  return in;
}

Inputs thrust(double grams) {
  Inputs in = electric(7, 20, 1700);
  in.thrust = grams;
  return in;
}

const Case kCases[] = {
    // The worked example of the guide.
    {"WorkedExample", withWing(electric(7, 20, 1700), 1400, 180, 1200), kVeryGood,
     {"7.98", "159.6", "1117.2", "5.1", "25.2", "47.6190476190476", "0"}},
    // Each band of the cell voltage, at its upper bound.
    {"TenAmperes", electric(10, 10, 2000), kVeryGood, {"11.8", "118", "826", "12", "-", "-", "0"}},
    {"SixteenAmperes", electric(10, 16, 2000), kVeryGood, {"11.6", "185.6", "1299.2", "7.5", "-", "-", "0"}},
    {"TwentyFiveAmperes", electric(10, 25, 2000), kVeryGood, {"11.2", "280", "1960", "4.8", "-", "-", "0"}},
    {"FiftyAmperes", electric(10, 50, 2000), kVeryGood, {"10.4", "520", "3640", "2.4", "-", "-", "0"}},
    // With a gearbox the same power lifts half as much again.
    {"Gearbox", electric(7, 20, 0), {kVeryGood.power * kGearboxFactor, kVeryGood.thrust},
     {"7.98", "159.6", "1675.8", "-", "-", "-", "0"}},
    // No class ticked: the weight is computed with a factor of zero.
    {"NoClass", electric(7, 20, 0), {}, {"7.98", "159.6", "0", "-", "-", "-", "0"}},
    // A measured thrust replaces the electric estimate.
    {"Thrust", thrust(800), kVeryGood, {"-", "-", "2000", "-", "-", "-", "0"}},
    // Leading edge 5 mm above the trailing edge over a 200 mm chord, tail
    // flat: 5 × 57.29 / 200 degrees.
    {"Ewd", withEwd({}, 25, 20, 10, 10), {}, {"-", "-", "-", "-", "-", "-", "1.43225"}},
    {"EwdNegative", withEwd({}, 20, 25, 10, 10), {}, {"-", "-", "-", "-", "-", "-", "-1.43225"}},
    // At or below -22 degrees no EWD is shown.
    {"EwdTooLow", withEwd({}, 0, 100, 10, 10), {}, {"-", "-", "-", "-", "-", "-", "-"}},
};

class Calculate : public testing::TestWithParam<Case> {};

TEST_P(Calculate, GivesTheModellersFigures) {
  const Case& c = GetParam();
  const Outcome out = calculate(c.in, c.factors);
  EXPECT_FALSE(out.overflow);
  const std::array<std::string, 7> got{shown(out.voltage),    shown(out.power),    shown(out.maxWeight),
                                       shown(out.flightTime), shown(out.wingArea), shown(out.wingLoading),
                                       shown(out.ewd)};
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.results[i]) << "result " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, Calculate, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Calculate, InputsOutOfRangeShowTheirBoundsAndAreComputedAsTyped) {
  const Outcome low = calculate(electric(5, 2, 1000), kVeryGood);
  EXPECT_EQ(low.cells, Shown::Lowest);
  EXPECT_EQ(low.current, Shown::Lowest);
  EXPECT_EQ(shown(low.voltage), "5.9");  // 5 cells at 1.18 V, not 6

  const Outcome high = calculate(electric(13, 60, 1000), kVeryGood);
  EXPECT_EQ(high.cells, Shown::Highest);
  EXPECT_EQ(high.current, Shown::Highest);
  EXPECT_EQ(shown(high.voltage), "13.52");  // 13 cells at 1.04 V

  const Outcome empty = calculate(Inputs{}, kVeryGood);
  EXPECT_EQ(empty.cells, Shown::Empty);
  EXPECT_EQ(empty.current, Shown::Empty);
  EXPECT_TRUE(empty.capacityEmptied && empty.spanEmptied && empty.chordEmptied && empty.weightEmptied &&
              empty.thrustEmptied);
  EXPECT_FALSE(empty.weightCleared || empty.electricCleared);

  const Outcome byThrust = calculate(thrust(800), kVeryGood);
  EXPECT_TRUE(byThrust.weightCleared && byThrust.electricCleared);
}

TEST(Calculate, AResultBeyondTheDoubleRangeIsReportedNotThrown) {
  // 1e308 cells give 1.14e308 V, which fits; times 20 A it does not.
  Outcome out;
  ASSERT_NO_THROW(out = calculate(withWing(electric(1e308, 20, 1700), 1400, 180, 1200), kVeryGood));
  EXPECT_TRUE(out.overflow);
  EXPECT_FALSE(out.voltage || out.power || out.maxWeight || out.flightTime || out.wingArea || out.wingLoading ||
               out.ewd);
  // What happened to the inputs before it still counts.
  EXPECT_EQ(out.cells, Shown::Highest);
  EXPECT_TRUE(out.weightCleared);
}

}  // namespace
}  // namespace skarnel
