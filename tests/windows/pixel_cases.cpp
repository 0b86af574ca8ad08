// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows on the screen, read from pictures that the X server
// takes of the display (not from what the program says it drew): the
// colours of captions and backgrounds, the ticks on the class buttons, the
// stop icon, and a long result shown from its first digit.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "driver.h"

namespace skarnel::windows::test {
namespace {

using namespace std::chrono_literals;
using enum Edit;
using enum CheckBox;
using enum Button;

bool blue(Shot::Colour c) { return c.b >= 150 && c.r <= 100 && c.g <= 100; }
bool red(Shot::Colour c) { return c.r >= 150 && c.g <= 90 && c.b <= 90; }
bool dark(Shot::Colour c) { return c.r <= 80 && c.g <= 80 && c.b <= 80; }

std::function<bool(Shot::Colour)> sameAs(COLORREF system) {
  return [system](Shot::Colour c) {
    return c.r == GetRValue(system) && c.g == GetGValue(system) && c.b == GetBValue(system);
  };
}

RECT inset(RECT r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }
int area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// The part of a class box right of the class button that covers its square:
// where its caption is drawn.
RECT captionOf(const Program& p, CheckBox box) {
  RECT r = p.screenRect(p.control(box));
  for (const ClimbClass& c : kClimbClasses) {
    if (c.box == box) r.left = p.screenRect(p.control(c.button)).right + 1;
  }
  return r;
}

// Start-up selects "sehr gut" (red, its button ticked); "schwach" ticked
// by hand shows a tick on its button too, but stays black.
TEST(Pixels, CaptionsTicksAndBackgrounds) {
  // Windows' own pale yellow for tooltips, which a fresh Wine prefix paints
  // white like the input fields: with two different colours the check can
  // tell a result field from an input field. Set before the program starts,
  // which reads the system colours then.
  if (GetSysColor(COLOR_INFOBK) == GetSysColor(COLOR_WINDOW)) {
    const INT element = COLOR_INFOBK;
    const COLORREF paleYellow = RGB(255, 255, 225);
    ASSERT_TRUE(SetSysColors(1, &element, &paleYellow));
  }
  Program p;
  p.clickCaption(CheckBox8);
  ASSERT_TRUE(waitFor([&] { return p.checked(CheckBox8); }));
  // The focus frame would draw around the caption just ticked.
  p.click(p.control(Edit1));
  ASSERT_TRUE(waitFor([&] { return p.focus() == p.control(Edit1); }));
  std::this_thread::sleep_for(200ms);
  const Shot shot = p.screenshot("colours");
  std::printf("colours: %s\n", shot.png.c_str());

  for (const char* heading : {"Label31", "Label32"}) {
    EXPECT_GT(shot.count(p.screenRect(p.control(layout::row(heading))), blue), 20) << heading << " is not blue";
  }

  for (const ClimbClass& c : kClimbClasses) {
    SCOPED_TRACE("CheckBox" + std::to_string(static_cast<int>(c.box)));
    const RECT caption = captionOf(p, c.box);
    const int redPixels = shot.count(caption, red);
    if (c.box == CheckBox5) {
      EXPECT_GT(redPixels, 20) << "the selected class is not red";
      EXPECT_EQ(shot.count(caption, dark), 0) << "black in the red caption";
    } else {
      EXPECT_EQ(redPixels, 0) << "red in a class not selected";
      EXPECT_GT(shot.count(caption, dark), 20) << "no black caption";
    }
    // The class boxes lie on the window's own face colour.
    EXPECT_GT(shot.count(caption, sameAs(GetSysColor(COLOR_BTNFACE))), area(caption) / 2);

    // Inside the button's frame: a tick for a ticked box, nothing otherwise.
    const RECT face = inset(p.screenRect(p.control(c.button)), 3);
    const int tickPixels = shot.count(face, dark);
    if (c.box == CheckBox5 || c.box == CheckBox8) {
      EXPECT_GT(tickPixels, 5) << "no tick on the button of a ticked class";
    } else {
      EXPECT_EQ(tickPixels, 0) << "a tick on the button of a class not ticked";
    }
  }

  // Results on the tooltip background, inputs on the window background of
  // edit fields.
  ASSERT_NE(GetSysColor(COLOR_INFOBK), GetSysColor(COLOR_WINDOW));
  for (const layout::Control& row : layout::kForm1) {
    if (row.kind != layout::TEdit || !IsWindowVisible(p.control(row))) continue;
    SCOPED_TRACE(std::string(row.name));
    const RECT inner = inset(p.screenRect(p.control(row)), 3);
    const int expected = row.colour == layout::clInfoBk ? COLOR_INFOBK : COLOR_WINDOW;
    // All of an empty field but its caret.
    EXPECT_GT(shot.count(inner, sameAs(GetSysColor(expected))), area(inner) * 9 / 10);
  }

  POINT empty{110, 245};  // between "Ergebnis:" and Edit4
  ClientToScreen(p.main(), &empty);
  EXPECT_TRUE(sameAs(GetSysColor(COLOR_BTNFACE))(shot.at(empty.x, empty.y))) << "window background";
}

// The results of the worked example, of a wing and of an EWD too long for
// its field (drawn cut by the program itself) lie on the system's info
// colour, at every dpi, with text in them: every pixel of a field's inside
// that is not part of a digit has the colour GetSysColor(COLOR_INFOBK) gives
// in this prefix, and none the input fields' white.
TEST(Pixels, ResultFieldsOnTheInfoColour) {
  const COLORREF given = GetSysColor(COLOR_INFOBK);
  std::printf("colours: %d dpi, COLOR_INFOBK of the prefix (%d,%d,%d), COLOR_WINDOW (%d,%d,%d)\n", options().dpi,
              GetRValue(given), GetGValue(given), GetBValue(given), GetRValue(GetSysColor(COLOR_WINDOW)),
              GetGValue(GetSysColor(COLOR_WINDOW)), GetBValue(GetSysColor(COLOR_WINDOW)));
  // A prefix whose info colour is its window colour could not tell a
  // result drawn on the window colour from one on the info colour: a pale
  // yellow of our own then, set before the program reads the colours.
  if (given == GetSysColor(COLOR_WINDOW)) {
    const INT element = COLOR_INFOBK;
    const COLORREF distinct = RGB(255, 247, 200);
    ASSERT_TRUE(SetSysColors(1, &element, &distinct));
  }
  const COLORREF info = GetSysColor(COLOR_INFOBK);
  const COLORREF white = GetSysColor(COLOR_WINDOW);
  ASSERT_NE(info, white);
  Program p;
  const std::vector<std::pair<Edit, const char*>> inputs{
      {Edit1, "7"},     {Edit2, "20"},   {Edit3, "1700"}, {Edit8, "1500"}, {Edit9, "200"},
      {Edit10, "1200"}, {Edit14, "180"}, {Edit15, "30"},  {Edit16, "20"},  {Edit17, "100"},
      {Edit18, "12"},   {Edit19, "10"}};
  for (const auto& [e, t] : inputs) p.enter(e, t);
  p.click(Button1);
  ASSERT_TRUE(waitFor([&] {
    return p.text(Edit4) == "7,98" && p.text(Edit6) == "1117,2" && p.text(Edit11) == "30" &&
           p.text(Edit12) == "40" && p.text(Edit20) == "2,03697777777778";
  })) << "Edit4 '" << p.text(Edit4) << "', Edit11 '" << p.text(Edit11) << "', Edit20 '" << p.text(Edit20) << "'";
  // The focus away from the results, so that each shows as it rests.
  p.click(p.control(Edit1));
  ASSERT_TRUE(waitFor([&] { return p.focus() == p.control(Edit1); }));
  std::this_thread::sleep_for(200ms);
  const Shot shot = p.screenshot("result-fields-" + std::to_string(options().dpi) + "dpi");
  std::printf("colours: %d dpi, results with the worked example: %s\n", options().dpi, shot.png.c_str());
  for (const layout::Control& row : layout::kForm1) {
    if (row.kind != layout::TEdit || row.colour != layout::clInfoBk) continue;
    SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(options().dpi) + " dpi");
    ASSERT_FALSE(p.text(layout::editOf(row)).empty()) << "a result field without a result";
    const RECT inner = inset(p.screenRect(p.control(row)), 3 * options().dpi / 96);
    const int onInfo = shot.count(inner, sameAs(info));
    const int dark = shot.count(inner, [](Shot::Colour c) { return c.r < 200 || c.g < 200 || c.b < 150; });
    EXPECT_EQ(shot.count(inner, sameAs(white)), 0) << "white inside a result field (" << shot.png << ")";
    EXPECT_GT(dark, 0) << "no digits in the field";
    // Beside the digits and their smoothed edges, the field's own colour.
    EXPECT_GT(onInfo, area(inner) / 2) << onInfo << " of " << area(inner) << " pixels on the info colour";
  }
}

// The EWD with all its digits is wider than its field. Written by the
// program, it shows from its first digit, as the same text does when a
// person types it and goes back with Home, and as it does again once the
// person leaves the field with the caret at the text's end, which the field
// showed while being edited.
TEST(Pixels, LongResultShownFromItsFirstDigit) {
  Program p;
  const std::vector<std::pair<Edit, const char*>> heights{{Edit14, "180"}, {Edit15, "30"}, {Edit16, "20"},
                                                          {Edit17, "100"}, {Edit18, "12"}, {Edit19, "10"}};
  for (const auto& [e, t] : heights) p.enter(e, t);
  const std::string result = "2,03697777777778";
  p.click(Button1);
  ASSERT_TRUE(waitFor([&] { return p.text(Edit20) == result; })) << "EWD: " << p.text(Edit20);
  const RECT field = p.screenRect(p.control(Edit20));
  const auto leaveField = [&] {
    p.click(p.control(Edit19));
    ASSERT_TRUE(waitFor([&] { return p.focus() == p.control(Edit19); }));
    std::this_thread::sleep_for(200ms);
  };
  leaveField();
  const Shot written = p.screenshot("long-result-written", field);

  p.enter(Edit20, result);  // the caret after the last digit
  const Shot end = p.screenshot("long-result-end", field);
  leaveField();
  const Shot left = p.screenshot("long-result-left", field);

  p.click(p.control(Edit20));
  p.key(VK_HOME);
  leaveField();
  const Shot start = p.screenshot("long-result-start", field);
  std::printf("long result: %s %s %s %s\n", written.png.c_str(), start.png.c_str(), end.png.c_str(),
              left.png.c_str());

  const RECT inner = inset(field, 2);
  const auto differing = [&](const Shot& a, const Shot& b) {
    int n = 0;
    for (int y = inner.top; y < inner.bottom; ++y) {
      for (int x = inner.left; x < inner.right; ++x) {
        const Shot::Colour ca = a.at(x, y), cb = b.at(x, y);
        n += (ca.r != cb.r || ca.g != cb.g || ca.b != cb.b) ? 1 : 0;
      }
    }
    return n;
  };
  ASSERT_GT(start.count(inner, dark), 20) << "no digits in the field";
  ASSERT_GT(differing(start, end), 20) << "the text's start and end look alike: the check could not tell";
  EXPECT_EQ(differing(written, start), 0) << "the result is not shown from its first digit";
  EXPECT_EQ(differing(written, left), 0) << "a field left with the caret at the end stays scrolled";
}

// The error box shows the stop icon: red, where the icon lies.
TEST(Pixels, ErrorBoxShowsTheStopIcon) {
  Program p;
  p.enter(Edit10, "abc");
  p.click(Button1);
  const auto box = p.messageBox(5s);
  ASSERT_TRUE(box.has_value());
  ASSERT_NE(box->icon, nullptr);
  std::this_thread::sleep_for(200ms);
  RECT whole{};
  GetWindowRect(box->box, &whole);
  const Shot shot = p.screenshot("error-box", whole);
  std::printf("error box: %s\n", shot.png.c_str());
  EXPECT_GT(shot.count(p.screenRect(box->icon), red), 30) << "no stop icon";
  p.pressOk(*box);
}

// A text of 10,000 characters pasted into a field: the box quotes its start,
// cut with "…", and stays on the screen.
TEST(Pixels, ErrorBoxQuotesALongPasteCut) {
  Program p;
  std::wstring pasted;
  for (int i = 0; i < 5000; ++i) pasted += L"ab";
  Program::setClipboard(pasted);
  p.click(p.control(Edit10));
  ASSERT_TRUE(waitFor([&] { return p.focus() == p.control(Edit10); }));
  p.key('V', true);
  ASSERT_TRUE(waitFor([&] { return p.text(Edit10).size() == pasted.size(); })) << "the paste did not arrive whole";
  p.click(Button1);
  const auto box = p.messageBox(5s);
  ASSERT_TRUE(box.has_value());
  std::string quoted;
  for (int i = 0; i < 15; ++i) quoted += "ab";
  EXPECT_EQ(box->text, "'" + quoted + "a\u2026' ist kein gültiger Gleitkommawert.");
  RECT whole{};
  GetWindowRect(box->box, &whole);
  std::this_thread::sleep_for(200ms);
  const Shot shot = p.screenshot("error-box-long-paste", whole);
  std::printf("error box: long paste, %ld px wide on a screen of %d px: %s\n", whole.right - whole.left,
              GetSystemMetrics(SM_CXSCREEN), shot.png.c_str());
  EXPECT_GE(whole.left, 0);
  EXPECT_LE(whole.right, GetSystemMetrics(SM_CXSCREEN));
  p.pressOk(*box);
  EXPECT_EQ(p.text(Edit10).size(), pasted.size()) << "the field lost its text";
}

}  // namespace
}  // namespace skarnel::windows::test
