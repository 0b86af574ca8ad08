// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

// The fields a run reads, in the order it converts them.
constexpr std::array<Edit, 14> kInputs{
    Edit::Edit1,  Edit::Edit2,  Edit::Edit3,  Edit::Edit8,  Edit::Edit9,
    Edit::Edit10, Edit::Edit13, Edit::Edit14, Edit::Edit15, Edit::Edit16,
    Edit::Edit17, Edit::Edit18, Edit::Edit19, Edit::Edit20,
};

// One run; edge is null on the designed form, whose numbers then go through
// exactly the steps they always did.
void run(FormModel& form, const FormatSettings& fs, const UnitEdge* edge) {
  const ClassFactors factors = classFactors(form);
  const double G = factors.power;
  const double f = factors.thrust;

  // Every text is converted before anything is written, so a bad text leaves
  // the window as it was.
  std::array<double, kInputs.size()> in{};
  std::string scratch;
  for (std::size_t i = 0; i < kInputs.size(); ++i) {
    const std::string_view text = form.textView(kInputs[i], scratch);
    in[i] = StrToFloat(text.empty() ? std::string_view("0") : text, fs);
    if (edge != nullptr) in[i] = edge->toCalculation(kInputs[i], in[i]);
  }
  double n = in[0];   // cells
  double I = in[1];   // static current, A
  double C = in[2];   // capacity, mAh
  const double b = in[3];   // wing span, mm
  const double t = in[4];   // wing chord, mm
  const double m = in[5];   // model weight, g
  const double F = in[6];   // static thrust, g
  const double cw = in[7];  // wing: chord, leading and trailing edge height
  const double lw = in[8];
  const double tw = in[9];
  const double cs = in[10];  // stabiliser: the same
  const double ls = in[11];
  const double ts = in[12];
  double E = in[13];  // EWD as it stands in its result field

  const double k = cellVoltage(I);

  // Out-of-range inputs show their bound, zero ones are emptied; this run
  // still computes with the numbers as typed.
  if (n < 6) form.setText(Edit::Edit1, "6");
  if (n > 12) form.setText(Edit::Edit1, "12");
  if (I < 3) form.setText(Edit::Edit2, "3");
  if (I > 50) form.setText(Edit::Edit2, "50");
  if (n == 0) form.setText(Edit::Edit1, "");
  if (I == 0) form.setText(Edit::Edit2, "");
  if (C == 0) form.setText(Edit::Edit3, "");
  if (b == 0) form.setText(Edit::Edit8, "");
  if (t == 0) form.setText(Edit::Edit9, "");
  if (m == 0) form.setText(Edit::Edit10, "");
  if (F == 0) form.setText(Edit::Edit13, "");

  double U = 0;  // voltage under load, V
  double P = 0;  // input power, W
  double W = 0;  // largest model weight, g
  double T = 0;  // flight time, min
  double S = 0;  // wing area, dm²
  double L = 0;  // wing loading, g/dm²

  if (n > 0 && I > 0) {
    form.setText(Edit::Edit6, "");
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
    for (Edit e : {Edit::Edit1, Edit::Edit2, Edit::Edit3, Edit::Edit4, Edit::Edit5,
                   Edit::Edit7}) {
      form.setText(e, "");
    }
    W = storeDouble(Extended(F) * Extended(f));
  }
  // Incidence of each surface from the heights of its edges over the plate,
  // small-angle approximation.
  if (cw > 0 && lw >= 0 && tw >= 0 && cs > 0 && ls >= 0 && ts >= 0) {
    const Extended wing = (Extended(lw) - Extended(tw)) * kDegreesPerRadian / Extended(cw);
    const Extended stabiliser = (Extended(ls) - Extended(ts)) * kDegreesPerRadian / Extended(cs);
    E = storeDouble(wing - stabiliser);
  }

  auto show = [&form, &fs, edge](Edit e, double value) {
    if (edge != nullptr) value = edge->toField(e, value);
    std::array<char, kMaxFloatText> text;
    form.setText(e, std::string_view(text.data(), formatGeneral(value, fs, text.data())));
  };
  if (n > 0 && I > 0) {
    show(Edit::Edit4, U);
    show(Edit::Edit5, P);
  }
  if (I > 0 && C > 0) show(Edit::Edit7, T);
  if (b > 0 && t > 0) show(Edit::Edit11, S);
  if (m > 0 && S > 0) show(Edit::Edit12, L);
  if (n > 0 && P > 0) show(Edit::Edit6, W);
  if (F > 0) show(Edit::Edit6, W);
  if (E > kLowestEwd) show(Edit::Edit20, E);
}

}  // namespace

void Button1Click(FormModel& form, const FormatSettings& fs) { run(form, fs, nullptr); }

void Button1Click(FormModel& form, const FormatSettings& fs, const UnitEdge& edge) { run(form, fs, &edge); }

}  // namespace skarnel
