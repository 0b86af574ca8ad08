// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

namespace skarnel {

ClassFactors classFactors(const FormModel& form) {
  double power = 0;
  double thrust = 0;
  for (const ClimbClass& c : kClimbClasses) {
    if (form.checked(c.box)) {
      power = c.powerFactor;
      thrust = c.thrustFactor;
    }
  }
  if (form.checked(CheckBox::CheckBox1)) power *= kGearboxFactor;
  return {power, thrust};
}

}  // namespace skarnel
