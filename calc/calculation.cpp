// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "convert.h"
#include "errors.h"
#include "exact.h"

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

  double Tp = 0;  // flight time on the usable share, min
  if (n > 0 && I > 0) {
    out.weightCleared = true;
    if (isLithium(in.chemistry)) {
      // V = S * (V_nominal - I / P * R / 1000), as one fraction over 1000 P
      // with the nominal voltage in tenths; each result rounded once, from
      // the exact value.
      const exact::Dyadic strings(in.parallel);
      const exact::Dyadic amps(I);
      const exact::Dyadic perCell =
          exact::Dyadic(std::int64_t{100} * figuresOf(in.chemistry).nominalTenths) * strings -
          amps * exact::Dyadic(in.cellResistance);
      if (perCell.sign() <= 0) {
        out.overloaded = true;
        n = 0;
      } else {
        const exact::Dyadic over = exact::Dyadic(std::int64_t{1000}) * strings;
        const exact::Dyadic volts = exact::Dyadic(n) * perCell;
        const exact::Dyadic watts = volts * amps;
        U = exact::quotient(volts, over);
        P = exact::quotient(watts, over);
        W = exact::quotient(watts * exact::Dyadic(G), over);
      }
    } else {
      U = storeDouble(Extended(n) * Extended(k));
      P = storeDouble(Extended(U) * Extended(I));
      W = storeDouble(Extended(P) * Extended(G));
    }
  }
  if (I > 0 && C > 0) {
    T = storeDouble(Extended(C) * Extended(60) / Extended(I) / Extended(1000));
    if (in.usable > 0) {
      Tp = exact::quotient(exact::Dyadic(C) * exact::Dyadic(std::int64_t{60}) * exact::Dyadic(in.usable),
                           exact::Dyadic(I) * exact::Dyadic(std::int64_t{100000}));
    }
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
  if (I > 0 && C > 0 && in.usable > 0) out.plannedFlightTime = Tp;
  if (b > 0 && t > 0) out.wingArea = S;
  if (m > 0 && S > 0) out.wingLoading = L;
  if ((n > 0 && P > 0) || F > 0) out.maxWeight = W;
  if (E > kLowestEwd) out.ewd = E;
}

}  // namespace

Outcome calculate(const Inputs& in, ClassFactors factors) {
  Outcome out;
  if (isLithium(in.chemistry)) {
    out.cells = in.cells == 0 ? Shown::Empty : Shown::AsTyped;
    out.current = in.current == 0 ? Shown::Empty : Shown::AsTyped;
  } else {
    out.cells = bounded(in.cells, kFewestCells, kMostCells);
    out.current = bounded(in.current, kLowestCurrent, kHighestCurrent);
  }
  out.capacityEmptied = in.capacity == 0;
  out.spanEmptied = in.span == 0;
  out.chordEmptied = in.chord == 0;
  out.weightEmptied = in.weight == 0;
  out.thrustEmptied = in.thrust == 0;
  try {
    compute(in, factors, out);
  } catch (const OverflowError&) {
    out.overflow = true;
    out.voltage = out.power = out.flightTime = out.plannedFlightTime = out.wingArea = out.wingLoading =
        out.maxWeight = out.ewd = std::nullopt;
  }
  return out;
}

}  // namespace skarnel
