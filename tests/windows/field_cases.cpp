// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a field shows of its text once focus has passed through it, read from
// the X server's picture of the screen: the whole text from its first
// character where it fits, else the figure rounded to the digits that fit,
// its exponent kept; never a window on the text that looks like another
// number ("117,2" of "1117,2").
// What the field holds stays the whole text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "driver.h"

namespace skarnel::windows::test {
namespace {

using namespace std::chrono_literals;
using enum Edit;
using enum Button;

using Texts = std::vector<std::pair<Edit, const char*>>;

// The field's inside as the driver draws text there itself: the window's
// font at this dpi, from the field's formatting rectangle, on the colour the
// field shows at its lower left. Both programs draw with the same system,
// so text drawn alike is alike to the pixel.
std::vector<COLORREF> drawnLike(const RECT& format, const RECT& client, COLORREF background,
                                std::wstring_view text) {
  const int width = client.right - client.left, height = client.bottom - client.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const std::wstring family = wide(layout::kForm1Window.fontFamily);
  HFONT font = CreateFontW(-MulDiv(layout::kForm1Window.fontPixels, options().dpi, 96), 0, 0, 0, FW_NORMAL, FALSE,
                           FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, family.c_str());
  HGDIOBJ oldFont = SelectObject(dc, font);
  HBRUSH brush = CreateSolidBrush(background);
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  ExtTextOutW(dc, format.left, format.top, ETO_CLIPPED, &format, text.data(), static_cast<UINT>(text.size()), nullptr);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(brush);
  DeleteObject(font);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The roundings of the results too wide for a field, most digits first,
// worked out with Python's decimal module (quantize, ROUND_HALF_UP: halves
// away from zero), down to the digits before the separator and never below
// one significant digit; the exponent kept.
std::vector<std::wstring> roundingsOf(std::string_view text) {
  static const std::vector<std::pair<std::string_view, std::vector<std::wstring>>> known{
      {"14,5714285714286",
       {L"14,571428571429", L"14,57142857143", L"14,5714285714", L"14,571428571", L"14,57142857", L"14,5714286",
        L"14,571429", L"14,57143", L"14,5714", L"14,571", L"14,57", L"14,6", L"15"}},
      {"-0,5729", {L"-0,573", L"-0,57", L"-0,6"}},
      {"-0,636555555555556",
       {L"-0,63655555555556", L"-0,6365555555556", L"-0,636555555556", L"-0,63655555556", L"-0,6365555556",
        L"-0,636555556", L"-0,63655556", L"-0,6365556", L"-0,636556", L"-0,63656", L"-0,6366", L"-0,637", L"-0,64",
        L"-0,6"}},
      {"38,622848200313",
       {L"38,62284820031", L"38,6228482003", L"38,6228482", L"38,622848", L"38,62285", L"38,6228", L"38,623", L"38,62",
        L"38,6", L"39"}},
      {"39,4080702900712",
       {L"39,408070290071", L"39,40807029007", L"39,4080702901", L"39,40807029", L"39,4080703", L"39,40807", L"39,4081",
        L"39,408", L"39,41", L"39,4", L"39"}},
      {"2,26137468126164E-16",
       {L"2,2613746812616E-16", L"2,261374681262E-16", L"2,26137468126E-16", L"2,2613746813E-16", L"2,261374681E-16",
        L"2,26137468E-16", L"2,2613747E-16", L"2,261375E-16", L"2,26137E-16", L"2,2614E-16", L"2,261E-16", L"2,26E-16",
        L"2,3E-16", L"2E-16"}},
  };
  for (const auto& [whole, roundings] : known) {
    if (whole == text) return roundings;
  }
  return {};
}

// How much wider than the field's formatting rectangle text is in the
// window's font at this dpi (negative: it fits).
int formatWidthOf(const Program& p, Edit e, std::wstring_view text) {
  RECT format{};
  DWORD_PTR answered = 0;
  if (SendMessageTimeoutW(p.control(e), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format), SMTO_NORMAL, 5000,
                          &answered) == 0)
    throw std::runtime_error("no answer to EM_GETRECT");
  HDC dc = CreateCompatibleDC(nullptr);
  const std::wstring family = wide(layout::kForm1Window.fontFamily);
  HFONT font = CreateFontW(-MulDiv(layout::kForm1Window.fontPixels, options().dpi, 96), 0, 0, 0, FW_NORMAL, FALSE,
                           FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, family.c_str());
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return size.cx - (format.right - format.left);
}

// Which of the texts the screenshot shows in the field, if any.
std::optional<std::wstring> shownText(const Program& p, Edit e, const Shot& shot, const std::wstring& whole) {
  HWND field = p.control(e);
  RECT format{};
  DWORD_PTR answered = 0;
  if (SendMessageTimeoutW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format), SMTO_NORMAL, 5000, &answered) ==
      0)
    throw std::runtime_error("no answer to EM_GETRECT");
  RECT client{};
  GetClientRect(field, &client);
  POINT origin{0, 0};
  ClientToScreen(field, &origin);
  const Shot::Colour corner = shot.at(origin.x, origin.y + client.bottom - 1);
  const COLORREF background = RGB(corner.r, corner.g, corner.b);
  // Only a text that fits can be what the field shows: a wider one, clipped
  // at the field's edge, may have the very pixels of a shorter rounding that
  // ends there.
  std::vector<std::wstring> candidates{whole};
  for (std::wstring& rounding : roundingsOf(utf8(whole))) candidates.push_back(std::move(rounding));
  for (const std::wstring& candidate : candidates) {
    if (formatWidthOf(p, e, candidate) > 0) continue;
    const std::vector<COLORREF> drawn = drawnLike(format, client, background, candidate);
    bool same = true;
    for (int y = 0; y < client.bottom && same; ++y) {
      for (int x = 0; x < client.right && same; ++x) {
        const Shot::Colour c = shot.at(origin.x + x, origin.y + y);
        same = drawn[static_cast<std::size_t>(y * client.right + x)] == RGB(c.r, c.g, c.b);
      }
    }
    if (same) return candidate;
  }
  return std::nullopt;
}

