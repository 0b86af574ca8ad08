// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader meets on Form1: the words of accessible_names.h set on
// the Qt controls, and the roles Qt would otherwise guess wrongly.

namespace skarnel {

class TForm1;

// The window reads as a frame, its group boxes as separators. Qt makes a
// control's accessible view when the control is first announced, which is
// while it is created, and keeps it: so this runs before the window creates
// anything. Once is enough for the program; more calls do nothing.
void giveRolesForScreenReaders();

// Gives every edit field, captionless button, class box and set-out label its
// name (and a field its description, a button its tooltip in the same words),
// and makes each caption and unit label the label of its field (for a caption
// before both EWD columns, of the wing's field).
void nameForScreenReaders(TForm1& form);

}  // namespace skarnel
