// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "errors.h"

namespace skarnel {
namespace {

// Degrees per radian as the modelling tables give it; the EWD is quoted with
// this factor, so it is kept rather than 180/pi. 57.29 rounded to extended,
// as the quotient of two exact integers is.
constexpr Extended kDegreesPerRadian = Extended(5729) / Extended(100);

// EWD values at or below this are not shown.
constexpr double kLowestEwd = -22;

// Cell voltage under load: more current, more sag. The upper bound of each
// band belongs to it.
double cellVoltage(double current) {
  if (current <= 10) return 1.18;
  if (current <= 16) return 1.16;
  if (current <= 20) return 1.14;
  if (current <= 25) return 1.12;
  return 1.04;
}

Shown bounded(double value, double lowest, double highest) {
  if (value == 0) return Shown::Empty;
  if (value < lowest) return Shown::Lowest;
  if (value > highest) return Shown::Highest;
  return Shown::AsTyped;
}

// Steps 6 to 11 of a run; OverflowError where a store overflows, with out
// telling what had happened before.
void compute(const Inputs& in, ClassFactors factors, Outcome& out) {
  const double G = factors.power;
  const double f = factors.thrust;
  double n = in.cells;
  double I = in.current;
  double C = in.capacity;
  const double b = in.span;
  const double t = in.chord;
  const double m = in.weight;
  const double F = in.thrust;
  const double cw = in.wingChord;
  const double lw = in.wingLeading;
  const double tw = in.wingTrailing;
  const double cs = in.tailChord;
  const double ls = in.tailLeading;
  const double ts = in.tailTrailing;
  double E = in.ewd;

  const double k = cellVoltage(I);
  double U = 0;  // voltage under load, V
  double P = 0;  // input power, W
  double W = 0;  // largest model weight, g
  double T = 0;  // flight time, min
  double S = 0;  // wing area, dm²
  double L = 0;  // wing loading, g/dm²

  if (n > 0 && I > 0) {
    out.weightCleared = true;
    U = storeDouble(Extended(n) * Extended(k));
    P = storeDouble(Extended(U) * Extended(I));
    W = storeDouble(Extended(P) * Extended(G));
  }
  if (I > 0 && C > 0) {
    T = storeDouble(Extended(C) * Extended(60) / Extended(I) / Extended(1000));
  }
  if (b > 0 && t > 0) {
    const double spanTimesChord = storeDouble(Extended(b) * Extended(t));
    S = storeDouble(Extended(spanTimesChord) / Extended(10000));
  }
  if (m > 0 && S > 0) {
    L = storeDouble(Extended(m) / Extended(S));
  }
  // Measured thrust replaces the electric estimate; the electric inputs and
  // results no longer belong to this model and are cleared.
  if (F > 0 && f > 0) {
    n = 0;
    I = 0;
    C = 0;
    out.electricCleared = true;
    W = storeDouble(Extended(F) * Extended(f));
  }
  // Incidence of each surface from the heights of its edges over the plate,
  // small-angle approximation.
  if (cw > 0 && lw >= 0 && tw >= 0 && cs > 0 && ls >= 0 && ts >= 0) {
    const Extended wing = (Extended(lw) - Extended(tw)) * kDegreesPerRadian / Extended(cw);
    const Extended stabiliser = (Extended(ls) - Extended(ts)) * kDegreesPerRadian / Extended(cs);
    E = storeDouble(wing - stabiliser);
  }

  if (n > 0 && I > 0) {
    out.voltage = U;
    out.power = P;
  }
  if (I > 0 && C > 0) out.flightTime = T;
  if (b > 0 && t > 0) out.wingArea = S;
  if (m > 0 && S > 0) out.wingLoading = L;
  if ((n > 0 && P > 0) || F > 0) out.maxWeight = W;
  if (E > kLowestEwd) out.ewd = E;
}

// The fields a run reads, in the order it converts them, and where each
// lands in the inputs.
struct Read {
  Edit field;
  double Inputs::*figure;
};
constexpr std::array<Read, 14> kInputs{{
    {Edit::Edit1, &Inputs::cells},
    {Edit::Edit2, &Inputs::current},
    {Edit::Edit3, &Inputs::capacity},
    {Edit::Edit8, &Inputs::span},
    {Edit::Edit9, &Inputs::chord},
    {Edit::Edit10, &Inputs::weight},
    {Edit::Edit13, &Inputs::thrust},
    {Edit::Edit14, &Inputs::wingChord},
    {Edit::Edit15, &Inputs::wingLeading},
    {Edit::Edit16, &Inputs::wingTrailing},
    {Edit::Edit17, &Inputs::tailChord},
    {Edit::Edit18, &Inputs::tailLeading},
    {Edit::Edit19, &Inputs::tailTrailing},
    {Edit::Edit20, &Inputs::ewd},
}};

// An input's text after a run.
void showInput(FormModel& form, Edit e, Shown shown, std::string_view lowest, std::string_view highest) {
  switch (shown) {
    case Shown::AsTyped: return;
    case Shown::Lowest: form.setText(e, lowest); return;
    case Shown::Highest: form.setText(e, highest); return;
    case Shown::Empty: form.setText(e, ""); return;
  }
}

// One run on the form; edge is null on the designed form, whose numbers then
// go through exactly the steps they always did.
Outcome run(FormModel& form, const FormatSettings& fs, const UnitEdge* edge) {
  const ClassFactors factors = classFactors(form);

  // Every text is converted before anything is written, so a bad text leaves
  // the window as it was.
  Inputs in;
  std::string scratch;
  for (const Read& r : kInputs) {
    const std::string_view text = form.textView(r.field, scratch);
    try {
      double value = StrToFloat(text.empty() ? std::string_view("0") : text, fs);
      if (edge != nullptr) value = edge->toCalculation(r.field, value);
      in.*r.figure = value;
    } catch (Error& e) {
      // The message can then name the field, not just its text.
      e.setSource({r.field, std::string(text), fs.decimalSeparator});
      throw;
    }
  }

  const Outcome out = calculate(in, factors);

  // Out-of-range inputs show their bound, zero ones are emptied; this run
  // still computed with the numbers as typed.
  showInput(form, Edit::Edit1, out.cells, "6", "12");
  showInput(form, Edit::Edit2, out.current, "3", "50");
  const std::array<std::pair<bool, Edit>, 5> emptied{{{out.capacityEmptied, Edit::Edit3},
                                                      {out.spanEmptied, Edit::Edit8},
                                                      {out.chordEmptied, Edit::Edit9},
                                                      {out.weightEmptied, Edit::Edit10},
                                                      {out.thrustEmptied, Edit::Edit13}}};
  for (const auto& [empty, e] : emptied) {
    if (empty) form.setText(e, "");
  }
  if (out.weightCleared) form.setText(Edit::Edit6, "");
  if (out.electricCleared) {
    for (Edit e : {Edit::Edit1, Edit::Edit2, Edit::Edit3, Edit::Edit4, Edit::Edit5, Edit::Edit7}) {
      form.setText(e, "");
    }
  }
  if (out.overflow) throw OverflowError();

  auto show = [&form, &fs, edge](Edit e, const std::optional<double>& value) {
    if (!value) return;
    const double shown = edge != nullptr ? edge->toField(e, *value) : *value;
    std::array<char, kMaxFloatText> text;
    form.setText(e, std::string_view(text.data(), formatGeneral(shown, fs, text.data())));
  };
  show(Edit::Edit4, out.voltage);
  show(Edit::Edit5, out.power);
  show(Edit::Edit7, out.flightTime);
  show(Edit::Edit11, out.wingArea);
  show(Edit::Edit12, out.wingLoading);
  show(Edit::Edit6, out.maxWeight);
  show(Edit::Edit20, out.ewd);
  return out;
}

}  // namespace

Outcome calculate(const Inputs& in, ClassFactors factors) {
  Outcome out;
  out.cells = bounded(in.cells, kFewestCells, kMostCells);
  out.current = bounded(in.current, kLowestCurrent, kHighestCurrent);
  out.capacityEmptied = in.capacity == 0;
  out.spanEmptied = in.span == 0;
  out.chordEmptied = in.chord == 0;
  out.weightEmptied = in.weight == 0;
  out.thrustEmptied = in.thrust == 0;
  try {
    compute(in, factors, out);
  } catch (const OverflowError&) {
    out.overflow = true;
    out.voltage = out.power = out.flightTime = out.wingArea = out.wingLoading = out.maxWeight = out.ewd =
        std::nullopt;
  }
  return out;
}

void Button1Click(FormModel& form, const FormatSettings& fs) { (void)run(form, fs, nullptr); }

Outcome Button1Click(FormModel& form, const FormatSettings& fs, const UnitEdge& edge) {
  return run(form, fs, &edge);
}

}  // namespace skarnel
