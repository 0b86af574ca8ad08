// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1 where Qt's offscreen platform cannot stand in for a desktop: on a bare
// X server, with no window manager to activate a new window, and with the X
// selection that a middle click pastes. ctest runs it on Xvfb
// (x_display_check.sh).

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "form1.h"
#include "window_controls.h"

namespace skarnel {

class XDisplayTest : public QObject, protected WindowControls {
  Q_OBJECT

  RecordingDisplay errors_;

 private slots:
  void cleanup() {
    form_.reset();
    QCOMPARE(errors_.messages, QStringList());
  }

  // Shown where nothing else activates it, the window asks for the focus
  // itself and starts with "sehr gut" alone selected, in red.
  void startUpSelectsSehrGut() {
    form_ = std::make_unique<TForm1>(errors_);
    QVERIFY(!box(5)->isChecked());
    form_->show();
    QVERIFY2(QTest::qWaitForWindowActive(form_.get()), "never activated, so no class is selected at start-up");
    for (int n = 2; n <= 8; ++n) QCOMPARE(box(n)->isChecked(), n == 5);
    QCOMPARE(box(5)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  }

  // A middle click pastes the X selection, not the clipboard, and of a
  // selection of several lines only the first, like any paste into a field.
  void middleClickPastesFirstLineOfSelection() {
    if (!QGuiApplication::clipboard()->supportsSelection()) {
      QSKIP("this platform has no X selection; ctest runs this test on Xvfb (window_x_display)");
    }
    form_ = std::make_unique<TForm1>(errors_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClicks(edit(1), QStringLiteral("7"));
    edit(3)->setText(QStringLiteral("1700"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("99"), QClipboard::Clipboard);
    clipboard->setText(QStringLiteral("20\n30"), QClipboard::Selection);
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("20\n30"));

    QTest::mouseClick(edit(2), Qt::MiddleButton);
    QCOMPARE(edit(2)->text(), QStringLiteral("20"));
    QCOMPARE(clipboard->text(QClipboard::Clipboard), QStringLiteral("99"));
    // 7 cells at 20 A: the worked example's 7.98 V.
    QTest::mouseClick(button(1), Qt::LeftButton);
    QCOMPARE(edit(4)->text().replace(u',', u'.'), QStringLiteral("7.98"));
  }
};

}  // namespace skarnel
