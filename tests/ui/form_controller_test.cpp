// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The controller every face stands on, on a view held in memory: what the
// view is told is what a window would show.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "errors.h"
#include "form1_layout.h"
#include "form_actions.h"
#include "form_controller.h"
#include "text.h"

namespace skarnel {
namespace {

// A window in memory: the last value each setter gave each control.
class MemoryView final : public FormView {
 public:
  struct Words {
    std::string caption;
    std::string name;
    std::string description;
    std::string toolTip;
  };

  void setText(Edit e, std::string_view text) override { texts[e] = std::string(text); }
  void setEnabled(Edit e, bool on) override { enabled[e] = on; }
  void setVisible(Edit e, bool on) override { visible[e] = on; }
  void setChecked(CheckBox b, bool on) override { checked[b] = on; }
  void setCaptionColour(CheckBox b, Colour c) override { colours[b] = c; }
  void setCaption(const layout::Control& row, std::string_view caption) override {
    words[std::string(row.name)].caption = caption;
  }
  void setAccessibleName(const layout::Control& row, std::string_view name, std::string_view description) override {
    words[std::string(row.name)].name = name;
    words[std::string(row.name)].description = description;
  }
  void setToolTip(const layout::Control& row, std::string_view tip) override {
    words[std::string(row.name)].toolTip = tip;
  }
  void setWindowTitle(std::string_view t) override { title = t; }
  void setChoices(const menu::Choices& c) override {
    language = c.language;
    units = c.units;
    pack = c.pack;
  }

  std::map<Edit, std::string> texts;
  std::map<Edit, bool> enabled;
  std::map<Edit, bool> visible;
  std::map<CheckBox, bool> checked;
  std::map<CheckBox, Colour> colours;
  std::map<std::string, Words> words;
  std::string title;
  std::optional<Language> language;
  std::optional<UnitSystem> units;
  std::optional<Chemistry> pack;
};

class Errors final : public ErrorDisplay {
 public:
  void showError(std::string_view message) override { messages.emplace_back(message); }
  std::vector<std::string> messages;
};

// A started window: controls built, created, activated.
struct Window {
  explicit Window(char32_t separator = U'.', Language language = Language::German,
                  UnitSystem units = UnitSystem::Metric)
      : controller(view, errors, FormatSettings{separator}, language, units) {
    controller.created();
    controller.activated();
  }
  // The user types text into field n.
  void type(int n, std::string_view text) {
    controller.typed(editAt(n - 1), text);
    view.texts[editAt(n - 1)] = std::string(text);
  }
  [[nodiscard]] std::string shown(int n) { return view.texts[editAt(n - 1)]; }

