// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The modeller's worked examples typed into the window and computed with
// "rechnen", under both decimal separators the regional settings give, and
// the two error messages in the program's error box. Expected texts are the
// modeller's figures: 7 cells at 1.14 V under 20 A give 7.98 V and 159.6 W,
// "sehr gut" lifts 7 g per watt, and so on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "driver.h"

namespace skarnel::windows::test {
namespace {

using namespace std::chrono_literals;
using enum Edit;
using enum CheckBox;
using enum Button;

struct Separator {
  const char* name;
  wchar_t registry;  // what the regional settings hold
  char text;         // how it stands in a field
  char foreign;      // the other one, which is no separator here
};

constexpr Separator kComma{"Comma", L',', ',', '.'};
constexpr Separator kDot{"Dot", L'.', '.', ','};

using Texts = std::vector<std::pair<Edit, const char*>>;  // '#' stands for the separator

const Texts kWorkedExample{{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}};

// Every field as it must read: empty, then the inputs, then what the run changed.
std::vector<std::string> expectedFields(const Texts& inputs, const Texts& changed, char separator) {
  std::vector<std::string> fields(kEditCount);
  for (const Texts* list : {&inputs, &changed}) {
    for (const auto& [e, t] : *list) fields[static_cast<std::size_t>(index(e))] = withSeparator(t, separator);
  }
  return fields;
}

void expectFields(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  for (int i = 0; i < kEditCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(actual[k], expected[k]) << "Edit" << i + 1;
  }
}

std::vector<CheckBox> tickedBoxes(const Program& p) {
  std::vector<CheckBox> out;
  for (int i = 0; i < kCheckBoxCount; ++i) {
    if (p.checked(checkBoxAt(i))) out.push_back(checkBoxAt(i));
  }
  return out;
}

// Clicks "rechnen" and waits for the fields to read as expected (or for an
// error box, which fails the case).
void computeAndExpect(Program& p, const std::vector<std::string>& expected) {
  p.click(Button1);
  waitFor([&] { return p.fields() == expected || p.messageBox(0ms).has_value(); });
  if (auto box = p.messageBox(200ms)) {
    ADD_FAILURE() << "unexpected error box: " << box->text;
    p.pressOk(*box);
  }
  expectFields(p.fields(), expected);
}

class Calculation : public testing::TestWithParam<Separator> {};

// ---------------------------------------------------------------------------

struct Example {
  const char* name;
  Button classButton;                // the class selected with its button
  std::vector<CheckBox> tickByHand;  // boxes ticked through their caption, gearbox included
  Texts inputs;
  Texts changed;  // fields whose text "rechnen" changes, with that text
};

const std::vector<Example>& examples() {
  static const std::vector<Example> rows{
      {"SehrGut7Cells20A1700mAh",
       Button6,
       {},
       kWorkedExample,
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "1117#2"}, {Edit20, "0"}}},
      // Each class through its button: 159.6 W times its grams per watt.
      {"Spitze",
       Button3,
       {},
       kWorkedExample,
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "478#8"}, {Edit20, "0"}}},
      {"Enorm",
       Button4,
       {},
       kWorkedExample,
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "638#4"}, {Edit20, "0"}}},
      {"Stark",
       Button5,
       {},
       kWorkedExample,
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "798"}, {Edit20, "0"}}},
      {"Gut",
       Button7,
       {},
       kWorkedExample,
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "1596"}, {Edit20, "0"}}},
      {"Mittel",
       Button8,
       {},
       kWorkedExample,
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "2394"}, {Edit20, "0"}}},
      {"Schwach",
       Button9,
       {},
       kWorkedExample,
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "3192"}, {Edit20, "0"}}},
      // A class ticked by hand beside the selected one: the lower of the two
      // counts, whichever was ticked by hand.
      {"SchwachTickedByHandCounts",
       Button6,
       {CheckBox8},
       kWorkedExample,
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "3192"}, {Edit20, "0"}}},
      {"EnormTickedByHandSehrGutCounts",
       Button6,
       {CheckBox3},
       kWorkedExample,
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "1117#2"}, {Edit20, "0"}}},
      // A gearbox: 1.5 times the grams per watt.
      {"SehrGutWithGearbox",
       Button6,
       {CheckBox1},
       kWorkedExample,
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "1675#8"}, {Edit20, "0"}}},
      // Out of range: the fields show the bounds, the run uses 4 cells at 2 A.
      {"FourCellsTwoAmps",
       Button6,
       {},
       {{Edit1, "4"}, {Edit2, "2"}},
       {{Edit1, "6"}, {Edit2, "3"}, {Edit4, "4#72"}, {Edit5, "9#44"}, {Edit6, "66#08"}, {Edit20, "0"}}},
      {"TwelveAndAHalfCells",
       Button6,
       {},
       {{Edit1, "12#5"}, {Edit2, "20"}, {Edit3, "1700"}},
       {{Edit1, "12"}, {Edit4, "14#25"}, {Edit5, "285"}, {Edit7, "5#1"}, {Edit6, "1995"}, {Edit20, "0"}}},
      // Wing area and loading: 1500 mm x 200 mm = 30 dm², 1200 g on it.
      {"WingAreaAndLoading",
       Button6,
       {},
       {{Edit8, "1500"}, {Edit9, "200"}, {Edit10, "1200"}},
       {{Edit11, "30"}, {Edit12, "40"}, {Edit20, "0"}}},
      // EWD from the heights over the plate.
      {"EwdWingAboveStabiliser",
       Button6,
       {},
       {{Edit14, "200"}, {Edit15, "25"}, {Edit16, "20"}, {Edit17, "120"}, {Edit18, "15"}, {Edit19, "15"}},
       {{Edit20, "1#43225"}}},
      {"EwdBothSurfacesInclined",
       Button6,
       {},
       {{Edit14, "180"}, {Edit15, "30"}, {Edit16, "20"}, {Edit17, "100"}, {Edit18, "12"}, {Edit19, "10"}},
       {{Edit20, "2#03697777777778"}}},
  };
  return rows;
}

