// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An independent check of the imperial units against exact rational
// arithmetic (GMP). The oracle knows the factors only as the exact fractions
// 127/5 mm per inch, 28349523125/10^9 g per ounce and 9290304/10^6 dm² per
// square foot, and the documented arithmetic: a number read from a text is
// its decimal rounded once to extended and once to double (up to 19 digits,
// |net power of ten| <= 27); a factor is its decimal rounded once to
// extended, the loading's factor the quotient of those two rounded once more;
// each step of the calculation and each conversion is the exact result of one
// operation rounded to extended, then to double; a shown figure is the double
// scaled by an exact power of ten to 18 digits in extended, rounded to an
// integer (ties to even), then to 15 digits (half up).
//
// Random forms are typed into an imperial window through the controller, and
// every imperial result must be the exact conversion of the metric one,
// digit for digit.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "convert.h"
#include "form_controller.h"
#include "rational.h"
#include "units.h"

namespace skarnel {
namespace {

using namespace rational;

// ---------------------------------------------------------------------------
// Exact arithmetic.

// One operation of the calculation: exact result, to extended, stored.
mpq_class stored(const mpq_class& exactResult) { return toDouble(toExtended(exactResult)); }

// The general format, 15 digits, "." as separator, for values whose power of
// ten to 18 digits is exact in extended (|k| <= 27).
std::string shown(const mpq_class& value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  const mpq_class a = negative ? mpq_class(-value) : value;
  const long e10 = floorLog10(a);
  const long k = 17 - e10;
  if (std::labs(k) > 27) ADD_FAILURE() << "outside the exact range of the writer: " << a.get_d();
  const mpz_class n18 = roundHalfEven(toExtended(a * pow10q(k)));
  mpz_class q15;
  mpz_class rest;
  mpz_fdiv_qr_ui(q15.get_mpz_t(), rest.get_mpz_t(), n18.get_mpz_t(), 1000);
  if (rest >= 500) ++q15;
  return render(negative, q15, e10, ".");
}

// The factors, from their exact fractions.
const mpq_class& inch() {
  static const mpq_class f = toExtended(mpq_class(127, 5));
  return f;
}
const mpq_class& ounce() {
  static const mpq_class f = toExtended(mpq_class(mpz_class(28349523125UL), pow10z(9)));
  return f;
}
const mpq_class& squareFoot() {
  static const mpq_class f = toExtended(mpq_class(mpz_class(9290304), pow10z(6)));
  return f;
}
const mpq_class& loading() {
  static const mpq_class f = toExtended(ounce() / squareFoot());
  return f;
}

// ---------------------------------------------------------------------------
// A window in memory, only its fields.

class FieldsView final : public FormView {
 public:
  void setText(Edit e, std::string_view text) override { texts[static_cast<std::size_t>(index(e))] = text; }
  void setEnabled(Edit, bool) override {}
  void setVisible(Edit, bool) override {}
  void setChecked(CheckBox, bool) override {}
  void setCaptionColour(CheckBox, Colour) override {}
  void setCaption(const layout::Control&, std::string_view) override {}
  void setAccessibleName(const layout::Control&, std::string_view, std::string_view) override {}
  void setToolTip(const layout::Control&, std::string_view) override {}
  void setWindowTitle(std::string_view) override {}
  void setChoices(const menu::Choices&) override {}
  [[nodiscard]] const std::string& shown(Edit e) const { return texts[static_cast<std::size_t>(index(e))]; }

