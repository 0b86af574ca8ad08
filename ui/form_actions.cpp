// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_actions.h"

#include <algorithm>

#include "calculation.h"
#include "errors.h"
#include "text.h"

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
  switch (actionOf(button)) {
    case Action::Calculate:
      Button1Click(form, fs);
      return;
    case Action::Clear:
      clearFields(form);
      return;
    case Action::ElectricMode:
      electricMode(form);
      return;
    case Action::ThrustMode:
      thrustMode(form);
      return;
    case Action::SelectClass:
      if (const auto box = classBoxOf(button)) selectClimbClass(form, *box);
      return;
  }
}

Action actionOf(Button button) {
  switch (button) {
    case Button::Button1: return Action::Calculate;
    case Button::Button2: return Action::Clear;
    case Button::Button10: return Action::ElectricMode;
    case Button::Button11: return Action::ThrustMode;
    default: return Action::SelectClass;
  }
}

std::optional<CheckBox> classBoxOf(Button button) {
  const auto* climb = std::find_if(kClimbClasses.begin(), kClimbClasses.end(),
                                   [button](const ClimbClass& c) { return c.button == button; });
  if (climb == kClimbClasses.end()) return std::nullopt;
  return climb->box;
}

std::optional<Button> classButtonOf(CheckBox box) {
  const auto* climb =
      std::find_if(kClimbClasses.begin(), kClimbClasses.end(), [box](const ClimbClass& c) { return c.box == box; });
  if (climb == kClimbClasses.end()) return std::nullopt;
  return climb->button;
}

namespace {

// A figure under fs: what StrToFloat reads, overflow on the store aside.
bool isFigure(std::string_view text, const FormatSettings& fs) {
  try {
    (void)TextToExtended(text, fs);
    return true;
  } catch (const ConvertError&) {
    return false;
  }
}

}  // namespace

void changeSeparator(FormModel& form, FormatSettings& fs, char32_t separator) {
  const FormatSettings old = fs;
  const FormatSettings next{separator};
  if (separator == old.decimalSeparator) return;
  const std::string from = text::utf8Of(old.decimalSeparator);
  const std::string to = text::utf8Of(separator);
  for (int i = 0; i < kEditCount; ++i) {
    const Edit e = editAt(i);
    const std::string current = form.text(e);
    if (current.empty() || !isFigure(current, old)) continue;
    const std::size_t at = current.find(from);
    if (at == std::string::npos) continue;
    std::string rewritten = current;
    rewritten.replace(at, from.size(), to);
    // A separator that could also be read as part of a figure (a digit, a
    // sign) would change its meaning: such a text stays as it was.
    if (isFigure(rewritten, next)) form.setText(e, rewritten);
  }
  fs = next;
}

void FormCreate(FormModel& form) { form.click(Button::Button10); }

}  // namespace skarnel
