// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_test.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QTest>

#include "application.h"

void ApplicationTest::namesItsLauncherAndCarriesItsIcon() {
  QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.skarnel.Skarnel"));
  QVERIFY(QFile::exists(QStringLiteral(":/icons/io.github.skarnel.Skarnel.svg")));
  const QIcon icon = QApplication::windowIcon();
  QVERIFY(!icon.isNull());
  // Drawn, not only named: the SVG support is there to paint it.
  const QPixmap pixmap = icon.pixmap(48, 48);
  QVERIFY(!pixmap.isNull());
  QCOMPARE(pixmap.size(), QSize(48, 48));
  QVERIFY(pixmap.toImage().pixelColor(24, 24).alpha() > 0);
}

// The program's own application object in place of QTEST_MAIN's plain one.
int main(int argc, char* argv[]) {
  // cppcheck-suppress unreadVariable ; made for what its constructor sets up
  skarnel::Application application(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}
