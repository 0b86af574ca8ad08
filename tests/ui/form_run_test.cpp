// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole calculation runs on the in-memory window: the texts typed into the
// fields and the ticked boxes go in, and afterwards every one of the 20 fields
// is checked, the ones that must stay as they were included. Expected texts
// are the modeller's figures (7 cells at 1.14 V under 20 A give 7.98 V ...).

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form_run.h"
#include "errors.h"
#include "memory_form.h"
#include "separators.h"

namespace skarnel {
namespace {

using test::Separator;
using test::settings;
using test::withSeparator;
using enum Edit;
using enum CheckBox;

// Passes everything through to the in-memory window and notes each text a run
// writes, in order, and any other call it makes.
class Recorder final : public FormModel {
 public:
  explicit Recorder(MemoryForm& form) : form_(form) {}

  [[nodiscard]] std::string text(Edit e) const override { return form_.text(e); }
  void setText(Edit e, std::string_view text) override {
    writes.emplace_back(e, std::string(text));
    form_.setText(e, text);
  }
  void setEnabled(Edit, bool) override { ++otherCalls; }
  void setVisible(Edit, bool) override { ++otherCalls; }
  [[nodiscard]] bool checked(CheckBox b) const override { return form_.checked(b); }
  void setChecked(CheckBox, bool) override { ++otherCalls; }
  void setCaptionColour(CheckBox, Colour) override { ++otherCalls; }
  void click(Button) override { ++otherCalls; }

  std::vector<std::pair<Edit, std::string>> writes;
  int otherCalls = 0;

 private:
  MemoryForm& form_;
};

using Texts = std::vector<std::pair<Edit, const char*>>;  // '#' stands for the separator

// What the result fields show before a run: whatever an earlier run or the
// user left there. The run never reads them (except Edit20), so any text will
// do, and a text no run can write shows every field that was left alone.
const Texts kEarlierResults{
    {Edit4, "alt4"}, {Edit5, "alt5"}, {Edit6, "alt6"}, {Edit7, "alt7"}, {Edit11, "alt11"}, {Edit12, "alt12"},
};

struct Window {
  MemoryForm form;
  std::array<std::string, kEditCount> before;

  Window(const Texts& inputs, const std::vector<CheckBox>& ticked, const Separator& sep) {
    for (const auto& [e, t] : kEarlierResults) form.setText(e, t);
    for (const auto& [e, t] : inputs) form.setText(e, withSeparator(t, sep));
    for (CheckBox b : ticked) form.setChecked(b, true);
    for (int i = 0; i < kEditCount; ++i) before[static_cast<std::size_t>(i)] = form.text(editAt(i));
  }

