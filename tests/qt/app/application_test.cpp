// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_test.h"

#include <QGuiApplication>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QTest>

#include "application.h"

void ApplicationTest::namesItsLauncherAndCarriesItsIcon() {
  QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.skarnel.Skarnel"));
  const QIcon icon = QApplication::windowIcon();
  QVERIFY(!icon.isNull());
  // Every size a title bar or a switcher asks for is a picture of its own,
  // none scaled from another.
  QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
  // Drawn, not only named.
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
