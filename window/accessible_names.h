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

// Names every edit field after the caption and unit the window shows beside
// it (an EWD field also after its column), starts the name of each result
// field with the heading of the results, and gives the measuring advice and
// the meaning of "EWD" to the fields they belong to as descriptions. The nine
// buttons without a caption get a name and a tooltip in the same words,
// saying what they do. Captions, check boxes and labels are left alone: their
// own text already names them.
void nameForScreenReaders(TForm1& form);

}  // namespace skarnel
