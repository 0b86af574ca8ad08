// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which climb class counts, and what the gearbox does to its factors.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "form.h"
#include "memory_form.h"

namespace skarnel {
namespace {

struct Ticked {
  const char* name;
  std::vector<CheckBox> boxes;  // CheckBox1 is the gearbox
  double power;
  double thrust;
};

void PrintTo(const Ticked& c, std::ostream* os) { *os << c.name; }

class ClassFactorLookup : public testing::TestWithParam<Ticked> {};

TEST_P(ClassFactorLookup, GivesBothFactors) {
  MemoryForm form;
  for (CheckBox b : GetParam().boxes) form.setChecked(b, true);
  const ClassFactors factors = classFactors(form);
  EXPECT_EQ(factors.power, GetParam().power);
  EXPECT_EQ(factors.thrust, GetParam().thrust);
}

using enum CheckBox;

INSTANTIATE_TEST_SUITE_P(
    Table, ClassFactorLookup,
    testing::Values(
        Ticked{"NoneTicked", {}, 0, 0},
        Ticked{"NoneTickedWithGearbox", {CheckBox1}, 0, 0},
        // Each class alone: grams of model per watt and per gram of thrust.
        Ticked{"Spitze", {CheckBox2}, 3, 1},
        Ticked{"Enorm", {CheckBox3}, 4, 1.5},
        Ticked{"Stark", {CheckBox4}, 5, 2},
        Ticked{"SehrGut", {CheckBox5}, 7, 2.5},
        Ticked{"Gut", {CheckBox6}, 10, 3},
        Ticked{"Mittel", {CheckBox7}, 15, 3.5},
        Ticked{"Schwach", {CheckBox8}, 20, 4},
        // The gearbox lifts only the power factor, by half.
        Ticked{"SpitzeWithGearbox", {CheckBox2, CheckBox1}, 4.5, 1},
        Ticked{"EnormWithGearbox", {CheckBox3, CheckBox1}, 6, 1.5},
        Ticked{"StarkWithGearbox", {CheckBox4, CheckBox1}, 7.5, 2},
        Ticked{"SehrGutWithGearbox", {CheckBox5, CheckBox1}, 10.5, 2.5},
        Ticked{"GutWithGearbox", {CheckBox6, CheckBox1}, 15, 3},
        Ticked{"MittelWithGearbox", {CheckBox7, CheckBox1}, 22.5, 3.5},
        Ticked{"SchwachWithGearbox", {CheckBox8, CheckBox1}, 30, 4},
        // Several ticked: the last box in window order wins, whatever the
        // order of ticking.
        Ticked{"EnormAndGut", {CheckBox3, CheckBox6}, 10, 3},
        Ticked{"GutThenEnorm", {CheckBox6, CheckBox3}, 10, 3},
        Ticked{"SpitzeAndSchwach", {CheckBox8, CheckBox2}, 20, 4},
        Ticked{"AllClasses", {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8},
               20, 4},
        Ticked{"EnormAndGutWithGearbox", {CheckBox1, CheckBox3, CheckBox6}, 15, 3}),
    [](const testing::TestParamInfo<Ticked>& info) { return info.param.name; });

// The table behind the lookup: each class box, the button that selects it.
TEST(ClimbClasses, BoxesAndButtonsInWindowOrder) {
  ASSERT_EQ(kClimbClasses.size(), 7U);
  for (std::size_t i = 0; i < kClimbClasses.size(); ++i) {
    EXPECT_EQ(kClimbClasses[i].box, checkBoxAt(static_cast<int>(i) + 1)) << i;
    EXPECT_EQ(kClimbClasses[i].button, buttonAt(static_cast<int>(i) + 2)) << i;
  }
  EXPECT_EQ(kGearboxFactor, 1.5);
}

}  // namespace
}  // namespace skarnel
