// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Skarnel as main() starts it, ending after the window's first paint.
#include <QCoreApplication>
#include <QSettings>

#include "application.h"
#include "first_paint.h"
#include "main_window.h"

int main(int argc, char* argv[]) {
  skarnel::Application application(argc, argv);
  QSettings choices(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Skarnel"), QStringLiteral("Skarnel"));
  skarnel::MainWindow window(application.errorDisplay(), choices,
                             skarnel::guideFolder(QCoreApplication::applicationDirPath(), QString()),
                             QStringLiteral("0"));
  application.useLanguage(window.form().controller().language());
  new QuitAfterFirstPaint(&window);
  window.show();
  return skarnel::Application::exec();
}
