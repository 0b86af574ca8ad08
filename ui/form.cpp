// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

namespace skarnel {

ClassFactors classFactors(const FormModel& form) { return classFactorsOf(form); }

}  // namespace skarnel
