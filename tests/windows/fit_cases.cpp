// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption, in both languages and both unit systems, fits the designed
// size of its control (a label: its place on its line), measured as the
// window draws it: in the window's own
// font (the family and pixel size of the layout table, made as skarnel.exe
// makes it) on this system, at the suite's dpi.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "driver.h"
#include "texts.h"

namespace skarnel::windows::test {
namespace {

int scaled(int designPixels) { return MulDiv(designPixels, options().dpi, 96); }

// A label is as wide as its caption, as in the designed window: it may run
// up to the next control to its right on its line (a field, a unit, a
// separator), or to the window's edge, but not into it.
int labelRoom(const layout::Control& label) {
  int right = layout::kForm1Window.clientWidth;
  for (const layout::Control& other : layout::kForm1) {
    const bool sameLine = other.top < label.top + label.height && label.top < other.top + other.height;
    // The raised "2" of a square unit lies over the unit's end by design.
    const bool raised = other.kind == layout::TLabel && other.font.pixels != 0 &&
                        other.font.pixels < layout::kForm1Window.fontPixels;
    if (&other != &label && sameLine && !raised && other.left > label.left) right = std::min(right, other.left);
  }
  return scaled(right) - scaled(label.left);
}

// What of a control's designed width its caption may take: a push button
// keeps its frame and a pixel of air each side, a check box its square and
// the gap after it.
int room(const layout::Control& row) {
  switch (row.kind) {
    case layout::TButton:
      return scaled(row.width) - 2 * scaled(3);
    case layout::TCheckBox:
      return scaled(row.width) - GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(options().dpi)) -
             scaled(3);
    case layout::TLabel:
      return labelRoom(row);
    default:
      return scaled(row.width);
  }
}

int widthIn(HDC dc, const layout::Control& row, std::string_view text) {
  const std::wstring caption = wide(text);
  const int pixels = row.font.pixels != 0 ? row.font.pixels : layout::kForm1Window.fontPixels;
  HFONT font = CreateFontW(-scaled(pixels), 0, 0, 0, row.font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, wide(layout::kForm1Window.fontFamily).c_str());
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  SelectObject(dc, old);
  DeleteObject(font);
  return size.cx;
}

// Where the designed German caption itself takes more than the room (the
// class captions at 144 dpi, by a few pixels), a caption may take as much as
// it: the German window is the design.
TEST(Fit, EveryCaptionFitsItsControl) {
  HDC dc = CreateCompatibleDC(nullptr);
  struct Tightest {
    int spare = 1 << 30;
    std::string row, text;
  } tightest;
  for (const Language language : {Language::German, Language::English}) {
    for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::Imperial}) {
      for (const layout::Control& row : layout::kForm1) {
        if (row.kind == layout::TEdit || row.kind == layout::TGroupBox) continue;
        const std::string_view text = texts::caption(row, language, units);
        if (text.empty()) continue;
        const int width = widthIn(dc, row, text);
        const int designed = widthIn(dc, row, texts::caption(row, Language::German, UnitSystem::Metric));
        const int limit = std::max(room(row), designed);
        const int spare = limit - width;
        SCOPED_TRACE(std::string(row.name) + " \"" + std::string(text) + "\"" +
                     (language == Language::English ? " English" : " German") +
                     (units == UnitSystem::Imperial ? " imperial" : " metric"));
        EXPECT_GE(spare, 0) << width << " px wide, room for " << room(row) << ", the design takes " << designed;
        if (language == Language::English && spare < tightest.spare)
          tightest = {spare, std::string(row.name), std::string(text)};
      }
    }
  }
  DeleteDC(dc);
  std::printf("fit: tightest English caption at %d dpi: %s \"%s\", %d px to spare\n", options().dpi,
              tightest.row.c_str(), tightest.text.c_str(), tightest.spare);
}

}  // namespace
}  // namespace skarnel::windows::test
