// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_box.h"

#include <algorithm>
#include <vector>

#include "fonts.h"
#include "wide_text.h"
#include "errors.h"
#include "text.h"

namespace skarnel::windows {

std::wstring applicationTitle() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return L"skarnel";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::wstring full(path.begin(), path.end());
  const std::wstring fileName = full.substr(full.find_last_of(L"\\/") + 1);
  const auto lower = [](std::u16string_view s) {
    std::wstring w = toWide(s);
    if (!w.empty()) CharLowerBuffW(w.data(), static_cast<DWORD>(w.size()));
    return fromWide(w);
  };
  return toWide(text::applicationTitle(fromWide(fileName), lower));
}

namespace {

// The message as the box can show it on the owner's screen: a line wider
// than the screen's working area (less room for the icon and the frame)
// is cut with "…" where it would leave the screen. The system's box grows
// to its longest line, and a line without a blank in it is never wrapped.
std::wstring fittedToScreen(HWND owner, std::wstring message) {
  HMONITOR monitor = MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO screen{};
  screen.cbSize = sizeof(screen);
  if (!GetMonitorInfoW(monitor, &screen)) return message;
  const UINT dpi = owner != nullptr ? GetDpiForWindow(owner) : GetDpiForSystem();
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) return message;
  const int room = screen.rcWork.right - screen.rcWork.left - scaled(160, dpi);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  const auto width = [dc](std::wstring_view line) {
    SIZE size{};
    GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &size);
    return static_cast<int>(size.cx);
  };
  std::wstring fitted;
  std::size_t start = 0;
  while (start <= message.size()) {
    const std::size_t end = std::min(message.find(L'\n', start), message.size());
    std::wstring line = message.substr(start, end - start);
    if (width(line) > room) {
      // Binary search for the longest start of the line that fits with "…".
      std::size_t fits = 0, tooLong = line.size();
      while (tooLong - fits > 1) {
        const std::size_t mid = (fits + tooLong) / 2;
        (width(line.substr(0, mid) + L"\u2026") <= room ? fits : tooLong) = mid;
      }
      if (fits > 0 && IS_HIGH_SURROGATE(line[fits - 1])) --fits;
      line = line.substr(0, fits) + L"\u2026";
    }
    fitted += line;
    if (end < message.size()) fitted += L'\n';
    start = end + 1;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return fitted;
}

}  // namespace

void ErrorBox::showError(std::string_view message) {
  const std::wstring body = fittedToScreen(owner_, toWide(text::toUtf16(withFullStop(message))));
  const std::wstring title = applicationTitle();
  MessageBoxW(owner_, body.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace skarnel::windows
