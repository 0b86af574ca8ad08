// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Skarnel: a calculator for electric RC model aircraft, in one window.
#include <QCoreApplication>
#include <QSettings>

#include "application.h"
#include "command_line.h"
#include "main_window.h"
#include "version.h"

int main(int argc, char* argv[]) {
  if (const auto status = skarnel::answerCommandLine(argc, argv)) return *status;
  skarnel::Application application(argc, argv);
  // The language and units chosen last time, in the user's configuration
  // folder ($XDG_CONFIG_HOME/Skarnel/Skarnel.ini).
  QSettings choices(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Skarnel"), QStringLiteral("Skarnel"));
  skarnel::MainWindow window(
      application.errorDisplay(), choices,
      skarnel::guideFolder(QCoreApplication::applicationDirPath(), QStringLiteral(SKARNEL_BUILD_GUIDE_DIR)),
      QString::fromLatin1(skarnel::kVersion));
  application.useLanguage(window.form().controller().language());
  QObject::connect(&window, &skarnel::MainWindow::languageChosen, &window,
                   [&application](skarnel::Language language) { application.useLanguage(language); });
  window.show();
  return skarnel::Application::exec();
}
