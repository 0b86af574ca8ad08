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
#include "pack.h"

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

// ---------------------------------------------------------------------------
// Lithium packs, with the figures published for them.

Inputs lithium(Chemistry chemistry, double series, double parallel, double resistance, double current) {
  Inputs in;
  in.chemistry = chemistry;
  in.cells = series;
  in.parallel = parallel;
  in.cellResistance = resistance;
  in.current = current;
  return in;
}

TEST(LithiumPack, SagsByTheCurrentThroughEachCell) {
  struct Example {
    const char* source;
    Inputs in;
    const char* voltage;
    const char* power;
  };
  const Example examples[] = {
      // 3 * (3.7 - 20 * 0.005)
      {"3S LiPo of 5 mΩ cells at 20 A", lithium(Chemistry::LiPo, 3, 1, 5, 20), "10.8", "216"},
      // A pack of 13S4P of 20 mΩ cells at 40 A: 48.1 V nominal, 2.6 V sag.
      {"13S4P of 20 mΩ at 40 A", lithium(Chemistry::LiPo, 13, 4, 20, 40), "45.5", "1820"},
      // Two strings halve the current through each cell, so the sag.
      {"3S2P LiPo at 20 A", lithium(Chemistry::LiPo, 3, 2, 5, 20), "10.95", "219"},
      {"4S LiFePO4 of 10 mΩ at 10 A", lithium(Chemistry::LiFePO4, 4, 1, 10, 10), "12.8", "128"},
      {"6S Li-ion of 30 mΩ at 15 A", lithium(Chemistry::LiIon, 6, 1, 30, 15), "18.9", "283.5"},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.source);
    const Outcome out = calculate(e.in, kVeryGood);
    EXPECT_EQ(shown(out.voltage), e.voltage);
    EXPECT_EQ(shown(out.power), e.power);
    EXPECT_EQ(out.cells, Shown::AsTyped);
  }
}

TEST(LithiumPack, NothingIsReplacedAndASagTo0VIsReported) {
  // 1S and 60 A would be corrected for NiCd/NiMH; a lithium pack keeps them.
  Outcome out = calculate(lithium(Chemistry::LiPo, 1, 1, 5, 60), kVeryGood);
  EXPECT_EQ(out.cells, Shown::AsTyped);
  EXPECT_EQ(out.current, Shown::AsTyped);
  EXPECT_EQ(shown(out.voltage), "3.4");

  // 4 mΩ * 1000 A on one string is 4 V: more than the cell has.
  out = calculate(lithium(Chemistry::LiPo, 3, 1, 4, 1000), kVeryGood);
  EXPECT_TRUE(out.overloaded);
  EXPECT_FALSE(out.voltage || out.power || out.maxWeight);
}

TEST(LithiumPack, PlansTheFlightOnTheUsableShare) {
  // 3S 2200 mAh at 20 A: 6.6 min on the whole capacity, 80 % of it (1760
  // mAh) gives 5.28 min.
  Inputs in = lithium(Chemistry::LiPo, 3, 1, 5, 20);
  in.capacity = 2200;
  in.usable = 80;
  const Outcome out = calculate(in, kVeryGood);
  EXPECT_EQ(shown(out.flightTime), "6.6");
  EXPECT_EQ(shown(out.plannedFlightTime), "5.28");
  // Without a share none is asked for: the window as designed.
  in.usable = 0;
  EXPECT_FALSE(calculate(in, kVeryGood).plannedFlightTime);
}

TEST(LithiumPack, ReadsTheCellCountAsModellersWriteIt) {
  struct Row {
    const char* text;
    std::optional<SeriesParallel> read;
  };
  const Row rows[] = {
      {"3", SeriesParallel{3, 1}},      {"3S", SeriesParallel{3, 1}},    {"3s", SeriesParallel{3, 1}},
      {"3S2P", SeriesParallel{3, 2}},   {"3s2p", SeriesParallel{3, 2}},  {" 6S 4P ", SeriesParallel{6, 4}},
      {"12S99P", SeriesParallel{12, 99}}, {"", SeriesParallel{0, 1}},   {"0", SeriesParallel{0, 1}},
      {"13", std::nullopt},             {"13S", std::nullopt},           {"3S0P", std::nullopt},
      {"3S100P", std::nullopt},         {"3P", std::nullopt},            {"3S2", std::nullopt},
      {"S", std::nullopt},              {"3.5", std::nullopt},           {"-3", std::nullopt},
      {"3S2P1", std::nullopt},          {"abc", std::nullopt},           {"0S2P", std::nullopt},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(readSeriesParallel(r.text), r.read) << "'" << r.text << "'";
  }
}

}  // namespace
}  // namespace skarnel