  // Every field: the changed ones as listed, all others as before the run.
  void expectFields(const Texts& changed, const Separator& sep) const {
    std::array<std::string, kEditCount> expected = before;
    for (const auto& [e, t] : changed) expected[static_cast<std::size_t>(index(e))] = withSeparator(t, sep);
    for (int i = 0; i < kEditCount; ++i) {
      EXPECT_EQ(form.text(editAt(i)), expected[static_cast<std::size_t>(i)]) << "Edit" << i + 1;
    }
  }
};

constexpr std::array<Separator, 3> kSeparators = test::kAllSeparators;

// ---------------------------------------------------------------------------
// Runs that complete.

struct Completing {
  const char* name;
  Texts inputs;
  std::vector<CheckBox> ticked;
  Texts changed;  // fields whose text differs afterwards, with that text
};

const std::vector<Completing>& runs() {
  static const std::vector<Completing> rows{
      // Electric mode, the worked examples.
      {"SehrGut7Cells20A1700mAh",
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}},
       {CheckBox5},
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "1117#2"}, {Edit20, "0"}}},
      {"SehrGutWithGearbox",
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}},
       {CheckBox5, CheckBox1},
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "1675#8"}, {Edit20, "0"}}},
      {"Gut10AIsInThe118Band",
       {{Edit1, "8"}, {Edit2, "10"}, {Edit3, "2000"}},
       {CheckBox6},
       {{Edit4, "9#44"}, {Edit5, "94#4"}, {Edit7, "12"}, {Edit6, "944"}, {Edit20, "0"}}},
      {"Spitze16AIsInThe116Band",
       {{Edit1, "6"}, {Edit2, "16"}, {Edit3, "1000"}},
       {CheckBox2},
       {{Edit4, "6#96"}, {Edit5, "111#36"}, {Edit7, "3#75"}, {Edit6, "334#08"}, {Edit20, "0"}}},
      {"Mittel30A",
       {{Edit1, "10"}, {Edit2, "30"}, {Edit3, "3000"}},
       {CheckBox7},
       {{Edit4, "10#4"}, {Edit5, "312"}, {Edit7, "6"}, {Edit6, "4680"}, {Edit20, "0"}}},
      {"SchwachGearboxNoCapacity",
       {{Edit1, "12"}, {Edit2, "25"}, {Edit3, ""}},
       {CheckBox8, CheckBox1},
       {{Edit4, "13#44"}, {Edit5, "336"}, {Edit6, "10080"}, {Edit20, "0"}}},
      {"EnormAndGutTickedGutCounts",
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}},
       {CheckBox3, CheckBox6},
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "1596"}, {Edit20, "0"}}},
      {"NoClassElectric",
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}},
       {},
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "0"}, {Edit20, "0"}}},
      // Cell voltage bands by current, 10 cells, "sehr gut": the upper bound
      // belongs to its band.
      {"Band10A", {{Edit1, "10"}, {Edit2, "10"}}, {CheckBox5},
       {{Edit4, "11#8"}, {Edit5, "118"}, {Edit6, "826"}, {Edit20, "0"}}},
      {"Band10Point5A", {{Edit1, "10"}, {Edit2, "10#5"}}, {CheckBox5},
       {{Edit4, "11#6"}, {Edit5, "121#8"}, {Edit6, "852#6"}, {Edit20, "0"}}},
      {"Band16A", {{Edit1, "10"}, {Edit2, "16"}}, {CheckBox5},
       {{Edit4, "11#6"}, {Edit5, "185#6"}, {Edit6, "1299#2"}, {Edit20, "0"}}},
      {"Band17A", {{Edit1, "10"}, {Edit2, "17"}}, {CheckBox5},
       {{Edit4, "11#4"}, {Edit5, "193#8"}, {Edit6, "1356#6"}, {Edit20, "0"}}},
      {"Band20A", {{Edit1, "10"}, {Edit2, "20"}}, {CheckBox5},
       {{Edit4, "11#4"}, {Edit5, "228"}, {Edit6, "1596"}, {Edit20, "0"}}},
      {"Band21A", {{Edit1, "10"}, {Edit2, "21"}}, {CheckBox5},
       {{Edit4, "11#2"}, {Edit5, "235#2"}, {Edit6, "1646#4"}, {Edit20, "0"}}},
      {"Band25A", {{Edit1, "10"}, {Edit2, "25"}}, {CheckBox5},
       {{Edit4, "11#2"}, {Edit5, "280"}, {Edit6, "1960"}, {Edit20, "0"}}},
      {"Band26A", {{Edit1, "10"}, {Edit2, "26"}}, {CheckBox5},
       {{Edit4, "10#4"}, {Edit5, "270#4"}, {Edit6, "1892#8"}, {Edit20, "0"}}},
      // Out-of-range inputs show their bound; the run computes with the
      // numbers as typed.
      {"FourCellsTwoAmps",
       {{Edit1, "4"}, {Edit2, "2"}},
       {CheckBox5},
       {{Edit1, "6"}, {Edit2, "3"}, {Edit4, "4#72"}, {Edit5, "9#44"}, {Edit6, "66#08"}, {Edit20, "0"}}},
      {"ThirteenCells55Amps",
       {{Edit1, "13"}, {Edit2, "55"}, {Edit3, "1000"}},
       {CheckBox5},
       {{Edit1, "12"}, {Edit2, "50"}, {Edit4, "13#52"}, {Edit5, "743#6"}, {Edit7, "1#09090909090909"},
        {Edit6, "5205#2"}, {Edit20, "0"}}},
      {"TwelveAndAHalfCells",
       {{Edit1, "12#5"}, {Edit2, "20"}, {Edit3, "1700"}},
       {CheckBox5},
       {{Edit1, "12"}, {Edit4, "14#25"}, {Edit5, "285"}, {Edit7, "5#1"}, {Edit6, "1995"}, {Edit20, "0"}}},
      {"NegativeCells",
       {{Edit1, "-1"}, {Edit2, "20"}, {Edit3, "1700"}},
       {CheckBox5},
       {{Edit1, "6"}, {Edit7, "5#1"}, {Edit20, "0"}}},
      // A value at its bound needs no correction, however it is spelt: the
      // field keeps the user's text exactly.
      {"CellsAndCurrentAtLowerBoundWithSeparator",
       {{Edit1, "6#0"}, {Edit2, "3#0"}, {Edit3, "1000"}},
       {CheckBox5},
       {{Edit4, "7#08"}, {Edit5, "21#24"}, {Edit7, "20"}, {Edit6, "148#68"}, {Edit20, "0"}}},
      {"CellsAndCurrentAtLowerBoundWithBlanksAndExponent",
       {{Edit1, " 6"}, {Edit2, "3E0 "}, {Edit3, "1000"}},
       {CheckBox5},
       {{Edit4, "7#08"}, {Edit5, "21#24"}, {Edit7, "20"}, {Edit6, "148#68"}, {Edit20, "0"}}},
      {"CellsAndCurrentAtLowerBoundInOtherSpellings",
       {{Edit1, "6E0"}, {Edit2, " +3#00"}, {Edit3, "1000"}},
       {CheckBox5},
       {{Edit4, "7#08"}, {Edit5, "21#24"}, {Edit7, "20"}, {Edit6, "148#68"}, {Edit20, "0"}}},
      {"CellsAndCurrentAtUpperBoundWithSeparator",
       {{Edit1, "12#0"}, {Edit2, "50#0"}, {Edit3, "1000"}},
       {CheckBox5},
       {{Edit4, "12#48"}, {Edit5, "624"}, {Edit7, "1#2"}, {Edit6, "4368"}, {Edit20, "0"}}},
      {"NegativeCurrent",
       {{Edit1, "7"}, {Edit2, "-5"}, {Edit3, "1700"}},
       {CheckBox5},
       {{Edit2, "3"}, {Edit20, "0"}}},
      // Zero or empty fields end up empty, not at their bound.
      {"ZeroCells",
       {{Edit1, "0"}, {Edit2, "20"}, {Edit3, "1700"}},
       {CheckBox5},
       {{Edit1, ""}, {Edit7, "5#1"}, {Edit20, "0"}}},
      {"EmptyCells",
       {{Edit1, ""}, {Edit2, "20"}, {Edit3, "1700"}},
       {CheckBox5},
       {{Edit7, "5#1"}, {Edit20, "0"}}},
      {"ZeroCurrent",
       {{Edit1, "7"}, {Edit2, "0"}, {Edit3, "1700"}},
       {CheckBox5},
       {{Edit2, ""}, {Edit20, "0"}}},
      {"EmptyCurrent",
       {{Edit1, "7"}, {Edit2, ""}, {Edit3, "1700"}},
       {CheckBox5},
       {{Edit20, "0"}}},
      {"ZeroCapacity",
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "0"}},
       {CheckBox5},
       {{Edit3, ""}, {Edit4, "7#98"}, {Edit5, "159#6"}, {Edit6, "1117#2"}, {Edit20, "0"}}},
      {"ZeroSpanChordWeightThrust",
       {{Edit8, "0"}, {Edit9, "0#0"}, {Edit10, "-0"}, {Edit13, "0E5"}},
       {CheckBox5},
       {{Edit8, ""}, {Edit9, ""}, {Edit10, ""}, {Edit13, ""}, {Edit20, "0"}}},
      {"AllEmptyNoClass", {}, {}, {{Edit20, "0"}}},
      // Wing area and loading.
      {"WingAreaAndLoading",
       {{Edit8, "1500"}, {Edit9, "200"}, {Edit10, "1200"}},
       {CheckBox5},
       {{Edit11, "30"}, {Edit12, "40"}, {Edit20, "0"}}},
      {"WeightWithoutArea", {{Edit10, "1200"}}, {CheckBox5}, {{Edit20, "0"}}},
      // Area 1E-400 dm² underflows to 0 without an error: shown, but no
      // loading follows from it.
      {"UnderflowingArea",
       {{Edit8, "1E-200"}, {Edit9, "1E-200"}, {Edit10, "1200"}},
       {CheckBox5},
       {{Edit11, "0"}, {Edit20, "0"}}},
      // Thrust mode: the measured thrust replaces the electric estimate.
      {"ThrustGutClearsElectricFields",
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}, {Edit13, "800"}},
       {CheckBox6},
       {{Edit1, ""}, {Edit2, ""}, {Edit3, ""}, {Edit4, ""}, {Edit5, ""}, {Edit7, ""}, {Edit6, "2400"},
        {Edit20, "0"}}},
      {"ThrustNoClass", {{Edit13, "800"}}, {}, {{Edit6, "0"}, {Edit20, "0"}}},
      {"ThrustNoClassElectricFilled",
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}, {Edit13, "800"}},
       {},
       {{Edit4, "7#98"}, {Edit5, "159#6"}, {Edit7, "5#1"}, {Edit6, "0"}, {Edit20, "0"}}},
      // EWD from the heights over the plate.
      {"EwdWingAboveStabiliser",
       {{Edit14, "200"}, {Edit15, "25"}, {Edit16, "20"}, {Edit17, "120"}, {Edit18, "15"}, {Edit19, "15"}},
       {CheckBox5},
       {{Edit20, "1#43225"}}},
      {"EwdBothSurfacesInclined",
       {{Edit14, "180"}, {Edit15, "30"}, {Edit16, "20"}, {Edit17, "100"}, {Edit18, "12"}, {Edit19, "10"}},
       {CheckBox5},
       {{Edit20, "2#03697777777778"}}},
      {"EwdZeroHeightsCount",
       {{Edit14, "200"}, {Edit15, "0"}, {Edit16, "0"}, {Edit17, "100"}, {Edit18, "0"}, {Edit19, "2"}},
       {CheckBox5},
       {{Edit20, "1#1458"}}},
      {"EwdNotAboveLowestKeepsItsText",
       {{Edit14, "100"}, {Edit15, "0"}, {Edit16, "50"}, {Edit17, "100"}, {Edit18, "0"}, {Edit19, "0"},
        {Edit20, "1#50"}},
       {CheckBox5},
       {}},
      {"EwdNotAboveLowestKeepsBlanks",
       {{Edit14, "100"}, {Edit15, "0"}, {Edit16, "50"}, {Edit17, "100"}, {Edit18, "0"}, {Edit19, "0"},
        {Edit20, "  7 "}},
       {CheckBox5},
       {}},
      {"EwdIncompleteEmptyFieldShowsZero",
       {{Edit14, "200"}, {Edit15, "25"}, {Edit16, "20"}, {Edit17, ""}, {Edit18, "15"}, {Edit19, "15"}},
       {CheckBox5},
       {{Edit20, "0"}}},
      {"EwdIncompleteShowsItsOwnNumber",
       {{Edit14, "200"}, {Edit15, "25"}, {Edit16, "20"}, {Edit17, ""}, {Edit18, "15"}, {Edit19, "15"},
        {Edit20, "  2#50 "}},
       {CheckBox5},
       {{Edit20, "2#5"}}},
      {"EwdIncompleteExponentText", {{Edit20, "1e1"}}, {CheckBox5}, {{Edit20, "10"}}},
      {"EwdIncompleteJustAboveLowest", {{Edit20, "-21#50"}}, {CheckBox5}, {{Edit20, "-21#5"}}},
      {"EwdIncompleteAtLowest", {{Edit20, "-22#0"}}, {CheckBox5}, {}},
      {"EwdIncompleteBelowLowest", {{Edit20, "-30"}}, {CheckBox5}, {}},
      {"EwdNegativeHeightIsIncomplete",
       {{Edit14, "200"}, {Edit15, "-1"}, {Edit16, "20"}, {Edit17, "120"}, {Edit18, "15"}, {Edit19, "15"},
        {Edit20, "3#0"}},
       {CheckBox5},
       {{Edit20, "3"}}},
      {"EwdZeroChordIsIncompleteAndStays",
       {{Edit14, "0"}, {Edit15, "25"}, {Edit16, "20"}, {Edit17, "120"}, {Edit18, "15"}, {Edit19, "15"},
        {Edit20, "3#0"}},
       {CheckBox5},
       {{Edit20, "3"}}},
      // The separator examples: each text converts, and a text that needs no
      // correction keeps its blanks.
      {"SeparatorExamples",
       {{Edit1, " 12 "}, {Edit2, "+5"}, {Edit3, "1e3"}, {Edit8, "8#26"}, {Edit9, "#5"}},
       {CheckBox5},
       {{Edit4, "14#16"}, {Edit5, "70#8"}, {Edit7, "12"}, {Edit11, "0#000413"}, {Edit6, "495#6"},
        {Edit20, "0"}}},
      // Where the digits depend on rounding exactly at the stores. The flight
      // time is evaluated in extended precision and stored once; rounding after
      // each step would give 5.45454545454546 and 0.906976744186047.
      {"FlightTimeStoredOnce",
       {{Edit2, "11"}, {Edit3, "1000"}},
       {CheckBox5},
       {{Edit7, "5#45454545454545"}, {Edit20, "0"}}},
      {"FlightTimeStoredOnceHotLiner",
       {{Edit2, "43"}, {Edit3, "650"}},
       {CheckBox5},
       {{Edit7, "0#906976744186046"}, {Edit20, "0"}}},
      // The voltage is stored before it multiplies the current: 11 x 1.04 V
      // becomes the double just above 11.44, and the power shows ...619; the
      // unstored product would show 316.798638723618.
      {"PowerFromStoredVoltage",
       {{Edit1, "11"}, {Edit2, "27#692188699617"}},
       {CheckBox5},
       {{Edit4, "11#44"}, {Edit5, "316#798638723619"}, {Edit6, "2217#59047106533"}, {Edit20, "0"}}},
      // The EWD with 57.29 as an extended constant, the whole expression stored
      // once. 57.29 as a double, or both terms stored, would show ...467.
      {"EwdStoredOnceWithExtendedConstant",
       {{Edit14, "176"}, {Edit15, "20"}, {Edit16, "14"}, {Edit17, "119"}, {Edit18, "15"}, {Edit19, "12"}},
       {CheckBox5},
       {{Edit20, "0#508782467532468"}}},
      // Intermediate values beyond the double range are no overflow as long as
      // the stored result fits.
      {"FlightTimeIntermediateBeyondDoubleRange",
       {{Edit2, "1"}, {Edit3, "1E308"}},
       {CheckBox5},
       {{Edit2, "3"}, {Edit7, "6E306"}, {Edit20, "0"}}},
      {"EwdIntermediateBeyondDoubleRange",
       {{Edit14, "100"}, {Edit15, "1E308"}, {Edit16, "0"}, {Edit17, "100"}, {Edit18, "0"}, {Edit19, "0"}},
       {CheckBox5},
       {{Edit20, "5#729E307"}}},
  };
  return rows;
}

