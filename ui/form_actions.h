// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the class buttons, the mode buttons and "löschen" do to the form. They
// work on the form model alone, so they behave the same on the window and on
// a form held in memory.

#include <cstdint>
#include <optional>

#include "convert.h"
#include "form.h"

namespace skarnel {

// Makes target the only ticked class box and shows it red, the other six
// black. Going through CheckBox2..CheckBox8 in order, each box is unticked or,
// for the target, ticked and coloured at once; then the other six turn black,
// in the same order. Nothing is computed: the next "rechnen" picks the class up.
void selectClimbClass(FormModel& form, CheckBox target);

// Electric mode: Edit13 emptied, disabled and hidden; then Edit1, Edit2 and
// Edit3, one after the other, enabled and shown.
void electricMode(FormModel& form);

// Thrust mode: Edit13 enabled and shown; then Edit1, Edit2 and Edit3, one after
// the other, disabled and hidden. Their texts stay and are still calculated
// with until a thrust is entered.
void thrustMode(FormModel& form);

// Empties Edit1..Edit20 in numeric order, inputs and results alike; classes,
// gearbox and input mode stay as they are.
void clearFields(FormModel& form);

// The handler a button's click runs, as every face binds it: "rechnen"
// (Button1Click) calculates with the separator fs, "löschen" (Button2Click)
// clears, Button3Click..Button9Click select their class, Button10Click and
// Button11Click the electric and the thrust mode. A face runs it through the
// door of dispatch.h, so that the errors of "rechnen" reach its error box.
void buttonClick(FormModel& form, Button button, const FormatSettings& fs);

// The regional settings now separate decimals with separator: every field
// whose text is a figure written with the old separator gets the new one in
// its place (only the separator changes; digits, blanks, sign and exponent
// stay), so the next "rechnen", which reads every input and the EWD result
// back, reads what the window shows. Texts that are no figure stay as typed;
// then fs takes the new separator.
//   "," -> ".":  "0,5729" -> "0.5729"   "1117,2" -> "1117.2"   "12" -> "12"   "abc" -> "abc"
void changeSeparator(FormModel& form, FormatSettings& fs, char32_t separator);

// What a button does when it is pressed, and the pairing of class buttons
// and class boxes, for every face from one table (kClimbClasses).
enum class Action : std::uint8_t { Calculate, Clear, SelectClass, ElectricMode, ThrustMode };
[[nodiscard]] Action actionOf(Button button);
// The class box a class button selects, the class button lying over a class
// box; nothing for the other buttons and the gearbox box.
[[nodiscard]] std::optional<CheckBox> classBoxOf(Button button);
[[nodiscard]] std::optional<Button> classButtonOf(CheckBox box);

// FormCreate, when the window has been built and before it is shown: a click
// on Button10, so the window opens in electric mode.
void FormCreate(FormModel& form);

// The button whose handler the window's first activation runs: Button6Click
// selects "sehr gut", once per run, before the user can do anything.
inline constexpr Button kActivationButton = Button::Button6;

}  // namespace skarnel
