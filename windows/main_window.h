// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Skarnel's window as the program shows it: the menu bar of ui/menu.h above
// Form1, whose client area stays as designed (the window grows by the bar).
// "Ansicht" / "View" chooses the language and the units, "Hilfe" / "Help"
// opens the guide and the About box. The choices are the controller's; this
// window only offers them and stores them for the next start. Every message
// of the window runs through one door, where no C++ exception passes into
// Windows' own frames; those of the controls go on to the form's view.

#include <windows.h>

#include <memory>
#include <string_view>

#include "error_box.h"
#include "form1.h"
#include "late_bound.h"
#include "menu.h"

namespace skarnel::windows {

inline constexpr wchar_t kWindowClass[] = L"TForm1";

// The command ID of a menu item, apart from the controls' IDs.
inline constexpr int kMenuIdBase = 9001;
[[nodiscard]] constexpr int commandId(menu::Command command) { return kMenuIdBase + static_cast<int>(command); }

class MainWindow final : public FormShell {
 public:
  MainWindow(ErrorBox& errors, const menu::Choices& choices);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  static bool registerClass(HINSTANCE instance);
  // Creates the window with its menu and controls and runs FormCreate; show
  // it after. nullptr: the window or one of its controls could not be made,
  // and nothing is left of it.
  HWND create(HINSTANCE instance);
  [[nodiscard]] HWND window() const { return window_; }

  // The keyboard of a dialog, before the message reaches its control: true
  // when the message has been handled.
  bool preTranslate(const MSG& message);

  // FormShell.
  void showTitle(std::string_view title) override;
  void showChoices(const menu::Choices& choices) override;

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  void onMenu(int id);
  void onDpiChanged(UINT dpi, const RECT& suggested);
  void onGetMinMaxInfo(MINMAXINFO& limits) const;
  // The guide in the window's language at the section of the focused
  // control, or at its top.
  void openGuide(bool atFocus);
  void showAbout();
  // The window's outer size for its designed client area and menu at dpi.
  [[nodiscard]] SIZE outerSize(UINT dpi) const;

  ErrorBox& errors_;
  TForm1 form_;
  // The choices the menu shows now; the guide opens in their language.
  menu::Choices choices_;
  HWND window_ = nullptr;
  HMENU menu_ = nullptr;
  UINT dpi_ = 96;
  // For the shell's handlers, which may be COM objects.
  std::unique_ptr<ComApartment> com_;
  // The window stands complete; until then its end ends no message loop.
  bool complete_ = false;
};

}  // namespace skarnel::windows
