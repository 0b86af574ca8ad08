// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Habits a desktop user brings to Form1: seeing which class boxes are ticked,
// pressing the focused button with Enter, pasting a number copied as a whole
// line, and reading Qt's own texts (context menus) in the desktop's language.
// ctest runs this suite once under an English and once under a German locale.

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "application.h"
#include "form1.h"
#include "single_line_edit.h"
#include "window_controls.h"

namespace skarnel {

class DesktopHabitsTest : public QObject, protected WindowControls {
  Q_OBJECT

  RecordingDisplay errors_;


  // A click on a class box's caption, right of the button that covers its square.
  void clickCaption(int n) const {
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, box(n)->geometry().topLeft() + QPoint(60, 8));
  }
  // What the screen shows on a button's face, once the window has repainted.
  // The outermost pixels are left out: at the corners the window shows through,
  // which differs from row to row.
  [[nodiscard]] QImage onScreen(int n) const {
    QCoreApplication::processEvents();
    const QRect at = button(n)->geometry().adjusted(2, 2, -2, -2);
    return form_->screen()->grabWindow(form_->winId(), at.x(), at.y(), at.width(), at.height()).toImage();
  }
  // What a button shows when it paints itself afresh.
  [[nodiscard]] QImage painted(int n) const { return button(n)->grab().toImage(); }