 private:
  std::array<std::string, kEditCount> texts;
};

class Errors final : public ErrorDisplay {
 public:
  void showError(std::string_view message) override { messages.emplace_back(message); }
  std::vector<std::string> messages;
};

struct Window {
  explicit Window(UnitSystem units, Chemistry pack = Chemistry::NiCdNiMH)
      : controller(view, errors, FormatSettings{U'.'}, Language::English, units, pack) {
    controller.created();
    controller.activated();
  }
  void type(Edit e, const std::string& text) { controller.typed(e, text); }
  FieldsView view;
  Errors errors;
  FormController controller;
};

// ---------------------------------------------------------------------------
// Hand-worked rows.

TEST(ImperialOracle, HandWorkedRows) {
  // 1117.2 g / 28.349523125 = 39.40807029007119... g per oz.
  EXPECT_EQ(shown(stored(exact(1117.2) / ounce())), "39.4080702900712");
  EXPECT_EQ(FloatToStr(units::toImperial(units::Quantity::Weight, 1117.2), FormatSettings{}), "39.4080702900712");

  // 60 in span, 10 in chord, 40 oz: 600 in² = 4 1/6 ft², 40 oz / 4 1/6 ft² = 9.6 oz/ft².
  Window w(UnitSystem::Imperial);
  w.type(Edit::Edit8, "60");
  w.type(Edit::Edit9, "10");
  w.type(Edit::Edit10, "40");
  w.controller.press(Button::Button1);
  EXPECT_EQ(w.view.shown(Edit::Edit11), "4.16666666666667");
  EXPECT_EQ(w.view.shown(Edit::Edit12), "9.6");
  EXPECT_TRUE(w.errors.messages.empty());

  // The EWD depends only on ratios: the same figures read as inches give the
  // same angle as read as mm.
  for (const auto& [wing, stabiliser, ewd] : {std::tuple{"200 25 20", "120 15 15", "1.43225"},
                                              std::tuple{"180 30 20", "100 12 10", "2.03697777777778"}}) {
    std::string angles[2];
    for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::Imperial}) {
      Window e(units);
      std::istringstream ws(wing);
      std::istringstream ss(stabiliser);
      std::string t;
      for (Edit f : {Edit::Edit14, Edit::Edit15, Edit::Edit16}) e.type(f, (ws >> t, t));
      for (Edit f : {Edit::Edit17, Edit::Edit18, Edit::Edit19}) e.type(f, (ss >> t, t));
      e.controller.press(Button::Button1);
      angles[units == UnitSystem::Imperial ? 1 : 0] = e.view.shown(Edit::Edit20);
    }
    EXPECT_EQ(angles[0], ewd);
    EXPECT_EQ(angles[1], ewd);
  }
}

// ---------------------------------------------------------------------------
// Random forms.


// A typed figure and its exact value: `digits` significant digits, some of
// them after the point, between lo and hi (roughly).
struct Figure {
  std::string text;
  mpq_class value;  // as read: rounded to extended, then to double
};

