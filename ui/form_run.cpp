// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_run.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "errors.h"

namespace skarnel {
namespace {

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

// A figure the window has no field for; source names it in a message.
double readPackFigure(std::string_view text, double fallback, int source, const FormatSettings& fs) {
  if (text.empty()) return fallback;
  try {
    return StrToFloat(text, fs);
  } catch (Error& e) {
    e.setSource({source, std::string(text), fs.decimalSeparator});
    throw;
  }
}

// One run on the form; edge is null on the designed form, whose numbers then
// go through exactly the steps they always did.
Outcome run(FormModel& form, const FormatSettings& fs, const UnitEdge* edge, const PackSettings& pack) {
  const ClassFactors factors = classFactors(form);

  // Every text is converted before anything is written, so a bad text leaves
  // the window as it was.
  Inputs in;
  in.chemistry = pack.chemistry;
  const bool lithium = isLithium(pack.chemistry);
  std::string scratch;
  for (const Read& r : kInputs) {
    const std::string_view text = form.textView(r.field, scratch);
    if (lithium && r.field == Edit::Edit1) {
      const std::optional<SeriesParallel> sp = readSeriesParallel(text);
      if (!sp) {
        CellCountError e(text);
        e.setSource({static_cast<int>(r.field), std::string(text), fs.decimalSeparator});
        throw e;
      }
      in.cells = sp->series;
      in.parallel = sp->parallel;
      continue;
    }
    try {
      double value = StrToFloat(text.empty() ? std::string_view("0") : text, fs);
      if (edge != nullptr) value = edge->toCalculation(r.field, value);
      in.*r.figure = value;
    } catch (Error& e) {
      // The message can then name the field, not just its text.
      e.setSource({static_cast<int>(r.field), std::string(text), fs.decimalSeparator});
      throw;
    }
  }

  if (lithium) {
    in.cellResistance = readPackFigure(pack.cellResistance, figuresOf(pack.chemistry).cellResistance,
                                       texts::kCellResistanceSource, fs);
  }
  // The window as designed shows no planned flight time: a NiCd/NiMH run
  // computes it only where a share is given.
  in.usable = readPackFigure(pack.usableShare, lithium ? kUsableShare : 0, texts::kUsableShareSource, fs);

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
  if (out.overloaded) throw OverloadError();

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

void Button1Click(FormModel& form, const FormatSettings& fs) { (void)run(form, fs, nullptr, PackSettings{}); }

Outcome Button1Click(FormModel& form, const FormatSettings& fs, const UnitEdge& edge) {
  return run(form, fs, &edge, PackSettings{});
}

Outcome Button1Click(FormModel& form, const FormatSettings& fs, const UnitEdge& edge, const PackSettings& pack) {
  return run(form, fs, &edge, pack);
}

}  // namespace skarnel
