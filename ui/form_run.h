// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The click on "rechnen": read 14 fields and the class boxes, run the
// calculation, write back the corrected inputs and the results.

#include "calculation.h"
#include "convert.h"
#include "form.h"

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

// The same run with the form's units at its edge: every number read goes
// through edge.toCalculation after StrToFloat, every result through
// edge.toField before FloatToStr. Corrections, blanks and errors are those
// of the run above; an error quotes the text as the field holds it. Returns
// the outcome in the calculation's units.
Outcome Button1Click(FormModel& form, const FormatSettings& fs, const UnitEdge& edge);

}  // namespace skarnel
