// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Skarnel's window as the program shows it: the menu bar above Form1, whose
// client area stays as designed (the window grows by the bar). "Ansicht" /
// "View" chooses the language and the units, "Hilfe" / "Help" opens the guide
// and the About box. The choices are the controller's; this window only
// offers them, remembers them in the user's configuration folder and reads
// them back at the next start.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>
#include <array>
#include <string_view>

#include "form1.h"
#include "guide_browser.h"
#include "menu.h"
#include "preferences.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QSettings;

namespace skarnel {

// The stored choices, as QSettings holds them ("language", "units"). A value
// that is missing, damaged or unknown is left out, never an error.
[[nodiscard]] preferences::Preferences readPreferences(QSettings& settings);
void storePreferences(QSettings& settings, const preferences::Preferences& choices);

// The language of the window when none is stored: English when the user's
// first preferred UI language (QLocale::uiLanguages, which follows LANGUAGE
// and LC_MESSAGES) is English, else German.
[[nodiscard]] Language languageOfSystem();

// The folder of the installed guide (guide-de.html, guide-en.html): beside
// the program's folder under share/help/C/skarnel, as installed, else
// builtIn (the guide of the build tree the program was built in). Empty if
// neither holds it.
[[nodiscard]] QString guideFolder(const QString& programFolder, const QString& builtIn);

class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  // settings: where the choices are kept (the user's configuration folder
  // in the program; a file of its own in tests). guide: the guide's folder.
  MainWindow(ErrorDisplay& errors, QSettings& settings, QString guide, QString version,
             QWidget* parent = nullptr);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  [[nodiscard]] TForm1& form() { return *form_; }
  [[nodiscard]] QMenuBar* menuBar() const { return menuBar_; }
  // The help window, once the guide was opened.
  [[nodiscard]] QTextBrowser* guideBrowser() const { return guide_.data(); }

  // The guide at anchor in the window's language (help_sections.h).
  void showGuide(std::string_view anchor);
  // F1: the guide at the section of the focused control, or at its top.
  void showGuideForFocus();
  void showAbout();

 signals:
  void languageChosen(skarnel::Language language);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildMenu();
  void retranslate(const menu::Choices& choices);
  // Loads the guide of the window's language at anchor into the guide
  // window, made on first use; false (after saying so) when it is missing.
  bool loadGuide(std::string_view anchor);
  // What a menu item does.
  void run(menu::Command command);
  void choose(Language language);
  void choose(UnitSystem units);
  void choose(Chemistry pack);

  QSettings& settings_;
  QString guideFolder_;
  QString version_;
  QMenuBar* menuBar_ = nullptr;
  TForm1* form_ = nullptr;
  // The bar's menus and items, in the order of ui/menu.h; the items by
  // their command.
  std::array<QMenu*, menu::kMenuBar.size()> menus_{};
  std::array<QAction*, menu::kCommandCount> actions_{};
  QPointer<GuideBrowser> guide_;
  // The radio groups of the View menu by menu::Group; the window owns them.
  std::array<QActionGroup*, 4> groups_{};
};

}  // namespace skarnel
