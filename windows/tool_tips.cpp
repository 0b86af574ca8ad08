// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_tips.h"

#include <commctrl.h>

#include <string>

#include "wide_text.h"

namespace skarnel::windows {

void ToolTips::set(HWND control, std::string_view tip) {
  if (tooltip_ == nullptr && tip.empty()) return;
  if (tooltip_ == nullptr) {
    tooltip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent_, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
  }
  if (tooltip_ == nullptr) return;
  std::wstring words = toWide(tip);
  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = parent_;
  info.uId = reinterpret_cast<UINT_PTR>(control);
  // A tool already there takes its new words; one no longer wanted goes.
  // Asked without a text, so that none is copied into words.
  const bool there = SendMessageW(tooltip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
  info.lpszText = words.data();
  if (tip.empty()) {
    if (there) SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  } else {
    SendMessageW(tooltip_, there ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

}  // namespace skarnel::windows
