// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar, the language and the units, the stored choices, the guide at
// F1, and a start that fails: reached as a person reaches them, with the
// keyboard (Alt, F10, the mnemonics, F1), and checked in what the window
// shows, in the registry and in the address the browser is handed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <thread>

#include "driver.h"
#include "texts.h"

namespace skarnel::windows::test {
namespace {

using namespace std::chrono_literals;
using enum Edit;
using enum Button;

std::optional<std::string> storedChoice(const wchar_t* name) {
  wchar_t value[64]{};
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kChoicesKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return utf8(value);
}

std::string caption(HWND w) {
  std::wstring buffer(static_cast<std::size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
  buffer.resize(static_cast<std::size_t>(std::max(0, GetWindowTextW(w, buffer.data(), static_cast<int>(buffer.size())))));
  return utf8(buffer);
}

std::string captionOf(const Program& p, std::string_view name) { return caption(p.control(layout::row(name))); }

// Opens a menu of the bar with Alt and its mnemonic, and runs an item by its
// mnemonic: Alt, then "A" (Ansicht), then "E" (English).
void menu(Program& p, WORD bar, WORD item, bool byF10 = false) {
  p.key(byF10 ? VK_F10 : VK_MENU);
  std::this_thread::sleep_for(150ms);
  p.key(bar);
  std::this_thread::sleep_for(150ms);
  p.key(item);
}

// How far each raised "2" stands after the end of its unit's caption: a
// label is as wide as its caption, so its right edge is where the caption's
// drawing ends. The design's gap holds in every language and unit system.
std::vector<long> superscriptGaps(const Program& p) {
  std::vector<long> gaps;
  for (const auto& [unit, raised] : {std::pair{"Label20", "Label21"}, std::pair{"Label25", "Label26"}}) {
    const RECT u = p.screenRect(p.control(layout::row(unit)));
    const RECT r = p.screenRect(p.control(layout::row(raised)));
    gaps.push_back(r.left - u.right);
  }
  return gaps;
}

class Choices : public testing::Test {
 protected:
  void SetUp() override { forgetChoices(); }
  void TearDown() override { forgetChoices(); }
};

// The worked example, typed and calculated in an English, imperial window
// chosen from the menu by keyboard: only the weight changes its unit, to
// ounces, with the separator of the regional settings.
TEST_F(Choices, WorkedExampleInEnglishAndImperial) {
  for (const char separator : {',', '.'}) {
    SCOPED_TRACE(std::string("separator ") + separator);
    forgetChoices();
    Program p(static_cast<wchar_t>(separator));
    const std::vector<long> designedGaps = superscriptGaps(p);
    menu(p, 'A', 'E');  // Ansicht -> English
    ASSERT_TRUE(waitFor([&] { return captionOf(p, "Label16") == "Wing chord"; }, 3s)) << captionOf(p, "Label16");
    EXPECT_EQ(superscriptGaps(p), designedGaps) << "\"" << captionOf(p, "Label25") << "\" and its 2";
    menu(p, 'V', 'I', true);  // View -> imperial, the bar opened with F10
    ASSERT_TRUE(waitFor([&] { return captionOf(p, "Label18") == "in"; }, 3s)) << captionOf(p, "Label18");
    EXPECT_EQ(superscriptGaps(p), designedGaps) << "\"" << captionOf(p, "Label20") << "\" and its 2";
    p.enter(Edit1, "7");
    p.enter(Edit2, "20");
    p.enter(Edit3, "1700");
    ASSERT_TRUE(p.clickAndWait(Button1, [&] { return !p.text(Edit6).empty(); }));
    EXPECT_EQ(p.text(Edit4), withSeparator("7#98", separator));
    EXPECT_EQ(p.text(Edit5), withSeparator("159#6", separator));
    EXPECT_EQ(p.text(Edit6), withSeparator("39#4080702900712", separator));
    EXPECT_EQ(p.text(Edit7), withSeparator("5#1", separator));
    std::printf("english imperial (%c): %s V, %s W, %s oz, %s min\n", separator, p.text(Edit4).c_str(),
                p.text(Edit5).c_str(), p.text(Edit6).c_str(), p.text(Edit7).c_str());
    // Back to metric: the weight reads as the metric run wrote it.
    menu(p, 'V', 'M');
    ASSERT_TRUE(waitFor([&] { return p.text(Edit6) == withSeparator("1117#2", separator); }, 3s)) << p.text(Edit6);
    EXPECT_EQ(p.close(), 0U);
  }
}

// Without a choice the window speaks the user's language (the suite runs
// this under a German and an English Wine, --user-language); a stored choice
// wins over it either way.
TEST_F(Choices, FollowTheUsersLanguageUntilChosen) {
  const char* users = options().userLanguage == "en" ? "Wing chord" : "Tragflächentiefe";
  struct Case {
    const wchar_t* stored;  // Language, or nothing stored
    const char* chord;
  };
  for (const Case& c : {Case{nullptr, users}, Case{L"de", "Tragflächentiefe"}, Case{L"en", "Wing chord"}}) {
    SCOPED_TRACE(c.stored != nullptr ? "stored " + utf8(c.stored) : std::string("nothing stored"));
    forgetChoices();
    if (c.stored != nullptr) storeChoice(L"Language", c.stored);
    Program p;
    EXPECT_EQ(captionOf(p, "Label16"), c.chord);
    EXPECT_EQ(p.close(), 0U);
  }
}

// What the user chose is there again after a restart, and wins over the
// system's language; choosing German and metric again is remembered too.
TEST_F(Choices, SurviveARestart) {
  {
    Program p;
    EXPECT_EQ(captionOf(p, "Label16"), "Tragflächentiefe");
    menu(p, 'A', 'E');
    ASSERT_TRUE(waitFor([&] { return captionOf(p, "Label16") == "Wing chord"; }, 3s));
    menu(p, 'V', 'I');
    ASSERT_TRUE(waitFor([&] { return captionOf(p, "Label18") == "in"; }, 3s));
    EXPECT_EQ(p.close(), 0U);
  }
  EXPECT_EQ(storedChoice(L"Language"), "en");
  EXPECT_EQ(storedChoice(L"Units"), "imperial");
  {
    Program p;
    EXPECT_EQ(captionOf(p, "Label16"), "Wing chord");
    EXPECT_EQ(captionOf(p, "Label18"), "in");
    EXPECT_EQ(caption(p.main()), "Skarnel");
    menu(p, 'V', 'D');  // View -> Deutsch
    ASSERT_TRUE(waitFor([&] { return captionOf(p, "Label16") == "Tragflächentiefe"; }, 3s));
    const std::vector<long> germanImperialGaps = superscriptGaps(p);
    menu(p, 'A', 'M');  // Ansicht -> metrisch
    ASSERT_TRUE(waitFor([&] { return captionOf(p, "Label18") == "mm"; }, 3s));
    EXPECT_EQ(germanImperialGaps, superscriptGaps(p)) << "\"ft\" and \"oz/ft\" in German";
    EXPECT_EQ(p.close(), 0U);
  }
  EXPECT_EQ(storedChoice(L"Language"), "de");
  EXPECT_EQ(storedChoice(L"Units"), "metric");
}

// A LiPo pack chosen from the menu by keyboard: the cell count's caption
// changes, "3S2P" is read as two strings of three cells, and the choice
// holds after a restart.
TEST_F(Choices, ALiPoPackReadsSeriesAndParallelAndIsRemembered) {
  {
    Program p;
    menu(p, 'A', 'L');  // Ansicht -> LiPo-Akku
    ASSERT_TRUE(waitFor([&] { return captionOf(p, "Label1") == "Zellen (1 - 12 S)"; }, 3s)) << captionOf(p, "Label1");
    p.enter(Edit1, "3S2P");
    p.enter(Edit2, "20");
    p.enter(Edit3, "4400");
    ASSERT_TRUE(p.clickAndWait(Button1, [&] { return !p.text(Edit6).empty(); }));
    // 3 * (3.7 - 10 A * 5 mΩ) = 10.95 V with the separator of the settings.
    EXPECT_EQ(p.text(Edit1), "3S2P");
    EXPECT_EQ(p.text(Edit4), withSeparator("10#95", ','));
    EXPECT_EQ(p.text(Edit5), "219");
    EXPECT_EQ(p.text(Edit6), "1533");
    EXPECT_EQ(p.text(Edit7), withSeparator("13#2", ','));
    (void)p.screenshot("lipo-3s2p-" + std::to_string(options().dpi) + "dpi");
    // The View menu open, for a look at its three groups.
    p.key(VK_MENU);
    std::this_thread::sleep_for(150ms);
    p.key('A');
    std::this_thread::sleep_for(500ms);
    (void)p.screenshot("menu-view-" + std::to_string(options().dpi) + "dpi");
    p.key(VK_ESCAPE);
    p.key(VK_ESCAPE);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(p.close(), 0U);
  }
  EXPECT_EQ(storedChoice(L"Pack"), "lipo");
  {
    Program p;
    EXPECT_EQ(captionOf(p, "Label1"), "Zellen (1 - 12 S)");
    menu(p, 'A', 'N');  // Ansicht -> NiCd/NiMH-Akku
    ASSERT_TRUE(waitFor([&] { return captionOf(p, "Label1") == "Anzahl Zellen (6 - 12)"; }, 3s));
    EXPECT_EQ(p.close(), 0U);
  }
  EXPECT_EQ(storedChoice(L"Pack"), "nicd");
}

// A stored value that is no choice is passed over: the window opens as
// without it (German, metric here), with no error box, and a good value
// beside it still counts.
TEST_F(Choices, DamagedStoredValuesAreIgnored) {
  struct Case {
    const char* what;
    std::function<void()> store;
    const char* chord;  // Label16
    const char* span;   // Label18
  };
  const DWORD number = 1;
  const std::vector<Case> cases = {
      {"unknown language", [] { storeChoice(L"Language", L"fr"); }, "Tragflächentiefe", "mm"},
      {"other case", [] { storeChoice(L"Units", L"IMPERIAL"); }, "Tragflächentiefe", "mm"},
      {"empty", [] { storeChoice(L"Language", L""); }, "Tragflächentiefe", "mm"},
      {"a number, not a word", [&] { storeChoice(L"Language", REG_DWORD, &number, sizeof number); },
       "Tragflächentiefe", "mm"},
      {"too long to be a word", [] { storeChoice(L"Units", std::wstring(5000, L'i')); }, "Tragflächentiefe", "mm"},
      {"a damaged units beside a good language",
       [] {
         storeChoice(L"Language", L"en");
         storeChoice(L"Units", L"imperial\x1f");
       },
       "Wing chord", "mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forgetChoices();
    c.store();
    Program p;
    EXPECT_FALSE(p.messageBox(500ms).has_value());
    EXPECT_EQ(captionOf(p, "Label16"), c.chord);
    EXPECT_EQ(captionOf(p, "Label18"), c.span);
    EXPECT_EQ(p.close(), 0U);
  }
}

// --- The guide: the program hands the browser a file URL with the section.

// Makes the driver itself the browser for http: it writes the address it is
// given to a file (main.cpp, --record-url).
class Guide : public testing::Test {
 protected:
  void SetUp() override {
    forgetChoices();
    wchar_t self[MAX_PATH]{};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t folder[MAX_PATH]{};
    GetTempPathW(MAX_PATH, folder);
    record_ = std::wstring(folder) + L"skarnel-guide-url.txt";
    DeleteFileW(record_.c_str());
    const std::wstring command = L"\"" + std::wstring(self) + L"\" --record-url=\"" + record_ + L"\" \"%1\"";
    // Where the shell looks for the command of the http protocol; the old
    // one comes back at the end.
    wchar_t old[1024]{};
    DWORD size = sizeof(old);
    if (RegGetValueW(HKEY_CLASSES_ROOT, kCommand, nullptr, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS)
      old_ = old;
    ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, kCommand, nullptr, REG_SZ, command.c_str(),
                              static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    forgetChoices();
    if (old_) {
      RegSetKeyValueW(HKEY_CLASSES_ROOT, kCommand, nullptr, REG_SZ, old_->c_str(),
                      static_cast<DWORD>((old_->size() + 1) * sizeof(wchar_t)));
    }
    DeleteFileW(record_.c_str());
  }

  // The address the browser got since the last call, within the limit.
  std::string opened() {
    std::string url;
    waitFor(
        [&] {
          url.clear();
          if (std::FILE* in = _wfopen(record_.c_str(), L"rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) url.append(buffer, n);
            std::fclose(in);
          }
          return !url.empty() && url.back() == '\n';
        },
        10s);
    DeleteFileW(record_.c_str());
    while (!url.empty() && (url.back() == '\n' || url.back() == '\r')) url.pop_back();
    return url;
  }

  static constexpr wchar_t kCommand[] = L"http\\shell\\open\\command";
  std::wstring record_;
  std::optional<std::wstring> old_;
};

std::string ending(const std::string& url) { return url.substr(url.find_last_of('/') + 1); }

// Clicks into a field until it has the focus: under a loaded Wine, the
// first click after the menu closed is now and then taken before the window
// is back in front. Twice at most.
bool focusByClick(Program& p, Edit e) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    p.click(p.control(e));
    if (waitFor([&] { return p.focus() == p.control(e); }, 3s)) return true;
  }
  return false;
}

TEST_F(Guide, F1OpensTheSectionOfTheFocusedControl) {
  Program p;
  // The address of the installed guide beside the program.
  std::wstring folder = options().program.substr(0, options().program.find_last_of(L"\\/") + 1);
  std::string expectedFolder = "file:///" + utf8(folder);
  for (char& c : expectedFolder) c = c == '\\' ? '/' : c;

  struct Case {
    std::optional<Edit> focus;  // else Help -> Guide from the menu
    const char* ending;
  };
  for (const Case& c : {Case{Edit15, "guide-de.html#ewd-heights"}, Case{Edit2, "guide-de.html#current"},
                        Case{std::nullopt, "guide-de.html#top"}}) {
    SCOPED_TRACE(c.ending);
    if (c.focus) {
      ASSERT_TRUE(focusByClick(p, *c.focus));
      p.key(VK_F1);
    } else {
      menu(p, 'H', 'A');  // Hilfe -> Anleitung
    }
    const std::string url = opened();
    EXPECT_EQ(ending(url), c.ending) << url;
    EXPECT_EQ(url.substr(0, url.find_last_of('/') + 1), expectedFolder) << url;
  }
  // In English, the English guide.
  menu(p, 'A', 'E');
  ASSERT_TRUE(waitFor([&] { return captionOf(p, "Label16") == "Wing chord"; }, 3s));
  ASSERT_TRUE(focusByClick(p, Edit1));
  p.key(VK_F1);
  EXPECT_EQ(ending(opened()), "guide-en.html#cells");
  menu(p, 'H', 'G');  // Help -> Guide
  EXPECT_EQ(ending(opened()), "guide-en.html#top");
}

// Every text of a window and its children, one per line.
std::string allTexts(HWND w) {
  std::string all = caption(w) + "\n";
  EnumChildWindows(
      w,
      [](HWND child, LPARAM p) -> BOOL {
        *reinterpret_cast<std::string*>(p) += caption(child) + "\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

HWND childWithText(HWND w, const std::string& text) {
  struct Search {
    std::string text;
    HWND found = nullptr;
  } search{text};
  EnumChildWindows(
      w,
      [](HWND child, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (caption(child) == s->text) s->found = child;
        return s->found == nullptr;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Help -> About, by keyboard: version, licence and the source's address, and
// a button that opens the guide at its top.
TEST_F(Guide, AboutNamesVersionLicenceAndSourceAndOpensTheGuide) {
  Program p;
  menu(p, 'H', 'B');  // Hilfe -> Über Skarnel
  const std::optional<MessageBoxSeen> about = p.messageBox(5s);
  ASSERT_TRUE(about.has_value()) << "no About box";
  const std::string texts = allTexts(about->box);
  EXPECT_NE(texts.find("Über Skarnel"), std::string::npos) << texts;
  EXPECT_NE(texts.find(SKARNEL_VERSION), std::string::npos) << texts;
  EXPECT_NE(texts.find("GPL"), std::string::npos) << texts;
  EXPECT_NE(texts.find(texts::kSourceAddress), std::string::npos) << texts;
  HWND guide = childWithText(about->box, "Anleitung öffnen (F1)");
  ASSERT_NE(guide, nullptr) << texts;
  p.click(guide);
  EXPECT_EQ(ending(opened()), "guide-de.html#top");
  EXPECT_TRUE(waitFor([&] { return !IsWindow(about->box); }, 3s));
}

// The About box closes as a dialog does, from the keyboard: Escape and
// Return close it, F1 opens the guide from it as its button says.
TEST_F(Guide, AboutClosesWithEscapeAndReturnAndOpensTheGuideWithF1) {
  Program p;
  for (const WORD key : {WORD{VK_ESCAPE}, WORD{VK_RETURN}, WORD{VK_F1}}) {
    SCOPED_TRACE(key == VK_ESCAPE ? "Escape" : key == VK_RETURN ? "Return" : "F1");
    menu(p, 'H', 'B');  // Hilfe -> Über Skarnel
    const std::optional<MessageBoxSeen> about = p.messageBox(5s);
    ASSERT_TRUE(about.has_value()) << "no About box";
    ASSERT_TRUE(waitFor([&] { return GetForegroundWindow() == about->box; }, 3s)) << "the box is not in front";
    p.key(key);
    EXPECT_TRUE(waitFor([&] { return !IsWindow(about->box); }, 3s)) << "the box stays open";
    if (key == VK_F1) {
      EXPECT_EQ(ending(opened()), "guide-de.html#top");
    }
    ASSERT_TRUE(waitFor([&] { return GetForegroundWindow() == p.main(); }, 3s)) << "the window is not back in front";
  }
}

// The About box shows all of its text, in either language, at the suite's
// dpi: its text control holds the whole text, and is as wide as the widest
// line and as high as all lines, measured here in the system's message font
// at this dpi; the buttons stand below the text, inside the box, and the
// box on the screen.
TEST(Fit, AboutBoxShowsItsWholeText) {
  forgetChoices();
  Program p;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                         static_cast<UINT>(options().dpi)));
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  for (const Language language : {Language::German, Language::English}) {
    const bool english = language == Language::English;
    SCOPED_TRACE(english ? "English" : "German");
    if (english) {
      menu(p, 'A', 'E');  // Ansicht -> English
      ASSERT_TRUE(waitFor([&] { return captionOf(p, "Label16") == "Wing chord"; }, 3s));
    }
    menu(p, 'H', english ? 'A' : 'B');
    const std::optional<MessageBoxSeen> about = p.messageBox(5s);
    ASSERT_TRUE(about.has_value()) << "no About box";
    const std::string body = texts::aboutText(language, SKARNEL_VERSION, texts::kSourceAddress);
    HWND text = childWithText(about->box, body);
    ASSERT_NE(text, nullptr) << "no control holds the whole text: " << allTexts(about->box);
    RECT textRect{}, client{};
    GetWindowRect(text, &textRect);
    GetClientRect(about->box, &client);
    MapWindowPoints(about->box, nullptr, reinterpret_cast<POINT*>(&client), 2);

    int widest = 0, lines = 0;
    std::string widestLine;
    const std::wstring all = wide(body);
    for (std::size_t start = 0; start <= all.size(); ++lines) {
      const std::size_t end = std::min(all.find(L'\n', start), all.size());
      SIZE size{};
      GetTextExtentPoint32W(dc, all.c_str() + start, static_cast<int>(end - start), &size);
      if (size.cx > widest) {
        widest = size.cx;
        widestLine = utf8(all.substr(start, end - start));
      }
      start = end + 1;
    }
    std::this_thread::sleep_for(200ms);
    RECT whole{};
    GetWindowRect(about->box, &whole);
    const Shot shot = p.screenshot(std::string("about-") + (english ? "en-" : "de-") + std::to_string(options().dpi) +
                                       "dpi",
                                   whole);
    std::printf("fit: About box at %d dpi, %s: text %ld x %ld px for %d lines of up to %d px (\"%s\"), box %ld x %ld: %s\n",
                options().dpi, english ? "English" : "German", textRect.right - textRect.left,
                textRect.bottom - textRect.top, lines, widest, widestLine.c_str(), whole.right - whole.left,
                whole.bottom - whole.top, shot.png.c_str());
    // On the screen: the whole text as the system draws it in that font,
    // line by line, pixel for pixel (a line cut or drawn in another font
    // differs). Drawn here with room to spare: the drawn text may come out
    // wider than its measure, and must then still fit the box.
    {
      const int w = textRect.right - textRect.left, h = textRect.bottom - textRect.top;
      const int room = w + 100;
      HDC screen = GetDC(nullptr);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, room, h);
      ReleaseDC(nullptr, screen);
      HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
      const Shot::Colour corner = shot.at(textRect.right - 1, textRect.bottom - 1);
      const COLORREF background = RGB(corner.r, corner.g, corner.b);
      HBRUSH face = CreateSolidBrush(background);
      RECT area{0, 0, room, h};
      FillRect(dc, &area, face);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      DrawTextW(dc, all.c_str(), static_cast<int>(all.size()), &area, DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT);
      int beyond = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = w; x < room; ++x) beyond += GetPixel(dc, x, y) != background ? 1 : 0;
      }
      EXPECT_EQ(beyond, 0) << "the drawn text runs past the box's text (" << shot.png << ")";
      int differing = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const COLORREF want = GetPixel(dc, x, y);
          const Shot::Colour got = shot.at(textRect.left + x, textRect.top + y);
          differing += RGB(got.r, got.g, got.b) != want ? 1 : 0;
        }
      }
      SelectObject(dc, oldBitmap);
      DeleteObject(face);
      DeleteObject(bitmap);
      EXPECT_EQ(differing, 0) << "the box does not show its text whole (" << shot.png << ")";
    }
    EXPECT_GE(textRect.right - textRect.left, widest) << "the widest line is cut: " << widestLine;
    EXPECT_GE(textRect.bottom - textRect.top, lines * tm.tmHeight) << "the last lines are cut";
    EXPECT_GE(textRect.left, client.left);
    EXPECT_GE(textRect.top, client.top);
    EXPECT_LE(textRect.right, client.right);
    EXPECT_LE(textRect.bottom, client.bottom);
    // Every button below the text and inside the box.
    for (HWND child = GetWindow(about->box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (child == text || !IsWindowVisible(child)) continue;
      RECT r{};
      GetWindowRect(child, &r);
      SCOPED_TRACE(caption(child));
      EXPECT_GE(r.top, textRect.bottom);
      EXPECT_GE(r.left, client.left);
      EXPECT_LE(r.right, client.right);
      EXPECT_LE(r.bottom, client.bottom);
    }
    EXPECT_GE(whole.left, 0);
    EXPECT_GE(whole.top, 0);
    EXPECT_LE(whole.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(whole.bottom, GetSystemMetrics(SM_CYSCREEN));
    p.key(VK_ESCAPE);
    ASSERT_TRUE(waitFor([&] { return !IsWindow(about->box); }, 3s));
  }
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  DeleteObject(font);
  forgetChoices();
}

// --- A start that fails while the window is being made: one message box,
// no window, an exit code that is not 0.

struct Seen {
  DWORD pid;
  HWND box = nullptr;
  bool window = false;
};

BOOL CALLBACK look(HWND w, LPARAM p) {
  auto* seen = reinterpret_cast<Seen*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (owner != seen->pid || !IsWindowVisible(w)) return TRUE;
  wchar_t cls[32]{};
  GetClassNameW(w, cls, 32);
  if (std::wstring_view(cls) == L"#32770") seen->box = w;
  if (std::wstring_view(cls) == L"TForm1") seen->window = true;
  return TRUE;
}

TEST(Start, AControlThatCannotBeMadeEndsTheProgramWithOneMessage) {
  std::wstring faulty = options().program;
  faulty.replace(faulty.find_last_of(L"\\/") + 1, std::wstring::npos, L"skarnel-faulty.exe");
  for (const char* control : {"Label1", "Edit5", "Button11"}) {
    SCOPED_TRACE(control);
    SetEnvironmentVariableW(L"SKARNEL_FAIL_CONTROL", wide(control).c_str());
    std::wstring commandLine = L"\"" + faulty + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(faulty.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process);
    SetEnvironmentVariableW(L"SKARNEL_FAIL_CONTROL", nullptr);
    ASSERT_TRUE(started) << "cannot start " << utf8(faulty);
    Seen seen{process.dwProcessId};
    const bool boxShown = waitFor(
        [&] {
          EnumWindows(look, reinterpret_cast<LPARAM>(&seen));
          return seen.box != nullptr;
        },
        15s);
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(seen.window) << "a window was shown";
    if (boxShown) {
      EXPECT_EQ(caption(GetDlgItem(seen.box, 0xFFFF)),
                std::string(texts::text(texts::Id::StartError, Language::German)));
      // Only the box: OK ends the program.
      PostMessageW(seen.box, WM_COMMAND, IDOK, 0);
    }
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 1U);
    if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace
}  // namespace skarnel::windows::test
