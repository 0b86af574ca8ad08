// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

// The header below builds on windows.h.
#include <uxtheme.h>

#include <string>

#include "class_buttons.h"
#include "control_ids.h"
#include "fields.h"
#include "wide_text.h"

namespace skarnel::windows {

RECT placeOf(const layout::Control& row, std::wstring_view caption, HFONT font, UINT dpi, TextWidths& widths) {
  RECT r{scaled(row.left, dpi), scaled(row.top, dpi), scaled(row.left + row.width, dpi),
         scaled(row.top + row.height, dpi)};
  if (row.kind == layout::TLabel) {
    const int width = widths.of(font, caption);
    if (!spreadsOverBlocks(row, caption) || width > r.right - r.left) r.right = r.left + width;
  }
  return r;
}


HWND createControl(HWND parent, const layout::Control& row, HFONT font, UINT dpi, TextWidths& widths) {
  // Every control clips the others that lie on top of it: a class button
  // stays visible over the square of its class box.
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  const wchar_t* windowClass = L"BUTTON";
  std::wstring caption = toWide(row.caption);
  // Each control is a group of its own, so the arrow keys move no focus:
  // Tab and Shift+Tab do, in the table's order.
  const DWORD focusable = WS_TABSTOP | WS_GROUP;
  switch (row.kind) {
    case layout::TLabel:
      windowClass = L"STATIC";
      // Labels are drawn on the window, beneath everything, each over the
      // others' empty space: the raised "2" after "gr/dm" must not cut off
      // the unit's last letter.
      style &= ~static_cast<DWORD>(WS_CLIPSIBLINGS);
      style |= (spreadsOverBlocks(row, caption) ? SS_OWNERDRAW : SS_LEFTNOWORDWRAP) | SS_NOPREFIX;
      break;
    case layout::TEdit:
      windowClass = L"EDIT";
      style |= focusable | ES_AUTOHSCROLL | ES_LEFT;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case layout::TButton:
      style |= focusable | (isClassButton(row) ? BS_OWNERDRAW : BS_PUSHBUTTON);
      break;
    case layout::TCheckBox:
      style |= focusable | BS_AUTOCHECKBOX;
      break;
    case layout::TGroupBox:
      // A separator 9 pixels wide or high: its caption would only show as a
      // sliver of its first letter.
      style |= BS_GROUPBOX;
      caption.clear();
      break;
  }
  const RECT r = placeOf(row, caption, font, dpi, widths);
  HWND control = CreateWindowExW(
      exStyle, windowClass, caption.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(row))), GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) return nullptr;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (row.kind != layout::TEdit) watchForReaders(control);
  if (row.kind == layout::TEdit) makeField(control, row.colour == layout::clInfoBk);
  if (row.kind == layout::TCheckBox && row.colour == layout::clBtnFace) {
    // A themed check box draws its caption in the theme's colour; the class
    // boxes show theirs red or black, so they are drawn the classic way,
    // which takes the colour the window gives. Their square lies beneath
    // the class button anyway.
    SetWindowTheme(control, L"", L"");
  }
  return control;
}

}  // namespace skarnel::windows