TEST_P(Calculation, WorkedExamples) {
  const Separator sep = GetParam();
  Program p(sep.registry);
  for (const Example& example : examples()) {
    SCOPED_TRACE(example.name);
    p.reset();
    if (example.classButton != Button6) {
      p.click(example.classButton);
    }
    const CheckBox selected = [&] {
      for (const ClimbClass& c : kClimbClasses) {
        if (c.button == example.classButton) return c.box;
      }
      return CheckBox5;
    }();
    // The button makes its class the only ticked one.
    ASSERT_TRUE(waitFor([&] { return tickedBoxes(p) == std::vector<CheckBox>{selected}; }))
        << "after a click on Button" << static_cast<int>(example.classButton);
    std::vector<CheckBox> ticked{selected};
    for (CheckBox b : example.tickByHand) {
      p.clickCaption(b);
      ASSERT_TRUE(waitFor([&] { return p.checked(b); }))
          << "a click on its caption does not tick CheckBox" << static_cast<int>(b);
      ticked.push_back(b);
    }
    std::sort(ticked.begin(), ticked.end());
    ASSERT_EQ(tickedBoxes(p), ticked);
    for (const auto& [e, t] : example.inputs) p.enter(e, withSeparator(t, sep.text));
    computeAndExpect(p, expectedFields(example.inputs, example.changed, sep.text));
    // "rechnen" reads the boxes and leaves them as they are.
    EXPECT_EQ(tickedBoxes(p), ticked);
  }
}