Figure randomFigure(std::mt19937_64& rng, int lowPower, int highPower) {
  auto uniform = [&rng](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
  const auto digits = static_cast<int>(uniform(1, 15));
  std::string d(1, static_cast<char>('1' + uniform(0, 8)));
  for (int i = 1; i < digits; ++i) d += static_cast<char>('0' + uniform(0, 9));
  const long leading = uniform(lowPower, highPower);  // power of ten of the first digit
  const long scale = leading - (digits - 1);          // value = d × 10^scale
  std::string text;
  if (scale >= 0) {
    text = d + std::string(static_cast<std::size_t>(scale), '0');
  } else if (leading >= 0) {
    text = d.substr(0, static_cast<std::size_t>(leading + 1)) + "." + d.substr(static_cast<std::size_t>(leading + 1));
  } else {
    text = "0." + std::string(static_cast<std::size_t>(-leading - 1), '0') + d;
  }
  return {text, toDouble(toExtended(mpq_class(mpz_class(d)) * pow10q(scale)))};
}

// The cell voltage under load by the static current, as designed.
mpq_class cellVoltage(const mpq_class& current) {
  if (current <= 10) return exact(1.18);
  if (current <= 16) return exact(1.16);
  if (current <= 20) return exact(1.14);
  if (current <= 25) return exact(1.12);
  return exact(1.04);
}

TEST(ImperialOracle, RandomFormsShowTheExactConversionOfTheMetricResults) {
  const std::uint64_t runSeed = seed();
  SCOPED_TRACE(testing::Message() << "replay with SKARNEL_TEST_SEED=" << runSeed);
  std::mt19937_64 rng(runSeed);
  auto uniform = [&rng](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
  const FormatSettings point{U'.'};
  const int kForms = 100000;
  int weights = 0;
  int areas = 0;
  int loadings = 0;
  int switched = 0;
  Window w(UnitSystem::Imperial);
  for (int form = 0; form < kForms; ++form) {
    const bool thrust = uniform(0, 3) == 0;
    const ClimbClass& climb = kClimbClasses[static_cast<std::size_t>(uniform(0, 6))];
    const bool gearbox = uniform(0, 1) == 1;
    const Figure cells = randomFigure(rng, 0, 1);
    const Figure current = randomFigure(rng, 0, 1);
    const Figure capacity = randomFigure(rng, 2, 3);
    const Figure span = randomFigure(rng, 0, 2);    // in
    const Figure chord = randomFigure(rng, -1, 1);  // in
    const Figure weight = randomFigure(rng, 0, 3);  // oz
    const Figure push = randomFigure(rng, 0, 3);    // static thrust, oz

    w.controller.press(thrust ? Button::Button11 : Button::Button10);
    w.controller.press(climb.button);
    w.controller.ticked(CheckBox::CheckBox1, gearbox);
    w.type(Edit::Edit1, thrust ? "" : cells.text);
    w.type(Edit::Edit2, thrust ? "" : current.text);
    w.type(Edit::Edit3, capacity.text);
    w.type(Edit::Edit8, span.text);
    w.type(Edit::Edit9, chord.text);
    w.type(Edit::Edit10, weight.text);
    w.type(Edit::Edit13, thrust ? push.text : "");
    w.controller.press(Button::Button1);
    ASSERT_TRUE(w.errors.messages.empty()) << w.errors.messages.front();

    // The metric run, exactly: the inputs converted once, then the designed
    // steps.
    const mpq_class b = stored(span.value * inch());
    const mpq_class t = stored(chord.value * inch());
    const mpq_class m = stored(weight.value * ounce());
    mpq_class W;
    if (thrust) {
      W = stored(stored(push.value * ounce()) * exact(climb.thrustFactor));
    } else {
      const mpq_class G = exact(climb.powerFactor) * (gearbox ? mpq_class(3, 2) : mpq_class(1));
      const mpq_class U = stored(cells.value * cellVoltage(current.value));
      const mpq_class P = stored(U * current.value);
      W = stored(P * G);
    }
    const mpq_class S = stored(stored(b * t) / 10000);
    const mpq_class L = stored(m / S);

    // What the imperial window must show: each converted once.
    const std::string context = "form " + std::to_string(form) + ": span " + span.text + " chord " + chord.text +
                                " weight " + weight.text + (thrust ? " thrust " + push.text : " cells " + cells.text);
    ASSERT_EQ(w.view.shown(Edit::Edit6), shown(stored(W / ounce()))) << context;
    ++weights;
    if (S > 0) {
      ASSERT_EQ(w.view.shown(Edit::Edit11), shown(stored(S / squareFoot()))) << context;
      ASSERT_EQ(w.view.shown(Edit::Edit12), shown(stored(L / loading()))) << context;
      ++areas;
      ++loadings;
    }

    // A switch to metric shows the metric run's own figures, and the typed
    // inputs converted once.
    if (form % 10 == 0) {
      w.controller.chooseUnits(UnitSystem::Metric);
      ASSERT_EQ(w.view.shown(Edit::Edit6), shown(W)) << context;
      ASSERT_EQ(w.view.shown(Edit::Edit8), shown(b)) << context;
      ASSERT_EQ(w.view.shown(Edit::Edit10), shown(m)) << context;
      if (S > 0) {
        ASSERT_EQ(w.view.shown(Edit::Edit11), shown(S)) << context;
        ASSERT_EQ(w.view.shown(Edit::Edit12), shown(L)) << context;
      }
      // A figure typed in metric, converted to imperial by the switch.
      const Figure typed = randomFigure(rng, -2, 4);
      w.type(Edit::Edit9, typed.text);
      w.controller.chooseUnits(UnitSystem::Imperial);
      ASSERT_EQ(w.view.shown(Edit::Edit9), shown(stored(typed.value / inch()))) << typed.text;
      ASSERT_EQ(w.view.shown(Edit::Edit8), span.text) << context;  // as typed
      ASSERT_EQ(*units::convertedText(Edit::Edit13, typed.text, UnitSystem::Metric, point),
                shown(stored(typed.value * ounce())))
          << typed.text;
      ++switched;
    }
  }
  std::cout << kForms << " imperial forms: " << weights << " weights, " << areas << " areas, " << loadings
            << " loadings against the exact model; " << switched << " switches to metric and back\n";
}

// ---------------------------------------------------------------------------
// Lithium packs: V = S * (V_nominal - (I / P) * R_cell), against the same
// formula in exact rationals, each shown result rounded once from it to
// double (no extended step between: these are no designed steps).

TEST(PackOracle, RandomLithiumPacksShowTheExactModel) {
  const std::uint64_t runSeed = seed();
  SCOPED_TRACE(testing::Message() << "replay with SKARNEL_TEST_SEED=" << runSeed);
  std::mt19937_64 rng(runSeed);
  auto uniform = [&rng](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
  // The nominal voltages as the data sheets print them, in tenths of a volt.
  const std::array<std::pair<Chemistry, long>, 3> lithium{
      {{Chemistry::LiPo, 37}, {Chemistry::LiFePO4, 33}, {Chemistry::LiIon, 36}}};
  const int kPacks = 100000;
  int computed = 0;
  int overloaded = 0;
  for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::Imperial}) {
    for (const auto& [chemistry, tenths] : lithium) {
      Window w(units, chemistry);
      for (int n = 0; n < kPacks / 6; ++n) {
        const ClimbClass& climb = kClimbClasses[static_cast<std::size_t>(uniform(0, 6))];
        const bool gearbox = uniform(0, 1) == 1;
        const long series = uniform(1, 12);
        const long parallel = uniform(0, 3) == 0 ? uniform(1, 99) : uniform(1, 4);
        std::string cells = std::to_string(series);
        switch (uniform(0, 3)) {
          case 0: break;
          case 1: cells += "S"; break;
          case 2: cells += "s" + std::to_string(parallel) + "p"; break;
          default: cells += "S" + std::to_string(parallel) + "P"; break;
        }
        const long strings = cells.size() > 3 && (cells.back() == 'P' || cells.back() == 'p') ? parallel : 1;
        const Figure current = randomFigure(rng, 0, 2);
        const Figure capacity = randomFigure(rng, 2, 4);
        const bool ownResistance = uniform(0, 2) != 0;
        const Figure resistance = randomFigure(rng, -1, 1);
        const bool ownShare = uniform(0, 1) == 1;
        const Figure share = randomFigure(rng, 1, 1);

        w.controller.press(climb.button);
        w.controller.ticked(CheckBox::CheckBox1, gearbox);
        w.controller.setPackFigures(ownResistance ? resistance.text : "", ownShare ? share.text : "");
        w.type(Edit::Edit1, cells);
        w.type(Edit::Edit2, current.text);
        w.type(Edit::Edit3, capacity.text);
        w.errors.messages.clear();
        w.controller.press(Button::Button1);

        const mpq_class R = ownResistance ? resistance.value : exact(figuresOf(chemistry).cellResistance);
        const mpq_class volts = series * (mpq_class(tenths, 10) - current.value * R / (1000 * strings));
        const std::string context = "pack " + cells + " current " + current.text + " resistance " +
                                    (ownResistance ? resistance.text : "default") + " capacity " + capacity.text +
                                    (gearbox ? " gearbox" : "") + " class " + std::to_string(climb.powerFactor);
        if (volts <= 0) {
          ASSERT_EQ(w.errors.messages.size(), 1U) << context;
          ++overloaded;
          continue;
        }
        ASSERT_TRUE(w.errors.messages.empty()) << context << ": " << w.errors.messages.front();
        const mpq_class G = exact(climb.powerFactor) * (gearbox ? mpq_class(3, 2) : mpq_class(1));
        const mpq_class W = toDouble(volts * current.value * G);
        ASSERT_EQ(w.controller.text(Edit::Edit1), cells) << context;  // never replaced
        ASSERT_EQ(w.view.shown(Edit::Edit4), shown(toDouble(volts))) << context;
        ASSERT_EQ(w.view.shown(Edit::Edit5), shown(toDouble(volts * current.value))) << context;
        ASSERT_EQ(w.view.shown(Edit::Edit6), shown(units == UnitSystem::Imperial ? stored(W / ounce()) : W))
            << context;
        const mpq_class usable = ownShare ? share.value : mpq_class(80);
        ASSERT_EQ(w.controller.plannedFlightTime(),
                  shown(toDouble(capacity.value * 60 * usable / (current.value * 100000))))
            << context << " share " << (ownShare ? share.text : "80");
        ++computed;
      }
    }
  }
  std::cout << computed << " lithium packs against the exact model, " << overloaded
            << " refused as sagging to 0 V\n";
}

}  // namespace
}  // namespace skarnel