  static void type(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  // The local way of writing a number given with ".".
  [[nodiscard]] QString local(QString number) const {
    return number.replace(u'.', QChar(char16_t(form_->formatSettings().decimalSeparator)));
  }

  // The field's context menu, opened as a right click or the menu key opens it.
  static QMenu* openContextMenu(QLineEdit* field) {
    const QPoint at = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  // An entry's caption without its shortcut: "&Undo\tCtrl+Z" -> "&Undo".
  static QString caption(const QAction* action) { return action->text().section(u'\t', 0, 0); }

  enum class Route { CtrlV, ShiftInsert, ContextMenu, Drop };

  // Pastes or drops text into field the way route says.
  static void paste(QLineEdit* field, const QString& text, Route route) {
    field->setFocus();
    if (route == Route::Drop) {
      QMimeData dragged;
      dragged.setText(text);
      const QMimeData* data = &dragged;
      // Dragged in, moved over the field, let go.
      const QPoint at = field->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
      QApplication::sendEvent(field, &enter);
      QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, {});
      QApplication::sendEvent(field, &move);
      QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, {});
      QApplication::sendEvent(field, &drop);
      QVERIFY(drop.isAccepted());
      return;
    }
    QGuiApplication::clipboard()->setText(text);
    switch (route) {
      case Route::CtrlV: QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); break;
      case Route::ShiftInsert: QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier); break;
      case Route::ContextMenu: {
        QMenu* menu = openContextMenu(field);
        QVERIFY(menu != nullptr);
        const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
        QAction* pasteEntry = nullptr;
        for (QAction* action : menu->actions()) {
          if (caption(action) == pasteCaption) pasteEntry = action;
        }
        QVERIFY2(pasteEntry != nullptr, qPrintable(pasteCaption));
        pasteEntry->trigger();
        menu->close();
        break;
      }
      case Route::Drop: break;
    }
  }

 private slots:
  void init() {
    errors_.messages.clear();
    form_ = std::make_unique<TForm1>(errors_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr) popup->close();
    form_.reset();
  }

  // ---------------------------------------------------- the ticks shown

  // A click on a class caption ticks or unticks the box beneath the button;
  // the screen shows it on the button at once, as the button of the ticked
  // start-up class shows it. A screen reader still learns it from the box.
  void captionClickChangesClassButton_data() {
    QTest::addColumn<int>("classBox");
    QTest::addColumn<int>("classButton");
    QTest::newRow("spitze") << 2 << 3;
    QTest::newRow("enorm") << 3 << 4;
    QTest::newRow("stark") << 4 << 5;
    QTest::newRow("gut") << 6 << 7;
    QTest::newRow("mittel") << 7 << 8;
    QTest::newRow("schwach") << 8 << 9;
  }
  void captionClickChangesClassButton() {
    QFETCH(int, classBox);
    QFETCH(int, classButton);
    const QImage ticked = onScreen(6);  // "sehr gut", ticked at start-up
    const QImage unticked = onScreen(classButton);
    QVERIFY(ticked != unticked);
    QVERIFY(painted(6) != painted(classButton));

    clickCaption(classBox);
    QVERIFY(box(classBox)->isChecked());
    QTRY_COMPARE(onScreen(classButton), ticked);
    QCOMPARE(painted(classButton), painted(6));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box(classBox));
    QVERIFY(reader != nullptr);
    QVERIFY(reader->state().checked);
    // The selection rules stay: the caption does not turn red, "sehr gut" stays ticked.
    QCOMPARE(box(classBox)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(onScreen(6), ticked);

    clickCaption(classBox);
    QVERIFY(!box(classBox)->isChecked());
    QTRY_COMPARE(onScreen(classButton), unticked);
    QVERIFY(!reader->state().checked);
  }

  // The red caption of the only selected class, clicked: no tick is left, and
  // no button shows one. A class button then shows its own class alone ticked.
  void everyWayOfChangingTicksIsShown() {
    const QImage ticked = onScreen(6);
    const QImage unticked = onScreen(3);
    QVERIFY(ticked != unticked);
    clickCaption(5);
    QTRY_COMPARE(onScreen(6), unticked);
    for (int n = 3; n <= 9; ++n) QCOMPARE(onScreen(n), unticked);

    clickCaption(8);
    clickCaption(2);
    QTest::mouseClick(button(5), Qt::LeftButton);  // stark
    edit(1)->setFocus();  // the focus frame aside, the button shows its tick alone
    QTRY_COMPARE(onScreen(5), ticked);
    for (int n = 3; n <= 9; ++n) QCOMPARE(onScreen(n), n == 5 ? ticked : unticked);
  }

  // While the mouse holds a class button down, its square looks pressed, as a
  // check box's square does, ticked or not. Pointer and focus are on the
  // button in both pictures, so only the press tells them apart.
  void classSquareLooksPressedWhileHeld_data() {
    QTest::addColumn<int>("n");
    QTest::newRow("sehr gut, ticked") << 6;
    QTest::newRow("schwach, not ticked") << 9;
  }
  void classSquareLooksPressedWhileHeld() {
    QFETCH(int, n);
    QPushButton* held = button(n);
    const QRect square = held->rect().adjusted(4, 4, -4, -4);  // inside the square's edge
    held->setFocus();
    QTest::mouseMove(held);
    const QImage up = painted(n).copy(square);
    QTest::mousePress(held, Qt::LeftButton);
    QVERIFY(held->isDown());
    const QImage down = painted(n).copy(square);
    QTest::mouseRelease(held, Qt::LeftButton);
    QVERIFY(down != up);
    QVERIFY(box(n - 1)->isChecked());
  }

  // ------------------------------------------------ Enter on a button

  void enterPressesFocusedButton_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    for (int n = 1; n <= 11; ++n) {
      QTest::addRow("Return on Button%d", n) << n << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
      QTest::addRow("keypad Enter on Button%d", n) << n << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    }
    QTest::newRow("Ctrl+Return presses nothing") << 1 << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Shift+Enter presses nothing") << 6 << int(Qt::Key_Enter) << int(Qt::ShiftModifier) << 0;
  }
  void enterPressesFocusedButton() {
    QFETCH(int, n);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (int b = 1; b <= 11; ++b) clicks.push_back(std::make_unique<QSignalSpy>(button(b), &QAbstractButton::clicked));
    button(n)->setFocus();
    QTest::keyClick(button(n), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    for (int b = 1; b <= 11; ++b) QCOMPARE(clicks[std::size_t(b - 1)]->count(), b == n ? presses : 0);
    // Pressed for real: a class button selects its class.
    if (n >= 3 && n <= 9 && presses == 1) {
      QVERIFY(box(n - 1)->isChecked());
      QCOMPARE(box(n - 1)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
    QVERIFY(errors_.messages.isEmpty());
  }

  // A keyboard user types the drive, tabs on to "rechnen" and presses Enter.
  // No button is the window's default, so Enter in a field presses nothing.
  void tabToRechnenAndEnter() {
    for (int n = 1; n <= 11; ++n) {
      QVERIFY(!button(n)->isDefault());
      QVERIFY(!button(n)->autoDefault());
    }
    type(edit(1), QStringLiteral("7"));
    QTest::keyClick(edit(1), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1700"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(edit(4)->text(), QString());
    for (int tab = 0; tab < 3; ++tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(edit(4)->text(), local(QStringLiteral("7.98")));
    QCOMPARE(edit(5)->text(), local(QStringLiteral("159.6")));
  }

  // ------------------------------------------------ one line per field

  void firstLineOfText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("line feed") << QStringLiteral("20\n") << QStringLiteral("20");
    QTest::newRow("CR LF, more lines") << QStringLiteral("20\r\n30\r\n") << QStringLiteral("20");
    QTest::newRow("lone CR") << QStringLiteral("20\r30") << QStringLiteral("20");
    QTest::newRow("vertical tab") << QStringLiteral("20\v30") << QStringLiteral("20");
    QTest::newRow("form feed") << QStringLiteral("20\f30") << QStringLiteral("20");
    QTest::newRow("next line") << QStringLiteral("20\u008530") << QStringLiteral("20");
    QTest::newRow("line separator") << QStringLiteral("20\u202830") << QStringLiteral("20");
    QTest::newRow("paragraph separator") << QStringLiteral("20\u202930") << QStringLiteral("20");
    QTest::newRow("empty first line") << QStringLiteral("\n20") << QString();
    QTest::newRow("tab kept") << QStringLiteral("20\t30\n40") << QStringLiteral("20\t30");
    QTest::newRow("other controls kept") << QStringLiteral("\u00012\u001b0\u007f") << QStringLiteral("\u00012\u001b0\u007f");
    QTest::newRow("one line as it is") << QStringLiteral(" 20 ") << QStringLiteral(" 20 ");
    QTest::newRow("nothing") << QString() << QString();
  }
  void firstLineOfText() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(firstLine(text), kept);
  }

  // "20" copied as a whole line, pasted or dropped as current: the field holds
  // "20" and "rechnen" computes the worked example 7 cells, 20 A, 1700 mAh.
  void pastedLineComputes_data() {
    QTest::addColumn<int>("route");
    QTest::newRow("Ctrl+V") << int(Route::CtrlV);
    QTest::newRow("Shift+Insert") << int(Route::ShiftInsert);
    QTest::newRow("context menu") << int(Route::ContextMenu);
    QTest::newRow("drag and drop") << int(Route::Drop);
  }
  void pastedLineComputes() {
    QFETCH(int, route);
    type(edit(1), QStringLiteral("7"));
    type(edit(3), QStringLiteral("1700"));
    type(edit(2), QString());
    paste(edit(2), QStringLiteral("20\n"), Route(route));
    QCOMPARE(edit(2)->text(), QStringLiteral("20"));
    QTest::mouseClick(button(1), Qt::LeftButton);
    QCOMPARE(errors_.messages, QStringList());
    QCOMPARE(edit(4)->text(), local(QStringLiteral("7.98")));
    QCOMPARE(edit(5)->text(), local(QStringLiteral("159.6")));
  }

  // The first line goes where any paste goes: over the selection, or at the
  // cursor with the field's text on both sides kept; and, as any paste, it is
  // an undo step of its own.
  void pasteKeepsTheRestOfTheField() {
    type(edit(8), QStringLiteral("15"));
    edit(8)->setCursorPosition(1);
    paste(edit(8), QStringLiteral("2\n3"), Route::CtrlV);
    QCOMPARE(edit(8)->text(), QStringLiteral("125"));
    QTest::keyClicks(edit(8), QStringLiteral("0"));
    QTest::keyClick(edit(8), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit(8)->text(), QStringLiteral("125"));
    QTest::keyClick(edit(8), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit(8)->text(), QStringLiteral("15"));
    QTest::keyClick(edit(8), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(edit(8)->text(), QStringLiteral("125"));
    edit(8)->selectAll();
    paste(edit(8), QStringLiteral("\r\n9"), Route::CtrlV);
    QCOMPARE(edit(8)->text(), QString());
  }

  // A tab pasted stays in the field, and the message names the text as it is.
  void messageQuotesPastedTextExactly() {
    type(edit(8), QString());
    paste(edit(8), QStringLiteral("1\t500\r\n"), Route::CtrlV);
    type(edit(9), QStringLiteral("200"));
    QTest::mouseClick(button(1), Qt::LeftButton);
    QCOMPARE(errors_.messages, QStringList{QStringLiteral("'1\t500' ist kein gültiger Gleitkommawert")});
  }

  // ------------------------------------------------ Qt's texts in German

  // Qt's texts follow the language the process runs in.
  void contextMenuInTheSystemLanguage() {
    const QLocale system = QLocale::system();
    QString undo;
    if (system.language() == QLocale::German) undo = QStringLiteral("&Rückgängig");
    if (system.language() == QLocale::English) undo = QStringLiteral("&Undo");
    if (undo.isEmpty()) QSKIP("the test runs under an English or a German locale (ctest sets it)");
    QTranslator translator;
    installQtTranslations(translator, system);
    QMenu* menu = openContextMenu(edit(1));
    QVERIFY(menu != nullptr);
    QCOMPARE(caption(menu->actions().front()), undo);
    menu->close();
  }

  // Under German, Qt's own texts are German; the window's captions are the
  // window's own, the same in every locale.
  void germanQtTexts() {
    QTranslator translator;
    QVERIFY2(installQtTranslations(translator, QLocale(QLocale::German, QLocale::Germany)),
             "Qt's German translations (Debian: qt6-translations-l10n) are missing");
    QMenu* menu = openContextMenu(edit(1));
    QVERIFY(menu != nullptr);
    QStringList captions;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) captions << caption(action);
    }
    menu->close();
    QCOMPARE(captions.front(), QStringLiteral("&Rückgängig"));
    QVERIFY2(captions.contains(QStringLiteral("Einf&ügen")), qPrintable(captions.join(u'|')));

    TForm1 window(errors_);
    QCOMPARE(window.windowTitle(), QStringLiteral("Skarnel"));
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("Button1"))->text(), QStringLiteral("rechnen"));
    QCOMPARE(window.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->text(), QStringLiteral("Getriebe J/N"));
  }

  // A language Qt has no texts for leaves them English.
  void noTranslationsKeepEnglish() {
    QTranslator translator;
    QVERIFY(!installQtTranslations(translator, QLocale(QLocale::Esperanto)));
    QMenu* menu = openContextMenu(edit(1));
    QVERIFY(menu != nullptr);
    QCOMPARE(caption(menu->actions().front()), QStringLiteral("&Undo"));
    menu->close();
  }
};

}  // namespace skarnel
