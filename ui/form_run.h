// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The click on "rechnen": read 14 fields and the class boxes, run the
// calculation, write back the corrected inputs and the results.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calculation.h"
#include "convert.h"
#include "errors.h"
#include "form.h"
#include "pack.h"
#include "texts.h"

namespace skarnel {

// Throws ConvertError before any field is written; OverflowError either
// before any write or after the input corrections, before any result.
void Button1Click(FormModel& form, const FormatSettings& fs);
// The same on the form in memory, with its reads and writes called directly.
class MemoryForm;
void Button1Click(MemoryForm& form, const FormatSettings& fs);

// Where the form shows other units than the calculation's own (mm, g, dm²,
// g/dm²): the form's edge turns each number read from a field into the
// calculation's unit, and each result back into the field's unit before it is
// written. A field it does not convert gives its value back unchanged.
class UnitEdge {
 public:
  virtual ~UnitEdge() = default;
  // The number the field e holds, in the field's unit -> the calculation's.
  // May throw OverflowError: it runs with the conversions, before any write.
  [[nodiscard]] virtual double toCalculation(Edit e, double fieldValue) const = 0;
  // A result in the calculation's unit -> the unit of its field e.
  [[nodiscard]] virtual double toField(Edit e, double result) const = 0;

 protected:
  UnitEdge() = default;
  UnitEdge(const UnitEdge&) = default;
  UnitEdge& operator=(const UnitEdge&) = default;
};

// The pack a run computes with. NiCd/NiMH reads the cell count as a figure
// and corrects it as designed; a lithium pack reads it as "3", "3S" or "3S2P"
// and never replaces it. The figures the window has no field for are texts
// as typed elsewhere (the command line, the workbench), read like a field
// with the run's separator; empty: the chemistry's resistance, and 80 % for
// a lithium pack (none for NiCd/NiMH).
struct PackSettings {
  Chemistry chemistry = Chemistry::NiCdNiMH;
  std::string_view cellResistance;  // mΩ per cell
  std::string_view usableShare;     // percent of the capacity
};

// The same run with the form's units at its edge: every number read goes
// through edge.toCalculation after StrToFloat, every result through
// edge.toField before FloatToStr. Corrections, blanks and errors are those
// of the run above; an error quotes the text as the field holds it. Returns
// the outcome in the calculation's units.
Outcome Button1Click(FormModel& form, const FormatSettings& fs, const UnitEdge& edge);
// And with a pack: CellCountError for a lithium cell count that cannot be
// read, before any write; OverloadError after the input corrections, before
// any result, where the cells would sag to 0 V.
Outcome Button1Click(FormModel& form, const FormatSettings& fs, const UnitEdge& edge, const PackSettings& pack);

namespace form_run {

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

// A figure the window has no field for; source names it in a message.
double readPackFigure(std::string_view text, double fallback, int source, const FormatSettings& fs);
// A lithium pack's cell count; CellCountError naming Edit1 where it is none.
SeriesParallel readCells(std::string_view text, const FormatSettings& fs);

// An input's text after a run.
template <typename Form>
void showInput(Form& form, Edit e, Shown shown, std::string_view lowest, std::string_view highest) {
  switch (shown) {
    case Shown::AsTyped: return;
    case Shown::Lowest: form.setText(e, lowest); return;
    case Shown::Highest: form.setText(e, highest); return;
    case Shown::Empty: form.setText(e, ""); return;
  }
}

}  // namespace form_run

// The run itself, for a form of the type Form: compiled for a final type
// (the controller's form, the form in memory), its thirty-odd reads and
// writes of the form are direct calls rather than calls through FormModel's
// table. edge is null on the designed form (kEdged false), whose numbers
// then go through exactly the steps they always did; each kind of run is
// compiled on its own, so that the designed form's tests no edge per figure.
template <bool kEdged, typename Form>
Outcome runButton1Click(Form& form, const FormatSettings& fs, const UnitEdge* edge,
                        const PackSettings& pack = PackSettings{}) {
  using form_run::kInputs;
  using form_run::Read;
  using form_run::showInput;
  const ClassFactors factors = classFactorsOf(form);

  // Every text is converted before anything is written, so a bad text leaves
  // the window as it was.
  Inputs in;
  in.chemistry = pack.chemistry;
  const bool lithium = isLithium(pack.chemistry);
  std::string scratch;
  for (const Read& r : kInputs) {
    const std::string_view text = form.textView(r.field, scratch);
    if (lithium && r.field == Edit::Edit1) {
      const SeriesParallel sp = form_run::readCells(text, fs);
      in.cells = sp.series;
      in.parallel = sp.parallel;
      continue;
    }
    try {
      double value = StrToFloat(text.empty() ? std::string_view("0") : text, fs);
      if constexpr (kEdged) value = edge->toCalculation(r.field, value);
      in.*r.figure = value;
    } catch (Error& e) {
      // The message can then name the field, not just its text.
      e.setSource({static_cast<int>(r.field), std::string(text), fs.decimalSeparator});
      throw;
    }
  }

  if (lithium) {
    in.cellResistance = form_run::readPackFigure(pack.cellResistance, figuresOf(pack.chemistry).cellResistance,
                                                 texts::kCellResistanceSource, fs);
  }
  // The window as designed shows no planned flight time: a NiCd/NiMH run
  // computes it only where a share is given.
  in.usable = form_run::readPackFigure(pack.usableShare, lithium ? kUsableShare : 0, texts::kUsableShareSource, fs);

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

  auto show = [&](Edit e, const std::optional<double>& value) {
    if (!value) return;
    double shown = *value;
    if constexpr (kEdged) shown = edge->toField(e, shown);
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

}  // namespace skarnel