void PrintTo(const Completing& c, std::ostream* os) { *os << c.name; }

// Each row under every separator.
class Button1ClickRun : public testing::TestWithParam<Completing> {};

TEST_P(Button1ClickRun, LeavesEveryField) {
  const Completing& run = GetParam();
  for (const Separator& sep : kSeparators) {
    SCOPED_TRACE(sep.name);
    Window window(run.inputs, run.ticked, sep);
    Recorder recorder(window.form);
    ASSERT_NO_THROW(Button1Click(recorder, settings(sep)));
    window.expectFields(run.changed, sep);
    EXPECT_EQ(recorder.otherCalls, 0);
    // The boxes are read, never changed.
    for (int i = 0; i < kCheckBoxCount; ++i) {
      bool ticked = false;
      for (CheckBox b : run.ticked) ticked = ticked || b == checkBoxAt(i);
      EXPECT_EQ(window.form.checked(checkBoxAt(i)), ticked) << "CheckBox" << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Button1ClickRun, testing::ValuesIn(runs()),
                         [](const testing::TestParamInfo<Completing>& info) { return info.param.name; });

// Results are written in a fixed order: voltage, power, flight time, area,
// loading, model weight, EWD.
std::vector<std::pair<Edit, std::string>> resultWrites(const Recorder& r) {
  std::vector<std::pair<Edit, std::string>> out;
  for (const auto& w : r.writes) {
    if (w.first == Edit4 || w.first == Edit5 || w.first == Edit6 || w.first == Edit7 ||
        w.first == Edit11 || w.first == Edit12 || w.first == Edit20) {
      out.push_back(w);
    }
  }
  return out;
}

TEST(Button1Click, WritesResultsInOrder) {
  Window window({{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}, {Edit8, "1500"}, {Edit9, "200"},
                 {Edit10, "1200"}, {Edit14, "180"}, {Edit15, "30"}, {Edit16, "20"}, {Edit17, "100"},
                 {Edit18, "12"}, {Edit19, "10"}},
                {CheckBox5}, test::kDot);
  Recorder recorder(window.form);
  Button1Click(recorder, FormatSettings{});
  const std::vector<std::pair<Edit, std::string>> expected{
      {Edit6, ""},       {Edit4, "7.98"}, {Edit5, "159.6"},  {Edit7, "5.1"},
      {Edit11, "30"},    {Edit12, "40"},  {Edit6, "1117.2"}, {Edit20, "2.03697777777778"},
  };
  EXPECT_EQ(resultWrites(recorder), expected);
}

TEST(Button1Click, ThrustModeEmptiesElectricFieldsInOrderBeforeTheWeight) {
  Window window({{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}, {Edit13, "800"}}, {CheckBox6},
                test::kDot);
  Recorder recorder(window.form);
  Button1Click(recorder, FormatSettings{});
  const std::vector<std::pair<Edit, std::string>> expected{
      {Edit1, ""}, {Edit2, ""}, {Edit3, ""},    {Edit4, ""},
      {Edit5, ""}, {Edit7, ""}, {Edit6, "2400"}, {Edit20, "0"},
  };
  std::vector<std::pair<Edit, std::string>> afterElectric;
  bool seenEdit6Emptied = false;
  for (const auto& w : recorder.writes) {
    if (seenEdit6Emptied) afterElectric.push_back(w);
    if (w == std::pair<Edit, std::string>{Edit6, ""}) seenEdit6Emptied = true;
  }
  EXPECT_TRUE(seenEdit6Emptied);
  EXPECT_EQ(afterElectric, expected);
}

// Thrust mode hides and disables the electric fields; a run still reads them
// and leaves their flags alone.
TEST(Button1Click, ReadsHiddenAndDisabledFields) {
  Window window({{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}, {Edit13, "800"}}, {CheckBox6},
                test::kComma);
  for (Edit e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit7}) {
    window.form.setVisible(e, false);
    window.form.setEnabled(e, false);
  }
  Button1Click(window.form, FormatSettings{U','});
  window.expectFields({{Edit1, ""}, {Edit2, ""}, {Edit3, ""}, {Edit4, ""}, {Edit5, ""}, {Edit7, ""},
                       {Edit6, "2400"}, {Edit20, "0"}},
                      test::kComma);
  for (Edit e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit7}) {
    EXPECT_FALSE(window.form.field(e).visible);
    EXPECT_FALSE(window.form.field(e).enabled);
  }
  // Hidden electric fields without thrust give the electric results: they
  // were read although hidden.
  Window electric({{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}}, {CheckBox5}, test::kComma);
  for (Edit e : {Edit1, Edit2, Edit3}) electric.form.setVisible(e, false);
  Button1Click(electric.form, FormatSettings{U','});
  EXPECT_EQ(electric.form.text(Edit6), "1117,2");
}

