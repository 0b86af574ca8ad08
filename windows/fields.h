// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edit fields as the window wants them, by subclassing Windows' own:
// one line of a pasted text, Ctrl+A, a figure too wide for its field drawn
// rounded instead of cut, the result fields' narrow margins. The other
// controls are subclassed only to tell the window when a screen reader first
// asks for them.

#include <windows.h>

namespace skarnel::windows {

// The decimal separator of the window's figures, from the regional settings:
// a field draws a whole number too wide for it in the exponent form with it.
void setFigureSeparator(char32_t separator);

// Makes a new edit control one of the window's fields; result: one of the
// result fields.
void makeField(HWND field, bool result);

// A control other than a field that sends kAccessibilityAsked to its window
// when a client of the accessibility interfaces first asks for it.
void watchForReaders(HWND control);

}  // namespace skarnel::windows
