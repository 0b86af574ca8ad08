// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_run.h"

#include "memory_form.h"

namespace skarnel {

void Button1Click(FormModel& form, const FormatSettings& fs) { (void)runButton1Click<false>(form, fs, nullptr); }

void Button1Click(MemoryForm& form, const FormatSettings& fs) { (void)runButton1Click<false>(form, fs, nullptr); }

Outcome Button1Click(FormModel& form, const FormatSettings& fs, const UnitEdge& edge) {
  return runButton1Click<true>(form, fs, &edge);
}

}  // namespace skarnel