  MemoryView view;
  Errors errors;
  FormController controller;
};

std::string utf8(std::u16string_view s) { return text::toUtf8(s); }

TEST(FormController, StartsInElectricModeAndSelectsSehrGutOnTheFirstActivationOnly) {
  Window w;
  EXPECT_FALSE(w.view.visible[Edit::Edit13]);
  EXPECT_FALSE(w.view.enabled[Edit::Edit13]);
  EXPECT_TRUE(w.view.visible[Edit::Edit1] && w.view.enabled[Edit::Edit3]);
  EXPECT_TRUE(w.controller.wasActivated());
  EXPECT_EQ(w.controller.selectedClass(), CheckBox::CheckBox5);

  w.controller.press(Button::Button3);
  w.controller.activated();  // back from another program
  EXPECT_EQ(w.controller.selectedClass(), CheckBox::CheckBox2);
  for (const ClimbClass& c : kClimbClasses) {
    const bool spitze = c.box == CheckBox::CheckBox2;
    EXPECT_EQ(w.view.checked[c.box], spitze);
    EXPECT_EQ(w.view.colours[c.box], spitze ? Colour::Red : Colour::Black);
    // The face repaints from the controller, which says the same.
    EXPECT_EQ(w.controller.captionColour(c.box), w.view.colours[c.box]);
    EXPECT_EQ(w.controller.checked(c.box), w.view.checked[c.box]);
  }
  EXPECT_TRUE(w.errors.messages.empty());
}

TEST(FormController, BeforeActivationEveryClassCaptionHasTheWindowsTextColour) {
  MemoryView view;
  Errors errors;
  FormController controller(view, errors, FormatSettings{});
  controller.created();
  for (const ClimbClass& c : kClimbClasses) EXPECT_EQ(controller.captionColour(c.box), Colour::WindowText);
  EXPECT_EQ(controller.selectedClass(), std::nullopt);
}

TEST(FormController, EachButtonRunsItsAction) {
  for (const ClimbClass& c : kClimbClasses) {
    Window w;
    w.controller.press(c.button);
    EXPECT_EQ(w.controller.selectedClass(), c.box);
    for (int i = 0; i < kCheckBoxCount; ++i) {
      EXPECT_EQ(w.view.checked[checkBoxAt(i)], checkBoxAt(i) == c.box) << index(c.button) + 1;
    }
  }
  Window w;
  w.controller.press(Button::Button11);
  EXPECT_TRUE(w.view.visible[Edit::Edit13] && w.view.enabled[Edit::Edit13]);
  EXPECT_FALSE(w.view.visible[Edit::Edit1] || w.view.visible[Edit::Edit2] || w.view.visible[Edit::Edit3]);
  w.type(13, "800");
  w.controller.press(Button::Button10);
  EXPECT_EQ(w.shown(13), "");
  EXPECT_EQ(w.controller.text(Edit::Edit13), "");
  EXPECT_TRUE(w.view.visible[Edit::Edit1]);

  w.type(8, "1500");
  w.type(20, "3");
  w.controller.press(Button::Button2);
  for (int n = 1; n <= kEditCount; ++n) EXPECT_EQ(w.shown(n), "") << n;
}

TEST(FormController, RechnenCalculatesTheWorkedExampleWithTheWindowsSeparator) {
  Window w(U',');
  w.type(1, "7");
  w.type(2, "20");
  w.type(3, "1700");
  w.controller.press(Button::Button1);
  EXPECT_EQ(w.shown(4), "7,98");
  EXPECT_EQ(w.shown(5), "159,6");
  EXPECT_EQ(w.shown(7), "5,1");
  EXPECT_EQ(w.shown(6), "1117,2");
  EXPECT_EQ(w.shown(20), "0");
  EXPECT_EQ(w.controller.text(Edit::Edit6), "1117,2");
}

TEST(FormController, AClassTickedByHandCountsButKeepsItsColour) {
  Window w;
  w.controller.ticked(CheckBox::CheckBox8, true);  // "schwach" by its caption
  EXPECT_EQ(w.controller.captionColour(CheckBox::CheckBox8), Colour::Black);
  w.type(1, "7");
  w.type(2, "20");
  w.controller.press(Button::Button1);
  EXPECT_EQ(w.shown(6), "3192");  // 159.6 W × 20 g/W: the slowest ticked class counts
}

struct ErrorCase {
  const char* name;
  int field;
  const char* text;
  Language language;
  const char* message;
};

TEST(FormController, ErrorsReachTheDisplayInTheWindowsLanguageAndChangeNothing) {
  const ErrorCase cases[] = {
      {"not a number, German", 2, "abc", Language::German, "'abc' ist kein gültiger Gleitkommawert"},
      {"not a number, English", 2, "abc", Language::English, "Static current: 'abc' is not a number"},
      {"blanks kept, English", 10, " 1,5 ", Language::English, "Model weight: ' 1,5 ' is not a number"},
      {"an EWD field, English", 18, "1..5", Language::English, "Leading edge (stabiliser): '1..5' is not a number"},
      {"the EWD read back, English", 20, "-", Language::English, "EWD: '-' is not a number"},
      {"thousands, English", 3, "1,700", Language::English,
       "Battery capacity: write 1700 without a thousands separator"},
      {"thousands and decimals, English", 10, " -12,345.5 ", Language::English,
       "Model weight: write -12345.5 without a thousands separator"},
      {"thousands, German as designed", 3, "1,700", Language::German, "'1,700' ist kein gültiger Gleitkommawert"},
      {"no thousands: a group of two", 3, "1,70", Language::English, "Battery capacity: '1,70' is not a number"},
      {"overflow, German", 10, "1E400", Language::German, "Gleitkommaüberlauf"},
      {"overflow, English", 10, "1E400", Language::English, "Model weight: '1E400' is too large"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(U'.', c.language);
    w.type(1, "7");
    w.type(2, "20");
    w.type(c.field, c.text);
    const auto before = w.view.texts;
    w.controller.press(Button::Button1);
    ASSERT_EQ(w.errors.messages.size(), 1U);
    EXPECT_EQ(w.errors.messages[0], c.message);
    EXPECT_EQ(w.view.texts, before);
  }
}

TEST(FormController, AResultTooLargeNamesNoField) {
  for (const auto& [language, message] : {std::pair{Language::German, "Gleitkommaüberlauf"},
                                          std::pair{Language::English, "A result is too large to be shown"}}) {
    Window w(U'.', language);
    w.type(8, "1E300");
    w.type(9, "1E300");
    w.controller.press(Button::Button1);
    ASSERT_EQ(w.errors.messages.size(), 1U);
    EXPECT_EQ(w.errors.messages[0], message);
    EXPECT_EQ(w.shown(11), "");
  }
}

TEST(FormController, ASeparatorChangeRewritesTheFiguresAndTheNextRunReadsThem) {
  Window w(U',');
  w.type(1, "7");
  w.type(2, "20");
  w.type(3, "1700");
  w.controller.press(Button::Button1);
  w.controller.separatorChanged(U'.');
  EXPECT_EQ(w.controller.formatSettings().decimalSeparator, U'.');
  EXPECT_EQ(w.shown(4), "7.98");
  EXPECT_EQ(w.shown(6), "1117.2");
  w.controller.press(Button::Button1);
  EXPECT_TRUE(w.errors.messages.empty());
  EXPECT_EQ(w.shown(5), "159.6");
}

TEST(FormController, ASeparatorChangeAfterASwitchOfUnitsIsNotUndoneBySwitchingBack) {
  // 5,0 in is 127 mm, written without a separator, so the separator change
  // leaves that text as it stands; switching back must then convert it, not
  // restore a figure written with the separator no longer in force.
  Window w(U',', Language::German, UnitSystem::Imperial);
  w.type(8, "5,0");
  w.controller.chooseUnits(UnitSystem::Metric);
  EXPECT_EQ(w.shown(8), "127");
  w.controller.separatorChanged(U'.');
  w.controller.chooseUnits(UnitSystem::Imperial);
  EXPECT_EQ(w.shown(8), "5");
}

TEST(FormController, ASeparatorThatCouldBePartOfAFigureNeverChangesItsNumber) {
  struct Case {
    char32_t from;
    char32_t to;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {U'-', U'.', "-1-5", "-1.5"},  // the sign before the separator is no separator
      {U'.', U'-', ".5", ".5"},      // "-5" would read minus five
      {U'.', U'0', "1.5", "1.5"},    // "105" would read a hundred and five
      {U'.', U'+', "2.5", "2+5"},    // with "+" as separator this reads 2.5
      {U'.', U'e', "2.5", "2e5"},    // and so does this with "e"
      {U'.', U'e', "-2E5", "-2E5"},  // no separator to change: still -200000
      {U'.', U',', "-1.5E3", "-1,5E3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Window w(c.from);
    w.type(10, c.before);
    w.controller.separatorChanged(c.to);
    EXPECT_EQ(w.shown(10), c.after);
  }
}

TEST(FormController, TheGermanWindowSaysTheDesignedCaptionsByteForByte) {
  Window w;
  for (const layout::Control& row : layout::kForm1) {
    EXPECT_EQ(w.view.words[std::string(row.name)].caption, utf8(row.caption)) << row.name;
  }
  EXPECT_EQ(w.view.title, utf8(layout::kForm1Window.caption));
  EXPECT_EQ(w.view.language, Language::German);
  EXPECT_EQ(w.view.units, UnitSystem::Metric);
}

TEST(FormController, ALanguageSwitchRecaptionsEveryControlAndBack) {
  Window w;
  w.controller.chooseLanguage(Language::English);
  EXPECT_EQ(w.view.language, Language::English);
  int differing = 0;
  for (const layout::Control& row : layout::kForm1) {
    const MemoryView::Words& said = w.view.words[std::string(row.name)];
    EXPECT_EQ(said.caption, texts::caption(row, Language::English, UnitSystem::Metric)) << row.name;
    if (said.caption != utf8(row.caption)) ++differing;
  }
  // Every caption with a German word in it changed (not only a few).
  EXPECT_GE(differing, 35);
  EXPECT_EQ(w.view.words["Button1"].caption, "Calculate");
  EXPECT_EQ(w.view.words["Button2"].caption, "Clear");
  EXPECT_EQ(w.view.words["Label2"].caption, "Static current (3 - 50)");
  EXPECT_EQ(w.view.words["Edit11"].name, "Results: Wing area, dm²");
  EXPECT_EQ(w.view.words["Button6"].toolTip, "Select climb class “very good” (−9 m/s)");
  EXPECT_EQ(w.view.words["Edit20"].description, "( EWD = decalage angle )");

  w.controller.chooseLanguage(Language::German);
  for (const layout::Control& row : layout::kForm1) {
    EXPECT_EQ(w.view.words[std::string(row.name)].caption, utf8(row.caption)) << row.name;
  }
  EXPECT_EQ(w.view.words["Button6"].toolTip, "Steigklasse „sehr gut“ (−9 m/s) wählen");
  EXPECT_EQ(w.view.words["Edit15"].description,
            "Modell auf ebene Platte stellen und nahe am Rumpf die Abstände von der Platte zu den Flügeln messen.");
}

// Every field whose unit the switch changes, with a typed figure and what
// the imperial window shows for it (hand-worked from the exact factors).
struct Converted {
  int field;
  const char* metric;
  const char* imperial;
};

TEST(FormController, ImperialConvertsEveryFigureOfAChangingUnitAndNothingElse) {
  const Converted cases[] = {
      {8, "1524", "60"},                  // mm -> in: 1524 / 25.4
      {9, "254", "10"},                   // mm -> in
      {10, "1133,980925", "40"},          // g -> oz: 40 × 28.349523125
      {13, "28,349523125", "1"},          // g -> oz
      {6, "1117,2", "39,4080702900712"},  // g -> oz, the worked example
      {11, "9,290304", "1"},              // dm² -> ft²
      {12, "0", "0"},                     // a zero stays zero
      {14, "203,2", "8"},                 // the EWD's chords and heights are lengths too
      {15, "25", "0,984251968503937"},
      {16, "12,7", "0,5"},
      {17, "127", "5"},
      {18, "6,35", "0,25"},
      {19, "0", "0"},
  };
  Window w(U',');
  for (const Converted& c : cases) w.type(c.field, c.metric);
  for (int n : {1, 2, 3, 20}) w.type(n, "12,5");
  w.controller.chooseUnits(UnitSystem::Imperial);
  for (const Converted& c : cases) EXPECT_EQ(w.shown(c.field), c.imperial) << "Edit" << c.field;
  // Cells, amps, mAh and the EWD in degrees keep their figures.
  for (int n : {1, 2, 3, 20}) EXPECT_EQ(w.shown(n), "12,5") << "Edit" << n;
  EXPECT_EQ(w.view.words["Label18"].caption, "in");
  EXPECT_EQ(w.view.words["Label36"].caption, "in");
  EXPECT_EQ(w.view.words["Label23"].caption, "oz");
  EXPECT_EQ(w.view.words["Label20"].caption, "ft");
  EXPECT_EQ(w.view.words["Label25"].caption, "oz/ft");
  EXPECT_EQ(w.view.words["Edit12"].name, "Ergebnis: Tragflächenbelastung, oz/ft²");
  EXPECT_EQ(w.view.words["Label8"].caption, "Volt");
  EXPECT_EQ(w.view.units, UnitSystem::Imperial);

  // And back: the figures as typed.
  w.controller.chooseUnits(UnitSystem::Metric);
  for (const Converted& c : cases) EXPECT_EQ(w.shown(c.field), c.metric) << "Edit" << c.field;
  EXPECT_EQ(w.view.words["Label18"].caption, "mm");
}

TEST(FormController, TextsThatAreNoFigureSurviveASwitchAsTheyStand) {
  Window w;
  w.type(8, "abc");
  w.type(9, "");
  w.type(10, "1E400");  // no double: stays as typed, and still overflows on "rechnen"
  w.controller.chooseUnits(UnitSystem::Imperial);
  EXPECT_EQ(w.shown(8), "abc");
  EXPECT_EQ(w.shown(9), "");
  EXPECT_EQ(w.shown(10), "1E400");
  EXPECT_TRUE(w.errors.messages.empty());
}

TEST(FormController, AFigureChangedAfterASwitchIsConvertedNotRestored) {
  Window w;
  w.type(8, "1500");
  w.controller.chooseUnits(UnitSystem::Imperial);
  w.type(8, "50");
  w.controller.chooseUnits(UnitSystem::Metric);
  EXPECT_EQ(w.shown(8), "1270");
  w.controller.chooseUnits(UnitSystem::Imperial);
  EXPECT_EQ(w.shown(8), "50");
}

TEST(FormController, TheWorkedExampleInEnglishAndImperial) {
  Window w(U'.', Language::English, UnitSystem::Imperial);
  EXPECT_EQ(w.view.words["Button1"].caption, "Calculate");
  EXPECT_EQ(w.view.words["Label6"].caption, "oz");
  w.type(1, "7");
  w.type(2, "20");
  w.type(3, "1700");
  w.type(8, "60");
  w.type(9, "10");
  w.type(10, "40");
  w.controller.press(Button::Button1);
  EXPECT_TRUE(w.errors.messages.empty());
  EXPECT_EQ(w.shown(4), "7.98");
  EXPECT_EQ(w.shown(5), "159.6");
  EXPECT_EQ(w.shown(7), "5.1");
  EXPECT_EQ(w.shown(6), "39.4080702900712");
  EXPECT_EQ(w.shown(11), "4.16666666666667");
  EXPECT_EQ(w.shown(12), "9.6");

  // Metric again: the results a metric run gives, the inputs converted.
  w.controller.chooseUnits(UnitSystem::Metric);
  EXPECT_EQ(w.shown(6), "1117.2");
  EXPECT_EQ(w.shown(8), "1524");
  EXPECT_EQ(w.shown(9), "254");
  EXPECT_EQ(w.shown(10), "1133.980925");
  EXPECT_EQ(w.shown(11), "38.7096");
  w.controller.press(Button::Button1);
  EXPECT_EQ(w.shown(6), "1117.2");
  EXPECT_EQ(w.shown(11), "38.7096");
  // And imperial once more: the imperial figures as they stood.
  w.controller.chooseUnits(UnitSystem::Imperial);
  EXPECT_EQ(w.shown(8), "60");
  EXPECT_EQ(w.shown(10), "40");
  EXPECT_EQ(w.shown(6), "39.4080702900712");
  EXPECT_EQ(w.shown(12), "9.6");
}

TEST(FormController, ImperialCorrectionsBlanksAndErrorsAreThoseOfMetric) {
  Window w(U'.', Language::English, UnitSystem::Imperial);
  w.type(8, "0");
  w.type(10, " 12 ");
  w.type(9, "1E400");
  w.controller.press(Button::Button1);
  ASSERT_EQ(w.errors.messages.size(), 1U);
  EXPECT_EQ(w.errors.messages[0], "Wing chord: '1E400' is too large");
  EXPECT_EQ(w.shown(8), "0");  // nothing written
  // A value that fits a double in inches but not in mm overflows on reading.
  w.type(9, "1E307");
  w.controller.press(Button::Button1);
  ASSERT_EQ(w.errors.messages.size(), 2U);
  EXPECT_EQ(w.errors.messages[1], "Wing chord: '1E307' is too large");
  w.type(9, "");
  w.type(10, "x");
  w.controller.press(Button::Button1);
  ASSERT_EQ(w.errors.messages.size(), 3U);
  EXPECT_EQ(w.errors.messages[2], "Model weight: 'x' is not a number");
  w.type(10, "");
  w.controller.press(Button::Button1);
  EXPECT_EQ(w.shown(8), "");  // a zero span is emptied, as in metric
  EXPECT_EQ(w.errors.messages.size(), 3U);
}

// The random cases come from a fixed seed, printed with every run;
// SKARNEL_TEST_SEED=<seed> makes another run, or replays one.
std::uint64_t seed() {
  const char* s = std::getenv("SKARNEL_TEST_SEED");
  const std::uint64_t chosen = s != nullptr && *s != '\0' ? std::strtoull(s, nullptr, 0) : 20240611;
  std::cout << "seed " << chosen << " (SKARNEL_TEST_SEED)\n";
  return chosen;
}

// A figure as a user types it: up to 15 digits, a separator somewhere or
// none, now and then an exponent or blanks.
std::string randomFigure(std::mt19937_64& rng, const char* separator) {
  auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int digits = uniform(1, 15);
  std::string s;
  for (int i = 0; i < digits; ++i) s += static_cast<char>('0' + uniform(i == 0 ? 1 : 0, 9));
  const int point = uniform(0, digits);
  if (point < digits) s.insert(static_cast<std::size_t>(point), separator);
  if (uniform(0, 9) == 0) s += "E" + std::to_string(uniform(-30, 30));
  if (uniform(0, 9) == 0) s = "-" + s;
  if (uniform(0, 19) == 0) s = " " + s + " ";
  return s;
}

// The EWD depends only on ratios, so a switch of units must not move it; but
// a switch writes heights and chords cut to 15 digits, and an angle computed
// from those moves in its last digits in most models. The run reads the
// figures as typed instead.
TEST(FormController, TheEwdStaysToTheLastDigitWhenTheUnitsChange) {
  const std::uint64_t runSeed = seed();
  SCOPED_TRACE(testing::Message() << "replay with SKARNEL_TEST_SEED=" << runSeed);
  std::mt19937_64 rng(runSeed);
  auto figure = [&rng](int lo, int hi) {
    const int hundredths = std::uniform_int_distribution<int>(lo * 100, hi * 100)(rng);
    return std::to_string(hundredths / 100) + "." + std::to_string(100 + hundredths % 100).substr(1);
  };
  for (const UnitSystem typedIn : {UnitSystem::Metric, UnitSystem::Imperial}) {
    const UnitSystem other = typedIn == UnitSystem::Metric ? UnitSystem::Imperial : UnitSystem::Metric;
    const int scale = typedIn == UnitSystem::Metric ? 1 : 10;  // inches: a tenth of the figures
    for (int round = 0; round < 500; ++round) {
      Window w(U'.', Language::English, typedIn);
      const std::array<std::string, 6> typed{figure(50 / scale, 400 / scale), figure(0, 60 / scale),
                                             figure(0, 60 / scale), figure(40 / scale, 250 / scale),
                                             figure(0, 60 / scale), figure(0, 60 / scale)};
      for (int k = 0; k < 6; ++k) w.type(14 + k, typed[static_cast<std::size_t>(k)]);
      w.controller.press(Button::Button1);
      const std::string ewd = w.shown(20);
      w.controller.chooseUnits(other);
      w.controller.press(Button::Button1);
      ASSERT_EQ(w.shown(20), ewd) << typed[0] << " " << typed[1] << " " << typed[2] << " / " << typed[3] << " "
                                  << typed[4] << " " << typed[5];
      // A figure typed anew counts as typed: 1 in is 25.4 mm.
      w.type(14, other == UnitSystem::Imperial ? "1" : "25.4");
      w.type(17, other == UnitSystem::Imperial ? "1" : "25.4");
      w.type(15, other == UnitSystem::Imperial ? "0.1" : "2.54");
      w.type(16, "0");
      w.type(18, "0");
      w.type(19, "0");
      w.controller.press(Button::Button1);
      EXPECT_EQ(w.shown(20), "5.729");
    }
  }
}

TEST(FormController, SwitchingUnitsAndBackGivesEveryFigureAsTyped) {
  const std::uint64_t runSeed = seed();
  SCOPED_TRACE(testing::Message() << "replay with SKARNEL_TEST_SEED=" << runSeed);
  std::mt19937_64 rng(runSeed);
  constexpr std::array<int, 13> kConverted{6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  for (const char* separator : {".", ","}) {
    Window w(separator[0] == ',' ? U',' : U'.');
    for (int round = 0; round < 3000; ++round) {
      const UnitSystem start = w.controller.units();
      const UnitSystem other = start == UnitSystem::Metric ? UnitSystem::Imperial : UnitSystem::Metric;
      std::array<std::string, kConverted.size()> typed;
      for (std::size_t i = 0; i < kConverted.size(); ++i) {
        typed[i] = randomFigure(rng, separator);
        w.type(kConverted[i], typed[i]);
      }
      w.controller.chooseUnits(other);
      w.controller.chooseUnits(start);
      for (std::size_t i = 0; i < kConverted.size(); ++i) {
        ASSERT_EQ(w.shown(kConverted[i]), typed[i]) << "Edit" << kConverted[i] << " round " << round;
      }
      // Every other round ends in the other units, so both directions start.
      if (round % 2 == 0) w.controller.chooseUnits(other);
    }
    EXPECT_TRUE(w.errors.messages.empty());
  }
}

// A pack type chosen in the menu: the cell count reads S and P, is never
// replaced, and a count it cannot take is said in the window's words.
TEST(FormController, ALithiumPackReadsSeriesAndParallelAndRefusesWhatItCannotTake) {
  Window w(U'.', Language::English);
  w.controller.choosePack(Chemistry::LiPo);
  EXPECT_EQ(w.view.pack, Chemistry::LiPo);
  EXPECT_EQ(w.view.words["Label1"].caption, "Cells (1 - 12 S)");
  EXPECT_EQ(w.controller.preferences().pack, Chemistry::LiPo);

  // A 3S2P pack of the default 5 mΩ cells at 20 A: 3 * (3.7 - 10 * 0.005).
  w.type(1, "3S2P");
  w.type(2, "20");
  w.type(3, "2200");
  w.controller.press(Button::Button1);
  ASSERT_TRUE(w.errors.messages.empty());
  EXPECT_EQ(w.shown(1), "3S2P");
  EXPECT_EQ(w.shown(4), "10.95");
  EXPECT_EQ(w.shown(5), "219");
  EXPECT_EQ(w.shown(7), "6.6");
  EXPECT_EQ(w.controller.plannedFlightTime(), "5.28");

  struct Refused {
    const char* cells;
    const char* resistance;
    const char* current;
    const char* message;
  };
  const Refused refused[] = {
      {"13S", "", "20", "Cells: '13S' is not a cell count: type 1 to 12 cells in series (S), e.g. 3S or 3S2P"},
      {"3S0P", "", "20", "Cells: '3S0P' is not a cell count: type 1 to 12 cells in series (S), e.g. 3S or 3S2P"},
      {"3", "abc", "20", "Cell resistance: 'abc' is not a number"},
      {"3", "", "800", "At this current the cells would sag to 0 V or below: check the current and the cell "
                       "resistance"},
  };
  for (const Refused& r : refused) {
    w.errors.messages.clear();
    w.controller.setPackFigures(r.resistance, "");
    w.type(1, r.cells);
    w.type(2, r.current);
    w.type(4, "stale");
    w.controller.press(Button::Button1);
    ASSERT_EQ(w.errors.messages.size(), 1U) << r.cells;
    EXPECT_EQ(w.errors.messages.front(), r.message);
    EXPECT_EQ(w.shown(1), r.cells);  // never replaced
    EXPECT_EQ(w.shown(4), "stale");  // no result written
  }

  // Back to NiCd/NiMH: the designed caption and corrections.
  w.controller.setPackFigures("", "");
  w.controller.choosePack(Chemistry::NiCdNiMH);
  EXPECT_EQ(w.view.words["Label1"].caption, "Cells (6 - 12)");
  w.type(1, "3");
  w.type(2, "20");
  w.controller.press(Button::Button1);
  EXPECT_EQ(w.shown(1), "6");
  EXPECT_EQ(w.shown(4), "3.42");
  EXPECT_EQ(w.controller.plannedFlightTime(), "");
}

TEST(FormController, GermanNamesTheCellCountItCannotTake) {
  Window w;
  w.controller.choosePack(Chemistry::LiFePO4);
  EXPECT_EQ(w.view.words["Label1"].caption, "Zellen (1 - 12 S)");
  w.type(1, "3,5");
  w.controller.press(Button::Button1);
  ASSERT_EQ(w.errors.messages.size(), 1U);
  EXPECT_EQ(w.errors.messages.front(),
            "'3,5' ist keine Zellenzahl: 1 bis 12 Zellen in Reihe (S), z. B. 3S oder 3S2P");
}

}  // namespace
}  // namespace skarnel
