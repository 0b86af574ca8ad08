// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include <algorithm>
#include <array>

#include "fonts.h"
#include "wide_text.h"

namespace skarnel::windows {
namespace {

constexpr int kOpenGuide = 100;
constexpr int kText = 101;
// How the text is measured and drawn: its lines as they are, nothing wrapped.
constexpr UINT kTextFormat = DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT;

struct Box {
  const std::wstring* body;
  const std::wstring* guide;
  HFONT font = nullptr;
};

struct Extent {
  int cx, cy;
};

Extent textSize(HDC dc, const wchar_t* text, int length, UINT format) noexcept {
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text, length, &r, format | DT_CALCRECT);
  return {static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top)};
}

// How wide the text comes out when drawn: Wine's small hinted fonts draw
// some lines a few pixels wider than the measure says (at 96 dpi "…and
// redistribute it." lost its "t."). Drawn once off the screen, with room to
// spare, and the last column with ink found.
int drawnWidth(HDC dc, HFONT font, const std::wstring& text, Extent measured) noexcept {
  const int room = measured.cx + measured.cx / 4 + 32;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, room, measured.cy);
  if (memory == nullptr || bitmap == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    return measured.cx;
  }
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HGDIOBJ oldFont = SelectObject(memory, font);
  RECT all{0, 0, room, measured.cy};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(memory, TRANSPARENT);
  SetTextColor(memory, RGB(0, 0, 0));
  DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &all, kTextFormat);
  int width = measured.cx;
  for (int x = room - 1; x >= measured.cx && width == measured.cx; --x) {
    for (int y = 0; y < measured.cy; ++y) {
      if (GetPixel(memory, x, y) != RGB(255, 255, 255)) {
        width = x + 1;
        break;
      }
    }
  }
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return width;
}

// The text above, OK and the guide's button in a row beneath it at the
// right, as a message box sets them; the box as wide as its widest line.
// Nothing here throws: it runs inside the system's dialog code.
void layOut(HWND box, Box& b) noexcept {
  HWND owner = GetWindow(box, GW_OWNER);
  const UINT dpi = GetDpiForWindow(owner != nullptr ? owner : box);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
  b.font = CreateFontIndirectW(&metrics.lfMessageFont);

  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, b.font);
  Extent text = textSize(dc, b.body->c_str(), static_cast<int>(b.body->size()), kTextFormat);
  text.cx = drawnWidth(dc, b.font, *b.body, text);
  const Extent guideText = textSize(dc, b.guide->c_str(), static_cast<int>(b.guide->size()), DT_SINGLELINE);
  const Extent okText = textSize(dc, L"OK", 2, DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(box, dc);

  const int margin = scaled(12, dpi);
  const int gap = scaled(8, dpi);
  const int padding = scaled(16, dpi);
  const int buttonHeight = std::max(scaled(23, dpi), guideText.cy + scaled(8, dpi));
  const int okWidth = std::max(scaled(75, dpi), okText.cx + padding);
  const int guideWidth = std::max(scaled(75, dpi), guideText.cx + padding);
  const int buttons = guideWidth + gap + okWidth;
  const int width = std::max(text.cx, buttons) + 2 * margin;
  const int height = margin + text.cy + margin + buttonHeight + margin;

  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_EXSTYLE));
  RECT outer{0, 0, width, height};
  AdjustWindowRectExForDpi(&outer, style, FALSE, exStyle, dpi);
  const int outerWidth = static_cast<int>(outer.right - outer.left);
  const int outerHeight = static_cast<int>(outer.bottom - outer.top);
  // Centred over the window, on its screen.
  RECT over{};
  GetWindowRect(owner != nullptr ? owner : box, &over);
  MONITORINFO screen{};
  screen.cbSize = sizeof(screen);
  GetMonitorInfoW(MonitorFromWindow(owner != nullptr ? owner : box, MONITOR_DEFAULTTONEAREST), &screen);
  const RECT& work = screen.rcWork;
  const int x = std::clamp(static_cast<int>(over.left + over.right - outerWidth) / 2, static_cast<int>(work.left),
                           std::max(static_cast<int>(work.left), static_cast<int>(work.right) - outerWidth));
  const int y = std::clamp(static_cast<int>(over.top + over.bottom - outerHeight) / 2, static_cast<int>(work.top),
                           std::max(static_cast<int>(work.top), static_cast<int>(work.bottom) - outerHeight));
  SetWindowPos(box, nullptr, x, y, outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE);

  HINSTANCE instance = GetModuleHandleW(nullptr);
  const auto make = [&](const wchar_t* cls, const wchar_t* caption, DWORD controlStyle, RECT r, int id) {
    HWND c = CreateWindowExW(0, cls, caption, WS_CHILD | WS_VISIBLE | controlStyle, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, box,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(b.font), FALSE);
    return c;
  };
  // Drawn here, with the very font and flags it was measured with: Wine's
  // static control drew the same text some pixels wider than measured and
  // cut the longest line. The control keeps the text, for screen readers.
  make(L"Static", b.body->c_str(), SS_OWNERDRAW, RECT{margin, margin, margin + text.cx, margin + text.cy}, kText);
  const int top = margin + text.cy + margin;
  const int right = width - margin;
  make(L"Button", b.guide->c_str(), WS_TABSTOP | BS_PUSHBUTTON,
       RECT{right - buttons, top, right - okWidth - gap, top + buttonHeight}, kOpenGuide);
  HWND ok = make(L"Button", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, RECT{right - okWidth, top, right, top + buttonHeight},
                 IDOK);
  SetFocus(ok);
}

INT_PTR CALLBACK boxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      layOut(box, *reinterpret_cast<Box*>(lParam));
      return FALSE;  // the focus is set: on OK
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:  // Escape and the close button
          EndDialog(box, 0);
          return TRUE;
        case kOpenGuide:
          EndDialog(box, 1);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.CtlID != kText) return FALSE;
      const Box& b = *reinterpret_cast<const Box*>(GetWindowLongPtrW(box, DWLP_USER));
      RECT r = item.rcItem;
      FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
      HGDIOBJ old = SelectObject(item.hDC, b.font);
      SetBkMode(item.hDC, TRANSPARENT);
      SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
      DrawTextW(item.hDC, b.body->c_str(), static_cast<int>(b.body->size()), &r, kTextFormat);
      SelectObject(item.hDC, old);
      return TRUE;
    }
    case WM_HELP:  // F1, as the button says
      EndDialog(box, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool showAboutBox(HWND owner, const std::wstring& title, const std::wstring& body, const std::wstring& guide) {
  // An empty dialog template with the title: the controls are made and
  // placed once the text is measured.
  alignas(DWORD) std::array<WORD, 64 + MAX_PATH> storage{};
  auto* header = reinterpret_cast<DLGTEMPLATE*>(storage.data());
  header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  header->cdit = 0;
  WORD* tail = reinterpret_cast<WORD*>(header + 1);
  *tail++ = 0;  // no menu
  *tail++ = 0;  // the dialog class
  const std::size_t room = storage.size() - static_cast<std::size_t>(tail - storage.data()) - 1;
  const std::size_t length = std::min(title.size(), room);
  std::copy_n(title.c_str(), length, reinterpret_cast<wchar_t*>(tail));
  tail[length] = 0;
  Box b{&body, &guide};
  const INT_PTR chosen = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), header, owner, boxProc,
                                                 reinterpret_cast<LPARAM>(&b));
  if (b.font != nullptr) DeleteObject(b.font);
  return chosen == 1;
}

}  // namespace skarnel::windows
