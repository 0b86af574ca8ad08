// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help -> About: the version, the licence and the source's address, with a
// button that opens the guide. A dialog of its own rather than the system's
// task dialog, which wraps its text at a width of its own choosing and,
// under Wine, cut the licence's line ("…change and redistribute i") and
// ignored Escape: this box measures its text in the message font at the
// window's dpi and grows to it.

#include <windows.h>

#include <string>

namespace skarnel::windows {

// Shows the box over owner until it is closed (OK, Return, Escape, the
// close button): true when the user asked for the guide (its button or F1).
bool showAboutBox(HWND owner, const std::wstring& title, const std::wstring& body, const std::wstring& guide);

}  // namespace skarnel::windows
