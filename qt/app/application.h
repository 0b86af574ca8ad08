// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application around Form1: the Qt application object, started so that a
// missing display ends the program with one clear line instead of an abort,
// and the error box that shows what a handler raised.

#include <QApplication>
#include <QLocale>
#include <QIcon>
#include <QString>
#include <QTranslator>
#include <string_view>

#include "dispatch.h"
#include "texts.h"

namespace skarnel {

// The title the program goes by, which captions its error boxes: the
// executable's file name without its folder and without everything from its
// first dot on, every letter after the first in lower case.
//   "/usr/bin/skarnel" -> "skarnel"      "C:/Tools/SKARNEL.EXE" -> "Skarnel"
[[nodiscard]] QString applicationTitle(const QString& executablePath);

// Qt's own texts (the fields' context menus, the buttons of message boxes) in
// the language of locale, from Qt's translations folder, loaded into
// translator and installed on the application. False, with Qt's English
// kept, where that folder holds none for the language. The window's own
// captions come from the shared text table in the language chosen in its
// View menu and never go through a translator.
bool installQtTranslations(QTranslator& translator, const QLocale& locale);

// The application's error display: a modal box with the stop icon and one OK
// button, captioned with the application title, blocking every window of the
// program while it is open. The message gets its full stop and is shown as
// plain text: whatever the user typed into a field appears as typed.
class ErrorBox final : public ErrorDisplay {
 public:
  void showError(std::string_view message) override;
};

// Holds back Qt's messages while the application object connects to the
// display. If that fails, prints one line saying so and exits with status 1
// rather than letting Qt abort; otherwise passes the held messages on.
class DisplayGuard {
 public:
  explicit DisplayGuard(const char* programPath);
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
  // The display is open: from here on Qt reports as usual.
  void release();

 private:
  QtMessageHandler previous_ = nullptr;
  bool holding_ = false;
};

// The name of the desktop entry, the icon and the AppStream metadata.
inline constexpr const char* kApplicationId = "io.github.skarnel.Skarnel";

// The program's icon, the copy built into the program.
[[nodiscard]] QIcon applicationIcon();

// The Qt application with the program's desktop entry name and window icon.
class Application {
 public:
  Application(int& argc, char** argv);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  [[nodiscard]] ErrorDisplay& errorDisplay() { return errorBox_; }
  // Qt's own texts (message box buttons, context menus) in the window's
  // language: German from Qt's translations, English as Qt's own.
  void useLanguage(Language language);
  // Runs the event loop until the last window closes.
  static int exec();

 private:
  DisplayGuard guard_;  // first: it must watch the construction of qt_
  QApplication qt_;
  QTranslator qtTexts_;  // in the user's language, from the system locale
  ErrorBox errorBox_;
};

}  // namespace skarnel
