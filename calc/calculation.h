// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The click on "rechnen": reads 14 fields and the class boxes, writes back
// corrected inputs and the results.

#include "convert.h"
#include "form.h"

namespace skarnel {

// Throws ConvertError before any field is written; OverflowError either
// before any write or after the input corrections, before any result.
void Button1Click(FormModel& form, const FormatSettings& fs);

}  // namespace skarnel