// A run keeps nothing: a result whose inputs are gone keeps its old text.
TEST(Button1Click, StaleResultsStay) {
  Window window({{Edit8, "1500"}, {Edit9, "200"}, {Edit10, "1200"}}, {CheckBox5}, test::kDot);
  Button1Click(window.form, FormatSettings{});
  ASSERT_EQ(window.form.text(Edit11), "30");
  ASSERT_EQ(window.form.text(Edit12), "40");
  window.form.setText(Edit8, "");
  const std::array<std::string, kEditCount> before = [&] {
    std::array<std::string, kEditCount> t;
    for (int i = 0; i < kEditCount; ++i) t[static_cast<std::size_t>(i)] = window.form.text(editAt(i));
    return t;
  }();
  Button1Click(window.form, FormatSettings{});
  for (int i = 0; i < kEditCount; ++i) {
    EXPECT_EQ(window.form.text(editAt(i)), before[static_cast<std::size_t>(i)]) << "Edit" << i + 1;
  }
}

// The EWD field is read back: a second run shows the same text.
TEST(Button1Click, EwdShownIsReadBackUnchanged) {
  Window window({{Edit14, "180"}, {Edit15, "30"}, {Edit16, "20"}, {Edit17, "100"}, {Edit18, "12"},
                 {Edit19, "10"}},
                {CheckBox5}, test::kComma);
  Button1Click(window.form, FormatSettings{U','});
  ASSERT_EQ(window.form.text(Edit20), "2,03697777777778");
  window.form.setText(Edit17, "");
  Button1Click(window.form, FormatSettings{U','});
  EXPECT_EQ(window.form.text(Edit20), "2,03697777777778");
}

