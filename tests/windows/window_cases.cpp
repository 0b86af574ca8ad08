// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as built from the layout table: every control where the table
// puts it (scaled to the screen's DPI), how the window opens, and the
// keyboard of a dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "accessible_names.h"
#include "driver.h"

namespace skarnel::windows::test {
namespace {

using namespace std::chrono_literals;
using enum Edit;
using enum CheckBox;
using enum Button;

int scaled(int designPixels) { return MulDiv(designPixels, options().dpi, 96); }

std::string nameOf(HWND control) {
  if (control == nullptr) return "nothing";
  const layout::Control* row = rowOfId(GetDlgCtrlID(control));
  return row != nullptr ? std::string(row->name) : "a window that is no control of Form1";
}

const char* windowClass(layout::Kind kind) {
  switch (kind) {
    case layout::TLabel:
      return "Static";
    case layout::TEdit:
      return "Edit";
    default:
      return "Button";
  }
}

// The DPI shows in the window's client size and in every place below; the
// driver does not ask GetDpiForWindow, which Wine answers with 96 for a
// window of another process whatever its DPI.
TEST(Layout, EveryControlAtItsPlace) {
  Program p;
  wchar_t caption[64] = {};
  GetWindowTextW(p.main(), caption, 64);
  EXPECT_EQ(utf8(caption), "Skarnel");
  RECT client{};
  GetClientRect(p.main(), &client);
  EXPECT_EQ(client.right, scaled(layout::kForm1Window.clientWidth));
  EXPECT_EQ(client.bottom, scaled(layout::kForm1Window.clientHeight));

  for (const layout::Control& row : layout::kForm1) {
    SCOPED_TRACE(std::string(row.name));
    HWND h = GetDlgItem(p.main(), controlId(row));
    ASSERT_NE(h, nullptr) << "no child with ID " << controlId(row);
    EXPECT_EQ(GetParent(h), p.main());
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    EXPECT_EQ(_wcsicmp(cls, wide(windowClass(row.kind)).c_str()), 0) << "class " << utf8(cls);
    const RECT r = p.clientRect(h);
    EXPECT_EQ(r.left, scaled(row.left));
    EXPECT_EQ(r.top, scaled(row.top));
    EXPECT_EQ(r.bottom - r.top, scaled(row.height));
    if (row.kind == layout::TLabel) {
      // Sized to its caption in the font it is drawn with.
      EXPECT_GT(r.right - r.left, 0);
    } else {
      EXPECT_EQ(r.right - r.left, scaled(row.width));
    }
  }
  // For looking at, not for checking: the window at this DPI.
  const Shot shot = p.screenshot("window-" + std::to_string(options().dpi) + "dpi");
  std::printf("window at %d dpi: %s\n", options().dpi, shot.png.c_str());
}

// Each control lies above those before it in the table: a class button over
// the square of its class box, every label beneath the rest.
TEST(Layout, ControlsLieInTheTablesOrder) {
  Program p;
  std::vector<std::string> fromTop;
  for (HWND c = GetWindow(p.main(), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    fromTop.push_back(nameOf(c));
  }
  std::vector<std::string> expected;
  for (auto row = layout::kForm1.rbegin(); row != layout::kForm1.rend(); ++row) expected.emplace_back(row->name);
  EXPECT_EQ(fromTop, expected);
}

// The tool tips come with the first move of the mouse: resting on a control
// that has one shows it.
TEST(Layout, ToolTipShownOnAControl) {
  Program p;
  const layout::Control* tipped = nullptr;
  for (const layout::Control& row : layout::kForm1) {
    if (!names::wordsFor(row).toolTip.empty() && IsWindowVisible(p.control(row)) && row.kind != layout::TLabel) {
      tipped = &row;
      break;
    }
  }
  ASSERT_NE(tipped, nullptr) << "no visible control has a tool tip";
  const auto shownTip = [&]() -> HWND {
    struct Search {
      DWORD process;
      HWND found;
    } search{GetProcessId(p.process()), nullptr};
    EnumWindows(
        [](HWND w, LPARAM l) -> BOOL {
          auto* s = reinterpret_cast<Search*>(l);
          DWORD owner = 0;
          GetWindowThreadProcessId(w, &owner);
          wchar_t cls[32] = {};
          GetClassNameW(w, cls, 32);
          if (owner == s->process && IsWindowVisible(w) && _wcsicmp(cls, L"tooltips_class32") == 0) {
            s->found = w;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  };
  RECT window{};
  GetWindowRect(p.main(), &window);
  // Off the window first, so that the move onto the control is a move.
  p.hover({window.right + 10, window.bottom + 10});
  EXPECT_EQ(shownTip(), nullptr);
  const RECT r = p.screenRect(p.control(*tipped));
  p.hover({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  EXPECT_TRUE(waitFor([&] { return shownTip() != nullptr; }, 5s)) << "no tool tip over " << tipped->name;
}

// Electric mode, "sehr gut" selected, the cursor in the number of cells.
TEST(Layout, OpensReadyForTheFirstInput) {
  Program p;
  EXPECT_FALSE(p.visible(Edit13));
  EXPECT_FALSE(IsWindowEnabled(p.control(Edit13)));
  for (Edit e : {Edit1, Edit2, Edit3}) {
    EXPECT_TRUE(p.visible(e)) << "Edit" << static_cast<int>(e);
    EXPECT_TRUE(IsWindowEnabled(p.control(e))) << "Edit" << static_cast<int>(e);
  }
  for (int i = 0; i < kCheckBoxCount; ++i) {
    EXPECT_EQ(p.checked(checkBoxAt(i)), checkBoxAt(i) == CheckBox5) << "CheckBox" << i + 1;
  }
  EXPECT_EQ(p.fields(), std::vector<std::string>(kEditCount));
  EXPECT_EQ(nameOf(p.focus()), "Edit1");
  EXPECT_EQ(p.close(), 0U);
}

// Tab runs through the controls in the table's order, past the separators
// and the hidden thrust field, and round to the first again; Shift+Tab back.
TEST(Keyboard, TabFollowsTheTable) {
  Program p;
  std::vector<std::string> order;
  for (const layout::Control& row : layout::kForm1) {
    if (row.tabOrder != layout::kNoTab && row.kind != layout::TGroupBox && row.name != "Edit13") {
      order.emplace_back(row.name);
    }
  }
  ASSERT_EQ(order.front(), "Edit1");
  ASSERT_EQ(nameOf(p.focus()), "Edit1");
  order.push_back(order.front());
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::string& from = order[i - 1];
    p.key(VK_TAB);
    waitFor([&] { return nameOf(p.focus()) == order[i]; }, 2s);
    ASSERT_EQ(nameOf(p.focus()), order[i]) << "Tab from " << from;
  }
  p.key(VK_TAB, false, true);
  ASSERT_TRUE(waitFor([&] { return nameOf(p.focus()) == order[order.size() - 2]; }, 2s))
      << "Shift+Tab from Edit1 goes to " << nameOf(p.focus());
}

// Enter in a field presses nothing; Space and Enter press the focused button;
// Ctrl+A selects the whole text; a paste keeps its first line.
TEST(Keyboard, KeysOfADialog) {
  Program p(L',');
  p.enter(Edit1, "7");
  p.enter(Edit2, "20");
  p.enter(Edit3, "1700");
  p.key(VK_RETURN);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(p.text(Edit4), "") << "Enter in a field computed";
  EXPECT_FALSE(p.messageBox(0ms).has_value());

  p.key(VK_TAB);  // Edit4
  p.key(VK_TAB);  // Edit5
  p.key(VK_TAB);  // "rechnen"
  ASSERT_TRUE(waitFor([&] { return nameOf(p.focus()) == "Button1"; })) << "focus on " << nameOf(p.focus());
  p.key(VK_SPACE);
  EXPECT_TRUE(waitFor([&] { return p.text(Edit6) == "1117,2"; })) << "Space on \"rechnen\": " << p.text(Edit6);

  for (int i = 0; i < 4; ++i) p.key(VK_TAB);  // Edit6, Edit7, CheckBox1, "löschen"
  ASSERT_TRUE(waitFor([&] { return nameOf(p.focus()) == "Button2"; })) << "focus on " << nameOf(p.focus());
  p.key(VK_RETURN);
  EXPECT_TRUE(waitFor([&] { return p.fields() == std::vector<std::string>(kEditCount); }))
      << "Enter on \"löschen\" leaves Edit1 '" << p.text(Edit1) << "'";

  p.enter(Edit1, "123");
  p.key('A', true);
  p.type(L"9");
  EXPECT_TRUE(waitFor([&] { return p.text(Edit1) == "9"; })) << "after Ctrl+A and 9: " << p.text(Edit1);

  Program::setClipboard(L"20\r\n30\r\n");
  p.click(p.control(Edit2));
  p.key('V', true);
  EXPECT_TRUE(waitFor([&] { return !p.text(Edit2).empty(); }));
  EXPECT_EQ(p.text(Edit2), "20");
}

}  // namespace
}  // namespace skarnel::windows::test
