// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for Skarnel's start-up on Windows: the window of bare_window
// with the 90 controls of the layout table made plainly, one CreateWindowExW
// each (STATIC for a label, EDIT for a field, BUTTON for a button, a check box
// and a group box), at the table's place and size, all in one font, under the
// same manifest. Nothing else: no colours, no accessible names, no tool tips,
// no reordering. What creating and painting 90 standard controls costs any
// program; the rest of skarnel.exe's start-up is its own.
#include <windows.h>

#include <string>

#include "form1_layout.h"

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int scaled(int length, UINT dpi) { return MulDiv(length, static_cast<int>(dpi), 96); }

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  using namespace skarnel::layout;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = L"PlainControls";
  if (RegisterClassExW(&windowClass) == 0) return 1;

  constexpr DWORD style = WS_OVERLAPPEDWINDOW;
  const UINT dpi = GetDpiForSystem();
  RECT frame{0, 0, scaled(kForm1Window.clientWidth, dpi), scaled(kForm1Window.clientHeight, dpi)};
  AdjustWindowRectExForDpi(&frame, style, FALSE, 0, dpi);
  HWND window = CreateWindowExW(0, L"PlainControls", L"Plain controls", style, kForm1Window.left, kForm1Window.top,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                nullptr);
  if (window == nullptr) return 1;

  const std::wstring family(kForm1Window.fontFamily.begin(), kForm1Window.fontFamily.end());
  HFONT font = CreateFontW(-scaled(kForm1Window.fontPixels, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, family.c_str());
  int id = 100;
  for (const Control& row : kForm1) {
    const wchar_t* windowClassName = L"BUTTON";
    DWORD controlStyle = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    switch (row.kind) {
      case TLabel:
        windowClassName = L"STATIC";
        controlStyle |= SS_LEFTNOWORDWRAP;
        break;
      case TEdit:
        windowClassName = L"EDIT";
        controlStyle |= WS_TABSTOP | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case TButton:
        controlStyle |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
      case TCheckBox:
        controlStyle |= WS_TABSTOP | BS_AUTOCHECKBOX;
        break;
      case TGroupBox:
        controlStyle |= BS_GROUPBOX;
        break;
    }
    const std::wstring caption(row.caption.begin(), row.caption.end());
    HWND control = CreateWindowExW(exStyle, windowClassName, caption.c_str(), controlStyle, scaled(row.left, dpi),
                                   scaled(row.top, dpi), scaled(row.width, dpi), scaled(row.height, dpi), window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    if (control == nullptr) return 1;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(font);
  return static_cast<int>(message.wParam);
}
