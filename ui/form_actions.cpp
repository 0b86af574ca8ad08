// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_actions.h"

#include <algorithm>
#include <optional>
#include <string>

#include "form_run.h"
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

// The number a text stands for under fs, if it is a figure (overflow on the
// store aside).
std::optional<Extended> figureOf(std::string_view text, const FormatSettings& fs) {
  try {
    return TextToExtended(text, fs);
  } catch (const ConvertError&) {
    return std::nullopt;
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
    if (current.empty()) continue;
    const std::optional<Extended> value = figureOf(current, old);
    if (!value) continue;
    // The separator's place in the figure: the first occurrence that, once
    // replaced, reads as the same number. A separator that is also a sign or
    // a digit may stand elsewhere too ("-1-5" with "-"), and one written in
    // its place may change the meaning ("1.5" would read 105 with "0"); a
    // figure that cannot keep its number keeps its text.
    for (std::size_t at = current.find(from); at != std::string::npos; at = current.find(from, at + 1)) {
      std::string rewritten = current;
      rewritten.replace(at, from.size(), to);
      if (figureOf(rewritten, next) == value) {
        form.setText(e, rewritten);
        break;
      }
    }
  }
  fs = next;
}

void FormCreate(FormModel& form) { form.click(Button::Button10); }

}  // namespace skarnel
