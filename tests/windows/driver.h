// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Uses skarnel.exe from outside, as a person at the screen would: it starts
// the program, moves the mouse to a control's place and clicks, types through
// the keyboard, and reads back what the window shows. Everything goes through
// the system's input queue (SendInput), so the program sees the same messages
// as from a real mouse and keyboard; nothing is sent to a control directly
// except the reads (WM_GETTEXT, BM_GETCHECK).

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control_ids.h"
#include "form.h"
#include "form1_layout.h"

namespace skarnel::windows::test {

// What the suite was started with (see main.cpp).
struct Options {
  std::wstring program;  // skarnel.exe
  std::wstring shots;    // folder where the X screenshots are handed over
  int dpi = 96;          // the LogPixels the prefix was set to
  std::uint32_t seed = 0;
  int monkeyActions = 1500;
  // The language Wine was started with (LC_ALL), as the window should take
  // it: "de" or "en".
  std::string userLanguage = "de";
};
Options& options();

// "7#98" with '#' standing for the separator: the same row checks "7,98" and "7.98".
std::string withSeparator(std::string_view pattern, char separator);

std::string utf8(std::wstring_view text);
std::wstring wide(std::string_view utf8);

// Waits until done() holds or the time is up; true if it held.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

// The decimal separator of the user's regional settings, as the Control
// Panel stores it; a program reads it when it starts.
void setRegistryDecimal(wchar_t separator);

// The error box of the program, while it is open.
struct MessageBoxSeen {
  HWND box = nullptr;
  std::string caption;
  std::string text;
  HWND icon = nullptr;  // the static control that shows the icon
  HWND ok = nullptr;
};

// A screenshot of the X display, cropped to a rectangle in screen coordinates.
struct Shot {
  RECT area{};
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::string png;  // where the picture lies, to look at

  struct Colour {
    int r, g, b;
  };
  // x, y in screen coordinates; must lie inside area.
  [[nodiscard]] Colour at(int x, int y) const;
  // How many pixels inside r (screen coordinates) satisfy the test.
  [[nodiscard]] int count(const RECT& r, const std::function<bool(Colour)>& test) const;
};

// One running skarnel.exe and its main window.
class Program {
 public:
  // Starts the program with the given separator in the regional settings and
  // waits until its window is shown and has been activated once (which
  // selects "sehr gut").
  explicit Program(wchar_t decimalSeparator = L',');
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  [[nodiscard]] HWND main() const { return main_; }
  [[nodiscard]] HANDLE process() const { return process_.hProcess; }
  [[nodiscard]] HWND control(const layout::Control& row) const;
  [[nodiscard]] HWND control(Edit e) const { return control(layout::row(e)); }
  [[nodiscard]] HWND control(Button b) const { return control(layout::row(b)); }
  [[nodiscard]] HWND control(CheckBox b) const { return control(layout::row(b)); }
  // A control's rectangle in the main window's client coordinates.
  [[nodiscard]] RECT clientRect(HWND control) const;
  [[nodiscard]] RECT screenRect(HWND control) const;

  // Reads.
  [[nodiscard]] std::string text(Edit e) const;
  [[nodiscard]] std::vector<std::string> fields() const;  // Edit1..Edit20
  [[nodiscard]] bool checked(CheckBox b) const;
  [[nodiscard]] bool visible(Edit e) const;
  [[nodiscard]] HWND focus() const;
  [[nodiscard]] bool alive() const;
  // The window answers a message within the limit.
  [[nodiscard]] bool responsive(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) const;

  // A person's actions. Each makes sure the window is in front first.
  void clickAt(POINT screen);
  // Moves the pointer there, without a click.
  void hover(POINT screen);
  void click(HWND control);
  void click(Button b) { click(control(b)); }
  // On the caption of a class box or of "Getriebe J/N", right of the square
  // (and of the class button that covers it).
  void clickCaption(CheckBox b);
  void type(std::wstring_view text);
  void key(WORD virtualKey, bool ctrl = false, bool shift = false);
  // Clicks into the field, selects its text from the keyboard and types the
  // new one over it; waits until the field shows it.
  void enter(Edit e, std::string_view utf8Text);
  // Puts text on the clipboard.
  static void setClipboard(std::wstring_view text);

  // The program's error box, if one opens within the limit.
  [[nodiscard]] std::optional<MessageBoxSeen> messageBox(std::chrono::milliseconds limit) const;
  // Clicks its OK button and waits until it is gone.
  void pressOk(const MessageBoxSeen& box);

  // Clicks a button whose effect the caller checks with done(); fails the
  // test if it does not show within the limit.
  bool clickAndWait(Button b, const std::function<bool()>& done);

  // Electric mode, "sehr gut" selected through its button, no gearbox, every
  // field empty: where each case starts.
  void reset();

  // Asks the X server for a picture of the screen (cropped to area).
  [[nodiscard]] Shot screenshot(const std::string& name, RECT area) const;
  [[nodiscard]] Shot screenshot(const std::string& name) const;  // the main window

  // Sends WM_CLOSE and waits for the program to end; its exit code.
  DWORD close();

 private:
  void bringToFront();
  // Moves the pointer exactly there; the absolute coordinates it took.
  std::pair<LONG, LONG> pointAt(POINT screen);

  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
  bool closed_ = false;
};

// The choices of language and units the program keeps for the user.
inline constexpr wchar_t kChoicesKey[] = L"Software\\Skarnel";
void forgetChoices();
// Stores a value, as the program would or as a damaged store holds it.
void storeChoice(const wchar_t* name, DWORD type, const void* data, DWORD size);
void storeChoice(const wchar_t* name, std::wstring_view word);

}  // namespace skarnel::windows::test
