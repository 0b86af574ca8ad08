// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window as its handlers see it: the fields and boxes they read and
// write, named as on the window, and the climb classes' boxes and buttons.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calculation.h"

namespace skarnel {

// Edit fields keep their window numbers, so Edit::Edit13 is the control Edit13.
enum class Edit : std::uint8_t {
  Edit1 = 1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10,
  Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18, Edit19, Edit20,
};
inline constexpr int kEditCount = 20;

enum class CheckBox : std::uint8_t {
  CheckBox1 = 1,  // "Getriebe J/N"
  CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8,
};
inline constexpr int kCheckBoxCount = 8;

enum class Button : std::uint8_t {
  Button1 = 1, Button2, Button3, Button4, Button5, Button6, Button7, Button8,
  Button9, Button10, Button11,
};
inline constexpr int kButtonCount = 11;

// The caption colours a class box can get. WindowText is the window's own
// text colour, which every box shows before the first class is picked.
enum class Colour : std::uint8_t { WindowText, Red, Black };

constexpr int index(Edit e) { return static_cast<int>(e) - 1; }
constexpr int index(CheckBox b) { return static_cast<int>(b) - 1; }
constexpr int index(Button b) { return static_cast<int>(b) - 1; }
constexpr Edit editAt(int i) { return static_cast<Edit>(i + 1); }
constexpr CheckBox checkBoxAt(int i) { return static_cast<CheckBox>(i + 1); }
constexpr Button buttonAt(int i) { return static_cast<Button>(i + 1); }

// What the handlers may do to the window; the real window and the in-memory
// form of the tests implement it. All calls are synchronous, on one thread.
class FormModel {
 public:
  virtual ~FormModel() = default;

  // Texts are UTF-8; an empty field reads as "".
  [[nodiscard]] virtual std::string text(Edit e) const = 0;
  // The same text without a copy where the form holds it anyway; a form
  // that must fetch it from elsewhere keeps it in scratch. Valid until the
  // field or scratch changes.
  [[nodiscard]] virtual std::string_view textView(Edit e, std::string& scratch) const {
    scratch = text(e);
    return scratch;
  }
  virtual void setText(Edit e, std::string_view text) = 0;
  // A hidden or disabled field keeps its text and is still read.
  virtual void setEnabled(Edit e, bool enabled) = 0;
  virtual void setVisible(Edit e, bool visible) = 0;

  [[nodiscard]] virtual bool checked(CheckBox b) const = 0;
  // Raises no event that any handler answers.
  virtual void setChecked(CheckBox b, bool checked) = 0;
  virtual void setCaptionColour(CheckBox b, Colour c) = 0;

  // Runs the button's click handler, as if the user had pressed it.
  virtual void click(Button b) = 0;

 protected:
  FormModel() = default;
  FormModel(const FormModel&) = default;
  FormModel& operator=(const FormModel&) = default;
};

// Each climb class as the window shows it: its box, the button beside it,
// and its factors (calculation.h), from the steepest climb to the gentlest.
struct ClimbClass {
  CheckBox box;
  Button button;
  double powerFactor;
  double thrustFactor;
};

inline constexpr std::array<ClimbClass, 7> kClimbClasses{{
    {CheckBox::CheckBox2, Button::Button3, kClassFactors[0].power, kClassFactors[0].thrust},  // spitze   -22 m/s
    {CheckBox::CheckBox3, Button::Button4, kClassFactors[1].power, kClassFactors[1].thrust},  // enorm    -16 m/s
    {CheckBox::CheckBox4, Button::Button5, kClassFactors[2].power, kClassFactors[2].thrust},  // stark    -13 m/s
    {CheckBox::CheckBox5, Button::Button6, kClassFactors[3].power, kClassFactors[3].thrust},  // sehr gut  -9 m/s
    {CheckBox::CheckBox6, Button::Button7, kClassFactors[4].power, kClassFactors[4].thrust},  // gut       -6 m/s
    {CheckBox::CheckBox7, Button::Button8, kClassFactors[5].power, kClassFactors[5].thrust},  // mittel    -4 m/s
    {CheckBox::CheckBox8, Button::Button9, kClassFactors[6].power, kClassFactors[6].thrust},  // schwach   -3 m/s
}};

// The factors of the ticked class (the last one ticked counts, none: zero),
// the gearbox box included. The template reads the boxes of a form whose
// type the caller knows (a run on the controller's form) without the
// interface's calls.
template <typename Form>
[[nodiscard]] ClassFactors classFactorsOf(const Form& form) {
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
[[nodiscard]] ClassFactors classFactors(const FormModel& form);

}  // namespace skarnel
