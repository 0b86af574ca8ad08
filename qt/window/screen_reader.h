// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader meets on Form1 beyond the words the controller gives:
// which label names which field, and the roles Qt would otherwise guess wrongly.

namespace skarnel {

class TForm1;

// The window reads as a frame, its group boxes as separators. Qt makes a
// control's accessible view when the control is first announced, which is
// while it is created, and keeps it: so this runs before the window creates
// anything. Once is enough for the program; more calls do nothing.
void giveRolesForScreenReaders();

// Makes each caption and unit label the label of its field (for a caption
// before both EWD columns, of the wing's field). The names, descriptions and
// tool tips come from the controller, in the window's language.
void linkLabelsToFields(TForm1& form);

}  // namespace skarnel
