// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_run.h"

#include "memory_form.h"

namespace skarnel {

namespace form_run {

double readPackFigure(std::string_view text, double fallback, int source, const FormatSettings& fs) {
  if (text.empty()) return fallback;
  try {
    return StrToFloat(text, fs);
  } catch (Error& e) {
    e.setSource({source, std::string(text), fs.decimalSeparator});
    throw;
  }
}

SeriesParallel readCells(std::string_view text, const FormatSettings& fs) {
  const std::optional<SeriesParallel> sp = readSeriesParallel(text);
  if (!sp) {
    CellCountError e(text);
    e.setSource({static_cast<int>(Edit::Edit1), std::string(text), fs.decimalSeparator});
    throw e;
  }
  return *sp;
}

}  // namespace form_run

void Button1Click(FormModel& form, const FormatSettings& fs) { (void)runButton1Click<false>(form, fs, nullptr); }

void Button1Click(MemoryForm& form, const FormatSettings& fs) { (void)runButton1Click<false>(form, fs, nullptr); }

Outcome Button1Click(FormModel& form, const FormatSettings& fs, const UnitEdge& edge) {
  return runButton1Click<true>(form, fs, &edge);
}

Outcome Button1Click(FormModel& form, const FormatSettings& fs, const UnitEdge& edge, const PackSettings& pack) {
  return runButton1Click<true>(form, fs, &edge, pack);
}

}  // namespace skarnel
