// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text.h"
#include "wide_text.h"

namespace skarnel::windows {

int textWidth(HDC dc, std::wstring_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void Fonts::setDpi(UINT dpi) {
  if (dpi == dpi_ && !fonts_.empty()) return;
  clear();
  dpi_ = dpi;
}

HFONT Fonts::font(layout::Font looks) {
  const int pixels = looks.pixels != 0 ? looks.pixels : layout::kForm1Window.fontPixels;
  const auto key = std::make_pair(pixels, looks.bold);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  const std::wstring family = toWide(text::toUtf16(layout::kForm1Window.fontFamily));
  HFONT font = CreateFontW(-MulDiv(pixels, static_cast<int>(dpi_), 96), 0, 0, 0, looks.bold ? FW_BOLD : FW_NORMAL,
                           FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, family.c_str());
  fonts_.emplace(key, font);
  return font;
}

void Fonts::clear() {
  for (const auto& [key, font] : fonts_) DeleteObject(font);
  fonts_.clear();
}

TextWidths::TextWidths() : dc_(CreateCompatibleDC(nullptr)) {}

TextWidths::~TextWidths() {
  if (dc_ == nullptr) return;
  if (original_ != nullptr) SelectObject(dc_, original_);
  DeleteDC(dc_);
}

int TextWidths::of(HFONT font, std::wstring_view text) {
  if (dc_ == nullptr) return 0;
  if (font != selected_) {
    HGDIOBJ previous = SelectObject(dc_, font);
    if (original_ == nullptr) original_ = previous;
    selected_ = font;
  }
  return textWidth(dc_, text);
}

layout::Font fontOf(const layout::Control& row) {
  if (row.kind == layout::TGroupBox && row.height <= layout::kForm1Window.fontPixels) return layout::regular(1);
  return row.font;
}

bool spreadsOverBlocks(const layout::Control& row, std::wstring_view caption) {
  return row.kind == layout::TLabel && caption.find(L"  ") != std::wstring_view::npos;
}

void drawSpreadLabel(const DRAWITEMSTRUCT& item, std::wstring_view caption, COLORREF text) {
  const auto length = static_cast<int>(caption.size());
  if (length == 0) return;
  HGDIOBJ old = SelectObject(item.hDC, reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  // Where each character ends in the font, and the room left over: shared
  // out over the gaps between the characters, a pixel at a time.
  std::vector<int> ends(caption.size());
  SIZE natural{};
  GetTextExtentExPointW(item.hDC, caption.data(), length, 0, nullptr, ends.data(), &natural);
  const int room = std::max(0, static_cast<int>(item.rcItem.right - item.rcItem.left - natural.cx));
  std::vector<int> advances(caption.size());
  for (int i = 0; i < length; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const int own = ends[at] - (i == 0 ? 0 : ends[at - 1]);
    const int gaps = length - 1;
    advances[at] = own + (i < gaps ? (i + 1) * room / gaps - i * room / gaps : 0);
  }
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(item.hDC, text);
  SetBkMode(item.hDC, TRANSPARENT);
  ExtTextOutW(item.hDC, item.rcItem.left, item.rcItem.top, 0, nullptr, caption.data(), static_cast<UINT>(length),
              advances.data());
  SelectObject(item.hDC, old);
}

}  // namespace skarnel::windows