// ---------------------------------------------------------------------------
// Runs that end in an error.

enum class Raises { Convert, Overflow };

struct Failing {
  const char* name;
  Texts inputs;
  std::vector<CheckBox> ticked;
  Raises raises;
  const char* message;  // '#' stands for the separator
  Texts changed;        // fields changed before the error
  bool beforeAnyWrite;  // raised while converting, so not one text was set
};

const std::vector<Failing>& failingRuns() {
  static const std::vector<Failing> rows{
      {"StrayPointInCurrent",
       {{Edit1, "7"}, {Edit2, " 8#26.1 "}, {Edit3, "1700"}},
       {CheckBox5},
       Raises::Convert,
       "' 8#26.1 ' ist kein gültiger Gleitkommawert",
       {},
       true},
      {"BlanksStayInTheMessage",
       {{Edit1, "7"}, {Edit10, " abc  "}},
       {CheckBox5},
       Raises::Convert,
       "' abc  ' ist kein gültiger Gleitkommawert",
       {},
       true},
      // The first failing field in reading order decides.
      {"ConversionErrorBeforeLaterOverflow",
       {{Edit10, "abc"}, {Edit20, "1E400"}},
       {CheckBox5},
       Raises::Convert,
       "'abc' ist kein gültiger Gleitkommawert",
       {},
       true},
      {"OverflowBeforeLaterConversionError",
       {{Edit2, "1E400"}, {Edit10, "abc"}},
       {CheckBox5},
       Raises::Overflow,
       "Gleitkommaüberlauf",
       {},
       true},
      {"FirstOfTwoBadTexts",
       {{Edit3, "x"}, {Edit8, "y"}},
       {CheckBox5},
       Raises::Convert,
       "'x' ist kein gültiger Gleitkommawert",
       {},
       true},
      // A typed number beyond the double range: nothing changes.
      {"WeightBeyondDoubleRange",
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}, {Edit10, "1E400"}},
       {CheckBox5},
       Raises::Overflow,
       "Gleitkommaüberlauf",
       {},
       true},
      // Overflow while computing: the corrections and emptied fields stand,
      // no result is written.
      {"AreaOverflowsAfterCorrections",
       {{Edit1, "4"}, {Edit2, "20"}, {Edit3, "0"}, {Edit8, "1E300"}, {Edit9, "1E300"}, {Edit10, "0"},
        {Edit20, "5"}},
       {CheckBox5},
       Raises::Overflow,
       "Gleitkommaüberlauf",
       {{Edit1, "6"}, {Edit3, ""}, {Edit10, ""}, {Edit6, ""}},
       false},
      // Span times chord is stored before the division: 1E310 overflows there,
      // though the area 1E306 dm² would fit.
      {"SpanTimesChordOverflowsAtItsStore",
       {{Edit8, "1E300"}, {Edit9, "1E10"}},
       {CheckBox5},
       Raises::Overflow,
       "Gleitkommaüberlauf",
       {},
       false},
      {"PowerOverflows",
       {{Edit1, "1E300"}, {Edit2, "1E10"}},
       {CheckBox5},
       Raises::Overflow,
       "Gleitkommaüberlauf",
       {{Edit1, "12"}, {Edit2, "50"}, {Edit6, ""}},
       false},
      {"ModelWeightOverflows",
       {{Edit1, "1E306"}, {Edit2, "100"}},
       {CheckBox5},
       Raises::Overflow,
       "Gleitkommaüberlauf",
       {{Edit1, "12"}, {Edit2, "50"}, {Edit6, ""}},
       false},
      {"FlightTimeOverflows",
       {{Edit2, "1E-3"}, {Edit3, "1E308"}},
       {CheckBox5},
       Raises::Overflow,
       "Gleitkommaüberlauf",
       {{Edit2, "3"}},
       false},
      {"ThrustWeightOverflowsAfterClearing",
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}, {Edit13, "1E308"}},
       {CheckBox8},
       Raises::Overflow,
       "Gleitkommaüberlauf",
       {{Edit1, ""}, {Edit2, ""}, {Edit3, ""}, {Edit4, ""}, {Edit5, ""}, {Edit6, ""}, {Edit7, ""}},
       false},
      {"EwdOverflows",
       {{Edit14, "1E-10"}, {Edit15, "1E308"}, {Edit16, "0"}, {Edit17, "100"}, {Edit18, "0"}, {Edit19, "0"},
        {Edit20, "1"}},
       {CheckBox5},
       Raises::Overflow,
       "Gleitkommaüberlauf",
       {},
       false},
  };
  return rows;
}

