// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts of the layout table at the window's dpi, the widths of captions
// in them, and the bold headings drawn spread over the blocks beneath them.

#include <windows.h>

#include <map>
#include <string_view>
#include <utility>

#include "form1_layout.h"

namespace skarnel::windows {

// A length of the 96-dpi design at the window's dpi.
[[nodiscard]] inline int scaled(int length, UINT dpi) { return MulDiv(length, static_cast<int>(dpi), 96); }

// The fonts of the table at one dpi, each made once and kept until the dpi
// changes: the window font and its sized and bold variants.
class Fonts {
 public:
  Fonts() = default;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts() { clear(); }

  void setDpi(UINT dpi);
  [[nodiscard]] HFONT font(layout::Font looks);

 private:
  void clear();
  UINT dpi_ = 96;
  std::map<std::pair<int, bool>, HFONT> fonts_;
};

// The font a control of row is drawn in: the table's, except for a separator
// lower than a line of text. A group box draws its frame from half a line
// down; with the smallest font its frame fills its height, the bar it is.
[[nodiscard]] layout::Font fontOf(const layout::Control& row);

// A label whose caption sets its parts over the blocks beneath it with runs
// of blanks (the bold headings) keeps its designed width: a font narrower than
// the design's would leave each part short of its block, so the window draws
// it itself, its letters moved apart evenly until it spans that width.
// The caption is the one the label shows now, in the window's language.
[[nodiscard]] bool spreadsOverBlocks(const layout::Control& row, std::wstring_view caption);
void drawSpreadLabel(const DRAWITEMSTRUCT& item, std::wstring_view caption, COLORREF text);

// Measures the widths of captions in the fonts of the table, all on one
// device context of its own: a label is made at its final width, without a
// context of the label's own and a move after it.
class TextWidths {
 public:
  TextWidths();
  TextWidths(const TextWidths&) = delete;
  TextWidths& operator=(const TextWidths&) = delete;
  ~TextWidths();

  [[nodiscard]] int of(HFONT font, std::wstring_view text);

 private:
  HDC dc_ = nullptr;
  HGDIOBJ original_ = nullptr;
  HFONT selected_ = nullptr;
};

// The width of text in the font selected into dc.
[[nodiscard]] int textWidth(HDC dc, std::wstring_view text);

}  // namespace skarnel::windows