// Thrust mode shows the thrust field instead of the electric ones; the
// measured thrust replaces the electric estimate and "rechnen" empties the
// hidden electric fields. Back in electric mode the thrust is gone.
TEST_P(Calculation, ThrustMode) {
  const Separator sep = GetParam();
  Program p(sep.registry);
  ASSERT_FALSE(p.visible(Edit13));
  for (const auto& [e, t] : kWorkedExample) p.enter(e, t);
  p.click(Button7);  // "gut": 3 g of model per gram of thrust
  const auto thrustShown = [&] {
    return p.visible(Edit13) && !p.visible(Edit1) && !p.visible(Edit2) && !p.visible(Edit3);
  };
  ASSERT_TRUE(p.clickAndWait(Button11, thrustShown)) << "Button11 does not show Edit13 alone";
  // Hidden, the electric inputs keep their text.
  EXPECT_EQ(p.text(Edit1), "7");
  p.enter(Edit13, "800");
  computeAndExpect(p, expectedFields({{Edit13, "800"}}, {{Edit6, "2400"}, {Edit20, "0"}}, sep.text));

  const auto electricShown = [&] {
    return !p.visible(Edit13) && p.visible(Edit1) && p.visible(Edit2) && p.visible(Edit3);
  };
  ASSERT_TRUE(p.clickAndWait(Button10, electricShown)) << "Button10 does not show the electric fields alone";
  EXPECT_EQ(p.text(Edit13), "");
  // With the thrust gone, the electric fields count again.
  for (const auto& [e, t] : kWorkedExample) p.enter(e, t);
  computeAndExpect(
      p, expectedFields(kWorkedExample,
                        {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "1596"}, {Edit20, "0"}}, sep.text));
}

// "löschen" empties all 20 fields, results and inputs alike, and leaves the
// class and the gearbox as they are.
TEST_P(Calculation, ClearEmptiesEveryField) {
  const Separator sep = GetParam();
  Program p(sep.registry);
  const Texts inputs{{Edit1, "7"},   {Edit2, "20"},    {Edit3, "1700"}, {Edit8, "1500"},
                     {Edit9, "200"}, {Edit10, "1200"}, {Edit14, "200"}, {Edit15, "25"},
                     {Edit16, "20"}, {Edit17, "120"},  {Edit18, "15"},  {Edit19, "15"}};
  p.clickCaption(CheckBox1);
  ASSERT_TRUE(waitFor([&] { return p.checked(CheckBox1); }));
  for (const auto& [e, t] : inputs) p.enter(e, t);
  computeAndExpect(p, expectedFields(inputs,
                                     {{Edit4, "7#98"},
                                      {Edit5, "159#6"},
                                      {Edit7, "5#1"},
                                      {Edit6, "1675#8"},
                                      {Edit11, "30"},
                                      {Edit12, "40"},
                                      {Edit20, "1#43225"}},
                                     sep.text));
  ASSERT_TRUE(p.clickAndWait(Button2, [&] { return p.fields() == std::vector<std::string>(kEditCount); }));
  expectFields(p.fields(), std::vector<std::string>(kEditCount));
  EXPECT_EQ(tickedBoxes(p), (std::vector<CheckBox>{CheckBox1, CheckBox5}));
  EXPECT_FALSE(p.visible(Edit13));
}

// ---------------------------------------------------------------------------

struct Failing {
  const char* name;
  Texts inputs;  // '#': the separator, '~': the other one
  const char* message;
};

const std::vector<Failing>& failing() {
  static const std::vector<Failing> rows{
      {"NotANumber",
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}, {Edit8, "1500"}, {Edit9, "200"}, {Edit10, "abc"}},
       "'abc' ist kein gültiger Gleitkommawert."},
      // The other separator makes no number: the message quotes the text.
      {"ForeignSeparator",
       {{Edit1, "7"}, {Edit2, "8~26"}, {Edit3, "1700"}},
       "'8~26' ist kein gültiger Gleitkommawert."},
      // Beyond the range of a double, as typed or as computed.
      {"TypedOverflow", {{Edit1, "7"}, {Edit2, "1E400"}, {Edit3, "1700"}}, "Gleitkommaüberlauf."},
      {"SpanTimesChordOverflows", {{Edit8, "1E300"}, {Edit9, "1E10"}, {Edit10, "1200"}}, "Gleitkommaüberlauf."},
  };
  return rows;
}

std::string withSeparators(std::string_view pattern, const Separator& sep) {
  std::string out = withSeparator(pattern, sep.text);
  std::replace(out.begin(), out.end(), '~', sep.foreign);
  return out;
}