void PrintTo(const Failing& c, std::ostream* os) { *os << c.name; }

class Button1ClickFails : public testing::TestWithParam<Failing> {};

TEST_P(Button1ClickFails, LeavesWhatWasWritten) {
  const Failing& run = GetParam();
  for (const Separator& sep : kSeparators) {
    SCOPED_TRACE(sep.name);
    Window window(run.inputs, run.ticked, sep);
    Recorder recorder(window.form);
    std::string message;
    try {
      Button1Click(recorder, settings(sep));
      ADD_FAILURE() << "no error";
    } catch (const ConvertError& e) {
      EXPECT_EQ(run.raises, Raises::Convert) << e.what();
      message = e.what();
    } catch (const OverflowError& e) {
      EXPECT_EQ(run.raises, Raises::Overflow) << e.what();
      message = e.what();
    }
    EXPECT_EQ(message, withSeparator(run.message, sep));
    window.expectFields(run.changed, sep);
    if (run.beforeAnyWrite) {
      EXPECT_TRUE(recorder.writes.empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Button1ClickFails, testing::ValuesIn(failingRuns()),
                         [](const testing::TestParamInfo<Failing>& info) { return info.param.name; });

// Under a German locale 8.26 is no number; 8,26 is.
TEST(Button1Click, PointTextUnderCommaChangesNoField) {
  Window window({{Edit1, "7"}, {Edit2, "8.26"}, {Edit3, "1700"}}, {CheckBox5}, test::kComma);
  Recorder recorder(window.form);
  try {
    Button1Click(recorder, FormatSettings{U','});
    ADD_FAILURE() << "no error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'8.26' ist kein gültiger Gleitkommawert");
  }
  EXPECT_TRUE(recorder.writes.empty());
  window.expectFields({}, test::kComma);

  window.form.setText(Edit2, "8,26");
  Button1Click(window.form, FormatSettings{U','});
  // 7 cells at 1.18 V, 8.26 A, 1700 mAh, "sehr gut".
  window.expectFields({{Edit2, "8,26"}, {Edit4, "8,26"}, {Edit5, "68,2276"}, {Edit7, "12,3486682808717"},
                       {Edit6, "477,5932"}, {Edit20, "0"}},
                      test::kComma);
}

// "abc" in any one of the 14 fields a run reads: the error names it, and not a
// single field is written.
constexpr std::array<Edit, 14> kReadFields{Edit1,  Edit2,  Edit3,  Edit8,  Edit9,  Edit10, Edit13,
                                           Edit14, Edit15, Edit16, Edit17, Edit18, Edit19, Edit20};

class Button1ClickBadText : public testing::TestWithParam<Edit> {};

TEST_P(Button1ClickBadText, ChangesNoField) {
  for (const Separator& sep : {test::kDot, test::kComma}) {
    Texts inputs{{Edit1, "7"},   {Edit2, "20"},  {Edit3, "1700"}, {Edit8, "1500"}, {Edit9, "200"},
                 {Edit10, "1200"}, {Edit13, "0"},  {Edit14, "180"}, {Edit15, "30"},  {Edit16, "20"},
                 {Edit17, "100"}, {Edit18, "12"}, {Edit19, "10"},  {Edit20, "1#5"}};
    for (auto& [e, t] : inputs) {
      if (e == GetParam()) t = "abc";
    }
    Window window(inputs, {CheckBox5, CheckBox1}, sep);
    Recorder recorder(window.form);
    try {
      Button1Click(recorder, settings(sep));
      ADD_FAILURE() << "no error";
    } catch (const ConvertError& e) {
      EXPECT_STREQ(e.what(), "'abc' ist kein gültiger Gleitkommawert");
      EXPECT_EQ(withFullStop(e.what()), "'abc' ist kein gültiger Gleitkommawert.");
    }
    EXPECT_TRUE(recorder.writes.empty());
    window.expectFields({}, sep);
  }
}

INSTANTIATE_TEST_SUITE_P(EachReadField, Button1ClickBadText, testing::ValuesIn(kReadFields),
                         [](const testing::TestParamInfo<Edit>& info) {
                           return "Edit" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
}  // namespace skarnel
