// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the layout table as Windows makes them: one child window
// per row, of the class its kind asks for.

#include <windows.h>

#include <string_view>

#include "fonts.h"
#include "form1_layout.h"

namespace skarnel::windows {

// Creates the control of row as a child of parent, at its place and size for
// dpi, with its control ID, caption and font; no colours yet. Windows puts a
// new control beneath those made before it.
HWND createControl(HWND parent, const layout::Control& row, HFONT font, UINT dpi, TextWidths& widths);

// Where a control of row lies at dpi: the table's rectangle, scaled; a label
// as wide as caption, the one it shows, in its font.
[[nodiscard]] RECT placeOf(const layout::Control& row, std::wstring_view caption, HFONT font, UINT dpi,
                           TextWidths& widths);

}  // namespace skarnel::windows