// How a result must show: whole (what the window font fits into the
// designed field), rounded (far wider than any field), or either (a hair
// wider than the field in some fonts).
enum Shown { Whole, Rounded, Either };

struct FieldRun {
  const char* name;
  Button classButton;
  bool gearbox;
  Texts inputs;
  struct Result {
    Edit edit;
    const char* text;
    Shown shown;
  };
  std::vector<Result> results;
};

// The widest results a modeller meets: weights of four and five digits,
// negative EWDs (one with all its digits), an EWD of zero up to rounding (in
// exponent form) and a flight time with all its digits.
const std::vector<FieldRun>& runs() {
  static const std::vector<FieldRun> rows{
      {"WorkedExample",
       Button6,
       false,
       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}},
       {{Edit4, "7,98", Whole}, {Edit5, "159,6", Whole}, {Edit6, "1117,2", Whole}, {Edit7, "5,1", Whole}}},
      {"FiveDigitWeight",
       Button9,
       true,
       {{Edit1, "12"}, {Edit2, "25"}, {Edit3, "7"}},
       {{Edit4, "13,44", Whole}, {Edit5, "336", Whole}, {Edit6, "10080", Whole}, {Edit7, "0,0168", Whole}}},
      {"LongFlightTimeAndNegativeEwd",
       Button6,
       false,
       {{Edit1, "7"},
        {Edit2, "7"},
        {Edit3, "1700"},
        {Edit14, "100"},
        {Edit15, "0"},
        {Edit16, "0"},
        {Edit17, "100"},
        {Edit18, "1"},
        {Edit19, "0"}},
       {{Edit4, "8,26", Whole}, {Edit5, "57,82", Whole}, {Edit6, "404,74", Whole}, {Edit7, "14,5714285714286", Rounded}, {Edit20, "-0,5729", Either}}},
      {"WingLoadingWithAllDigits",
       Button6,
       false,
       {{Edit8, "1500"}, {Edit9, "213"}, {Edit10, "1234"}},
       {{Edit11, "31,95", Whole}, {Edit12, "38,622848200313", Rounded}}},
      {"LongNegativeEwd",
       Button6,
       false,
       {{Edit14, "90"}, {Edit15, "0"}, {Edit16, "1"}, {Edit17, "100"}, {Edit18, "0"}, {Edit19, "0"}},
       {{Edit20, "-0,636555555555556", Rounded}}},
      {"EwdZeroUpToRounding",
       Button6,
       false,
       {{Edit14, "150"}, {Edit15, "20"}, {Edit16, "19"}, {Edit17, "90"}, {Edit18, "10"}, {Edit19, "9,4"}},
       {{Edit20, "2,26137468126164E-16", Rounded}}},
  };
  return rows;
}

