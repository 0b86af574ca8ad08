// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_buttons.h"

#include <vssym32.h>

#include <algorithm>

#include "fonts.h"
#include "form_actions.h"

namespace skarnel::windows {

bool isClassButton(const layout::Control& row) {
  return row.kind == layout::TButton && classBoxOf(layout::buttonOf(row)).has_value();
}

HTHEME ButtonTheme::of(HWND button) {
  if (!opened_) {
    theme_ = OpenThemeData(button, L"BUTTON");
    opened_ = true;
  }
  return theme_;
}

void ButtonTheme::close() {
  if (theme_ != nullptr) CloseThemeData(theme_);
  theme_ = nullptr;
  opened_ = false;
}

void drawClassButton(const DRAWITEMSTRUCT& item, bool ticked, UINT dpi, HTHEME theme) {
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  RECT face = item.rcItem;
  // The square two pixels inside the button's edge, so its frame and focus
  // stay visible around it.
  RECT inside = face;
  InflateRect(&inside, -scaled(2, dpi), -scaled(2, dpi));
  SIZE square{scaled(13, dpi), scaled(13, dpi)};
  if (theme != nullptr) {
    const int pushState = disabled ? PBS_DISABLED : pressed ? PBS_PRESSED : PBS_NORMAL;
    if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, pushState)) {
      DrawThemeParentBackground(item.hwndItem, item.hDC, &face);
    }
    DrawThemeBackground(theme, item.hDC, BP_PUSHBUTTON, pushState, &face, nullptr);
    GetThemePartSize(theme, item.hDC, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_DRAW, &square);
  } else {
    DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
  }
  square.cx = std::min<LONG>(square.cx, inside.right - inside.left);
  square.cy = std::min<LONG>(square.cy, inside.bottom - inside.top);
  RECT box{inside.left + (inside.right - inside.left - square.cx) / 2,
           inside.top + (inside.bottom - inside.top - square.cy) / 2, 0, 0};
  box.right = box.left + square.cx;
  box.bottom = box.top + square.cy;
  if (theme != nullptr) {
    int state = ticked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
    if (disabled)
      state = ticked ? CBS_CHECKEDDISABLED : CBS_UNCHECKEDDISABLED;
    else if (pressed)
      state = ticked ? CBS_CHECKEDPRESSED : CBS_UNCHECKEDPRESSED;
    DrawThemeBackground(theme, item.hDC, BP_CHECKBOX, state, &box, nullptr);
  } else {
    DrawFrameControl(item.hDC, &box, DFC_BUTTON,
                     DFCS_BUTTONCHECK | (ticked ? DFCS_CHECKED : 0u) | (disabled ? DFCS_INACTIVE : 0u));
  }
  if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT focus = face;
    InflateRect(&focus, -scaled(1, dpi) - 1, -scaled(1, dpi) - 1);
    DrawFocusRect(item.hDC, &focus);
  }
}

}  // namespace skarnel::windows