// The error box: captioned with the program's name, the message with its
// full stop, the stop icon, OK; and not one field changed.
TEST_P(Calculation, ErrorsChangeNoField) {
  const Separator sep = GetParam();
  Program p(sep.registry);
  for (const Failing& run : failing()) {
    SCOPED_TRACE(run.name);
    p.reset();
    std::vector<std::string> before(kEditCount);
    for (const auto& [e, t] : run.inputs) {
      const std::string typed = withSeparators(t, sep);
      p.enter(e, typed);
      before[static_cast<std::size_t>(index(e))] = typed;
    }
    p.click(Button1);
    const auto box = p.messageBox(5s);
    ASSERT_TRUE(box.has_value()) << "no error box after \"rechnen\"";
    EXPECT_EQ(box->caption, "skarnel");
    EXPECT_EQ(box->text, withSeparators(run.message, sep));
    EXPECT_NE(box->icon, nullptr) << "no icon in the error box";
    // While the box is open the window waits for it.
    EXPECT_FALSE(IsWindowEnabled(p.main()));
    p.pressOk(*box);
    expectFields(p.fields(), before);
    EXPECT_TRUE(IsWindowEnabled(p.main()));
    EXPECT_EQ(tickedBoxes(p), std::vector<CheckBox>{CheckBox5});
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, Calculation, testing::Values(kComma, kDot),
                         [](const testing::TestParamInfo<Separator>& info) { return info.param.name; });

// ---------------------------------------------------------------------------

// The user changes the decimal separator in the regional settings while the
// window is open: the next "rechnen" reads and writes with the new one.
TEST(RegionalSettings, SeparatorChangedWhileOpen) {
  Program p(L'.');
  for (const auto& [e, t] : kWorkedExample) p.enter(e, t);
  const auto results = [](char separator) {
    return expectedFields(kWorkedExample,
                          {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "1117#2"}, {Edit20, "0"}},
                          separator);
  };
  computeAndExpect(p, results('.'));

  const auto change = [](wchar_t separator) {
    setRegistryDecimal(separator);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 5000,
                        &answer);
  };
  change(L',');
  computeAndExpect(p, results(','));
  // A comma is now what a number is typed with.
  p.enter(Edit2, "20,0");
  computeAndExpect(
      p, expectedFields({{Edit1, "7"}, {Edit2, "20,0"}, {Edit3, "1700"}},
                        {{Edit4, "7,98"}, {Edit5, "159,6"}, {Edit7, "5,1"}, {Edit6, "1117,2"}, {Edit20, "0"}}, ','));
  p.enter(Edit2, "20");
  change(L'.');
  computeAndExpect(p, results('.'));
}

// A separator change rewrites every figure already in the fields, typed or
// computed, so that the next "rechnen", which reads the EWD result back as
// well as the inputs, reads what the window shows: no error box.
TEST(RegionalSettings, SeparatorChangeRewritesTheFigures) {
  Program p(L'.');
  // A negative EWD (the stabiliser's leading edge 1 mm higher), and a typed
  // figure with a separator in it.
  const Texts inputs{{Edit1, "7"},   {Edit2, "20"},  {Edit3, "1700"},  {Edit14, "100"}, {Edit15, "0"},
                     {Edit16, "0"},  {Edit17, "100"}, {Edit18, "1#0"}, {Edit19, "0"}};
  const Texts results{{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "1117#2"}, {Edit20, "-0#5729"}};
  for (const auto& [e, t] : inputs) p.enter(e, withSeparator(t, '.'));
  computeAndExpect(p, expectedFields(inputs, results, '.'));

  setRegistryDecimal(L',');
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 5000,
                      &answer);
  const std::vector<std::string> rewritten = expectedFields(inputs, results, ',');
  EXPECT_TRUE(waitFor([&] { return p.fields() == rewritten; })) << "the figures keep their old separator";
  expectFields(p.fields(), rewritten);
  // The next run reads every figure, the EWD result included, and writes
  // the same results with the new separator.
  computeAndExpect(p, rewritten);
}

}  // namespace
}  // namespace skarnel::windows::test