// Each run computed, then Tab through every control and round again, so that
// each result field has had the focus (its whole text selected, scrolled to
// its end) and lost it; then the fields are read from the screen.
void expectShownFromTheFirstCharacter(Program& p, const FieldRun& run) {
  {
    SCOPED_TRACE(run.name);
    p.reset();
    if (run.classButton != Button6) p.click(run.classButton);
    if (run.gearbox) {
      p.clickCaption(CheckBox::CheckBox1);
      ASSERT_TRUE(waitFor([&] { return p.checked(CheckBox::CheckBox1); }));
    }
    for (const auto& [e, t] : run.inputs) p.enter(e, t);
    p.click(Button1);
    ASSERT_TRUE(waitFor([&] {
      for (const auto& r : run.results) {
        if (p.text(r.edit) != r.text) return false;
      }
      return true;
    })) << "results not as expected; Edit6 '" << p.text(Edit6) << "', Edit20 '" << p.text(Edit20) << "'";
    ASSERT_FALSE(p.messageBox(0ms).has_value());
    const HWND start = p.focus();
    int presses = 0;
    HWND at = start;
    do {
      const HWND from = at;
      p.key(VK_TAB);
      ASSERT_LT(++presses, 100) << "Tab does not come round";
      ASSERT_TRUE(waitFor([&] { return (at = p.focus()) != from; }, 2s)) << "Tab moves no focus";
    } while (at != start);
    std::this_thread::sleep_for(300ms);
    const Shot shot = p.screenshot("fields-" + std::string(run.name) + "-" + std::to_string(options().dpi) + "dpi");
    for (const auto& r : run.results) {
      SCOPED_TRACE("Edit" + std::to_string(static_cast<int>(r.edit)));
      // What copying, a screen reader and the next run get: all of it.
      EXPECT_EQ(p.text(r.edit), r.text);
      const std::wstring whole = wide(r.text);
      const std::optional<std::wstring> shown = shownText(p, r.edit, shot, whole);
      std::printf("fields: %d dpi, Edit%d holds \"%s\", shows \"%s\"\n", options().dpi, static_cast<int>(r.edit),
                  r.text, shown ? utf8(*shown).c_str() : "(none of its roundings)");
      ASSERT_TRUE(shown.has_value()) << "the field shows neither its text from the start nor a rounding of it ("
                                     << shot.png << ")";
      if (r.shown == Whole) {
        EXPECT_EQ(utf8(*shown), r.text) << "a figure that fits the field is rounded";
      } else if (r.shown == Rounded) {
        EXPECT_NE(*shown, whole) << "a text far wider than its field shows whole";
      }
      // As many digits as fit: the rounding with one digit more than the
      // one shown is wider than the field's formatting rectangle.
      const std::vector<std::wstring> roundings = roundingsOf(r.text);
      const auto at = std::find(roundings.begin(), roundings.end(), *shown);
      if (at != roundings.end()) {
        const std::wstring& longer = at == roundings.begin() ? whole : *(at - 1);
        EXPECT_GT(formatWidthOf(p, r.edit, longer), 0) << "\"" << utf8(longer) << "\" would have fitted";
      }
    }
  }
}

TEST(Fields, ResultsShownFromTheirFirstCharacter) {
  Program p(L',');
  for (const FieldRun& run : runs()) expectShownFromTheFirstCharacter(p, run);
  EXPECT_EQ(p.close(), 0U);
}

// In ounces the worked example's weight has all fifteen digits.
TEST(Fields, WeightInOuncesRounded) {
  forgetChoices();
  storeChoice(L"Units", L"imperial");
  Program p(L',');
  expectShownFromTheFirstCharacter(p, {"WorkedExampleInOunces",
                                       Button6,
                                       false,
                                       {{Edit1, "7"}, {Edit2, "20"}, {Edit3, "1700"}},
                                       {{Edit6, "39,4080702900712", Rounded}}});
  EXPECT_EQ(p.close(), 0U);
  forgetChoices();
}

}  // namespace
}  // namespace skarnel::windows::test
