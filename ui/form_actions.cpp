// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_actions.h"

#include <algorithm>

#include "calculation.h"

namespace skarnel {

void selectClimbClass(FormModel& form, CheckBox target) {
  for (const ClimbClass& c : kClimbClasses) {
    if (c.box == target) {
      form.setChecked(c.box, true);
      form.setCaptionColour(c.box, Colour::Red);
    } else {
      form.setChecked(c.box, false);
    }
  }
  for (const ClimbClass& c : kClimbClasses) {
    if (c.box != target) form.setCaptionColour(c.box, Colour::Black);
  }
}

void electricMode(FormModel& form) {
  form.setText(Edit::Edit13, "");
  form.setEnabled(Edit::Edit13, false);
  form.setVisible(Edit::Edit13, false);
  for (Edit e : {Edit::Edit1, Edit::Edit2, Edit::Edit3}) {
    form.setEnabled(e, true);
    form.setVisible(e, true);
  }
}

void thrustMode(FormModel& form) {
  form.setEnabled(Edit::Edit13, true);
  form.setVisible(Edit::Edit13, true);
  for (Edit e : {Edit::Edit1, Edit::Edit2, Edit::Edit3}) {
    form.setEnabled(e, false);
    form.setVisible(e, false);
  }
}

void clearFields(FormModel& form) {
  for (int i = 0; i < kEditCount; ++i) form.setText(editAt(i), "");
}

void buttonClick(FormModel& form, Button button, const FormatSettings& fs) {
  switch (button) {
    case Button::Button1:
      Button1Click(form, fs);
      return;
    case Button::Button2:
      clearFields(form);
      return;
    case Button::Button10:
      electricMode(form);
      return;
    case Button::Button11:
      thrustMode(form);
      return;
    default:
      break;
  }
  const auto* climb = std::find_if(kClimbClasses.begin(), kClimbClasses.end(),
                                   [button](const ClimbClass& c) { return c.button == button; });
  if (climb != kClimbClasses.end()) selectClimbClass(form, climb->box);
}

void FormCreate(FormModel& form) { form.click(Button::Button10); }

}  // namespace skarnel
