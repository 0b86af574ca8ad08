// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the class buttons, the mode buttons and "löschen" do to the form. They
// work on the form model alone, so they behave the same on the window and on
// a form held in memory.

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

}  // namespace skarnel
