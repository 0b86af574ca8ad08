// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says for Form1's controls. The window sets out a
// field's caption and unit as separate labels beside it, and gives the class
// and mode buttons no caption at all, since their place says what they do. A
// screen reader meets one control at a time and sees none of that, so the
// controls carry those words themselves.

namespace skarnel {

class TForm1;

// The window reads as a frame, its group boxes as separators. Qt makes a
// control's accessible view when the control is first announced, which is
// while it is created, and keeps it: so this runs before the window creates
// anything. Once is enough for the program; more calls do nothing.
void giveRolesForScreenReaders();

// Names every edit field after the caption and unit the window shows beside
// it (an EWD field also after its column), starts the name of each result
// field with the heading of the results, and gives the measuring advice and
// the meaning of "EWD" to the fields they belong to as descriptions. The nine
// buttons without a caption get a name and a tooltip in the same words,
// saying what they do. The class boxes are read as their class and rate
// ("sehr gut, −9 m/s"), and a label whose caption is set out with runs of
// blanks as its parts ("Tragfläche, Höhenleitwerk"); every other caption is
// read as shown. Each caption and unit label is the label of its field (for a
// caption before both EWD columns, of the wing's field).
void nameForScreenReaders(TForm1& form);

}  // namespace skarnel
