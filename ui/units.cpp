// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "units.h"

#include "errors.h"

namespace skarnel::units {
namespace {

// The factors as the calculation's own conversion reads their texts.
struct Factors {
  Extended length;
  Extended weight;
  Extended area;
  Extended loading;
};

const Factors& factors() {
  static const Factors f = [] {
    const FormatSettings point{U'.'};
    Factors out;
    out.length = TextToExtended(kMillimetresPerInch, point);
    out.weight = TextToExtended(kGramsPerOunce, point);
    out.area = TextToExtended(kSquareDecimetresPerSquareFoot, point);
    out.loading = out.weight / out.area;
    return out;
  }();
  return f;
}

const Extended* factorOf(Quantity q) {
  const Factors& f = factors();
  switch (q) {
    case Quantity::Length: return &f.length;
    case Quantity::Weight: return &f.weight;
    case Quantity::Area: return &f.area;
    case Quantity::Loading: return &f.loading;
    case Quantity::None: break;
  }
  return nullptr;
}

}  // namespace

Quantity quantityOf(Edit e) {
  switch (e) {
    case Edit::Edit8:
    case Edit::Edit9:
    case Edit::Edit14:
    case Edit::Edit15:
    case Edit::Edit16:
    case Edit::Edit17:
    case Edit::Edit18:
    case Edit::Edit19:
      return Quantity::Length;
    case Edit::Edit6:
    case Edit::Edit10:
    case Edit::Edit13:
      return Quantity::Weight;
    case Edit::Edit11:
      return Quantity::Area;
    case Edit::Edit12:
      return Quantity::Loading;
    default:
      return Quantity::None;
  }
}

double toMetric(Quantity q, double value) {
  const Extended* factor = factorOf(q);
  return factor == nullptr ? value : storeDouble(Extended(value) * *factor);
}

double toImperial(Quantity q, double value) {
  const Extended* factor = factorOf(q);
  return factor == nullptr ? value : storeDouble(Extended(value) / *factor);
}

std::optional<std::string> convertedText(Edit e, std::string_view text, UnitSystem to, const FormatSettings& fs) {
  const Quantity q = quantityOf(e);
  if (q == Quantity::None || text.empty()) return std::nullopt;
  try {
    const double value = StrToFloat(text, fs);
    return FloatToStr(to == UnitSystem::Imperial ? toImperial(q, value) : toMetric(q, value), fs);
  } catch (const Error&) {
    // Not a figure, or none that a double holds: the text keeps its words.
    return std::nullopt;
  }
}

}  // namespace skarnel::units
