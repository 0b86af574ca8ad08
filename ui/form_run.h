// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The click on "rechnen": read 14 fields and the class boxes, run the
// calculation, write back the corrected inputs and the results.

#include "calculation.h"
#include "convert.h"
#include "form.h"
#include "pack.h"
#include "texts.h"

namespace skarnel {

// Throws ConvertError before any field is written; OverflowError either
// before any write or after the input corrections, before any result.
void Button1Click(FormModel& form, const FormatSettings& fs);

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

}  // namespace skarnel
