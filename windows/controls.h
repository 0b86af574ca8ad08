// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's controls as Windows makes them: one child window per row of
// the layout table, the fonts of the table, the edit fields' own keyboard and
// paste rules, the ticks drawn on the class buttons, and the words a screen
// reader says for each control.

#include <windows.h>
// The header below builds on windows.h.
#include <uxtheme.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "contrast.h"
#include "form1_layout.h"
#include "late_bound.h"

struct IAccPropServices;

namespace skarnel::windows {

// Texts cross into Windows as UTF-16; wchar_t is 16 bits there.
[[nodiscard]] std::wstring toWide(std::u16string_view text);
[[nodiscard]] std::u16string fromWide(std::wstring_view text);
[[nodiscard]] std::wstring toWide(std::string_view utf8);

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

// What a control sends its window when a client of the accessibility
// interfaces (a screen reader) first asks for it (WM_GETOBJECT): the window
// gives its controls their names then, before it answers, rather than at
// every start.
inline constexpr UINT kAccessibilityAsked = WM_APP + 1;

// The decimal separator of the window's figures, from the regional settings:
// a field draws a whole number too wide for it in the exponent form with it.
void setFigureSeparator(char32_t separator);

// Creates the control of row as a child of parent, at its place and size for
// dpi, with its control ID, caption and font; no colours yet. Windows puts a
// new control beneath those made before it.
HWND createControl(HWND parent, const layout::Control& row, HFONT font, UINT dpi, TextWidths& widths);

// Where a control of row lies at dpi: the table's rectangle, scaled; a label
// as wide as caption, the one it shows, in its font.
[[nodiscard]] RECT placeOf(const layout::Control& row, std::wstring_view caption, HFONT font, UINT dpi,
                           TextWidths& widths);

// The visual style the class buttons are drawn in, opened at the first
// drawing of one and kept until the theme, the colours or the dpi change
// (then closed, and opened again at the next drawing).
class ButtonTheme {
 public:
  ButtonTheme() = default;
  ButtonTheme(const ButtonTheme&) = delete;
  ButtonTheme& operator=(const ButtonTheme&) = delete;
  ~ButtonTheme() { close(); }

  // nullptr: no visual style; the button is drawn the classic way.
  [[nodiscard]] HTHEME of(HWND button);
  void close();

 private:
  HTHEME theme_ = nullptr;
  bool opened_ = false;
};

// Draws a class button (an owner-drawn push button) with the tick of its class
// box in the system's check-box look, in theme (nullptr: the classic look).
void drawClassButton(const DRAWITEMSTRUCT& item, bool ticked, UINT dpi, HTHEME theme);

// Gives a control the name (and a field its description) a screen reader says.
// Returns quietly where the system cannot take a name. Told again after a
// change of language, each replaces the last.
class AccessibleNames {
 public:
  // The system's service for names, made in com.
  explicit AccessibleNames(const ComApartment& com);
  AccessibleNames(const AccessibleNames&) = delete;
  AccessibleNames& operator=(const AccessibleNames&) = delete;
  ~AccessibleNames();

  // name empty: the control is read by its caption; a group box is read as a
  // separator without a name.
  void name(HWND control, const layout::Control& row, std::string_view name, std::string_view description);

 private:
  void set(HWND control, const GUID& property, std::string_view utf8);
  ::IAccPropServices* services_ = nullptr;
};

// The tool tips of the controls of one window, in one tool tip control.
// Told again after a change of language, each replaces the last.
class ToolTips {
 public:
  explicit ToolTips(HWND parent) : parent_(parent) {}
  // tip empty: none.
  void set(HWND control, std::string_view tip);

 private:
  HWND parent_;
  HWND tooltip_ = nullptr;
};

// An sRGB colour of the system's and back.
[[nodiscard]] contrast::Rgb rgbOf(COLORREF c);
[[nodiscard]] COLORREF colorRefOf(contrast::Rgb c);
// The colour a text of fixed colour is drawn in on background: the colour
// itself where it reads, a readable shade of its hue where it would not or
// where a high-contrast theme is on.
[[nodiscard]] COLORREF readableOn(contrast::Rgb fixed, COLORREF background);

}  // namespace skarnel::windows
