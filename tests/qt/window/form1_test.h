// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1 driven as a modeller drives it: typing into fields, clicking buttons
// and captions, pressing keys, and reading what the window shows. Expected
// texts come from the worked examples of the modelling rules, written with
// "." and read with the separator of the locale the test runs under (ctest
// runs this suite once under an English and once under a German locale).

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "application.h"
#include "form1.h"
#include "window_controls.h"

namespace skarnel {

// A window whose regional settings the test can change while it runs.
class SettableLocaleForm final : public TForm1 {
 public:
  using TForm1::TForm1;
  QLocale locale = QLocale::system();

 protected:
  [[nodiscard]] QLocale systemLocale() const override { return locale; }
};

// What a message box showed while it was open, and what happened meanwhile.
struct SeenBox {
  bool seen = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::AutoText;
  Qt::TextFormat labelFormat = Qt::AutoText;
  QString labelText;
  Qt::WindowModality modality = Qt::NonModal;
  QRect frame;   // the box with its frame, on the screen
  QRect screen;  // the screen's room for windows
};

inline constexpr QColor kBlue(0, 0, 255);
inline constexpr QColor kRed(255, 0, 0);
inline constexpr QColor kBlack(0, 0, 0);


// The window under test, a fresh one for each test function, and what a user
// does to it.
class Form1Fixture : public QObject, protected WindowControls {
 protected:
  RecordingDisplay errors_;
  QTimer modalGuard_;
  bool boxExpected_ = false;
  QStringList unexpectedBoxes_;

  // --- What the user does.

  static void type(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    if (text.contains(u'\t')) {
      field->insert(text);  // pasted: a tab cannot be typed into a field
    } else {
      QTest::keyClicks(field, text);
    }
    QCOMPARE(field->text(), text);
  }
  void type(int n, const QString& text) const { type(edit(n), text); }
  void press(int n) const { QTest::mouseClick(button(n), Qt::LeftButton); }
  void rechnen() const { press(1); }
  // A click where the user points: the window decides which control is hit.
  static void clickAt(QWidget* window, QPoint pos) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, pos);
  }

  // --- Numbers as the locale writes them.

  static QChar expectedSeparator() {
    const QByteArray expected = qgetenv("SKARNEL_EXPECT_SEPARATOR");
    return expected.isEmpty() ? QChar() : QString::fromUtf8(expected).front();
  }
  [[nodiscard]] QChar separator() const {
    const QChar expected = expectedSeparator();
    return expected.isNull() ? QChar(char16_t(form_->formatSettings().decimalSeparator)) : expected;
  }
  [[nodiscard]] QString local(QString number) const { return number.replace(u'.', separator()); }

  [[nodiscard]] QStringList allTexts() const {
    QStringList texts;
    for (int n = 1; n <= 20; ++n) texts << edit(n)->text();
    return texts;
  }

  // Fills the fields from "n=text" entries: a field number and what to type.
  void fill(const QStringList& entries) const {
    for (const QString& entry : entries) {
      const qsizetype eq = entry.indexOf(u'=');
      type(entry.left(eq).toInt(), local(entry.mid(eq + 1)));
    }
  }
  void expectTexts(const QStringList& entries) const {
    for (const QString& entry : entries) {
      const qsizetype eq = entry.indexOf(u'=');
      const int n = entry.left(eq).toInt();
      QVERIFY2(edit(n)->text() == local(entry.mid(eq + 1)),
               qPrintable(QStringLiteral("Edit%1 shows '%2', expected '%3'")
                              .arg(n)
                              .arg(edit(n)->text(), local(entry.mid(eq + 1)))));
    }
  }

  void expectSelected(int selectedBox) const {
    for (int n = 2; n <= 8; ++n) {
      QCOMPARE(box(n)->isChecked(), n == selectedBox);
      QCOMPARE(box(n)->palette().color(QPalette::WindowText), n == selectedBox ? kRed : kBlack);
    }
  }

  // Runs action, which opens a message box; the box is inspected and closed
  // from a timer, so the test never waits on it.
  // While the box is open, a click at clickedAt in blockedWindow (if given)
  // must not reach that window.
  SeenBox whileBoxOpen(const std::function<void()>& action, QWidget* blockedWindow = nullptr,
                       QPoint clickedAt = {}) {
    SeenBox seen;
    boxExpected_ = true;
    QTimer poll;
    poll.setInterval(10);
    QElapsedTimer elapsed;
    elapsed.start();
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        if (elapsed.elapsed() > 5000) poll.stop();
        return;
      }
      poll.stop();
      seen.seen = true;
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      seen.buttons = box->standardButtons();
      seen.format = box->textFormat();
      seen.modality = box->windowModality();
      seen.frame = box->frameGeometry();
      seen.screen = box->screen()->availableGeometry();
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); label != nullptr) {
        seen.labelFormat = label->textFormat();
        seen.labelText = label->text();
      }
      if (blockedWindow != nullptr) clickAt(blockedWindow, clickedAt);
      if (QAbstractButton* ok = box->button(QMessageBox::Ok); ok != nullptr) {
        ok->click();
      } else {
        box->reject();
      }
    });
    poll.start();
    action();
    poll.stop();
    boxExpected_ = false;
    return seen;
  }
};

class Form1Test : public Form1Fixture {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Any box nobody expects is noted and closed, so a fault never hangs the run.
    modalGuard_.setInterval(200);
    connect(&modalGuard_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || boxExpected_) return;
      auto* box = qobject_cast<QMessageBox*>(modal);
      unexpectedBoxes_ << (box != nullptr ? box->text() : modal->objectName());
      modal->close();
    });
    modalGuard_.start();
  }

  void init() {
    errors_.messages.clear();
    unexpectedBoxes_.clear();
    form_ = std::make_unique<TForm1>(errors_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  void cleanup() {
    form_.reset();
    QCOMPARE(unexpectedBoxes_, QStringList());
  }

  // ------------------------------------------------------------------ start-up

  void startUpState() {
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->metaObject()->className(), "skarnel::TForm1");
    QCOMPARE(form_->windowTitle(), QStringLiteral("Skarnel"));
    QCOMPARE(form_->pos(), QPoint(15, 20));
    QCOMPARE(form_->size(), QSize(929, 377));

    // Electric mode.
    QVERIFY(edit(13)->isHidden());
    QVERIFY(!edit(13)->isEnabled());
    QCOMPARE(edit(13)->text(), QString());
    for (int n : {1, 2, 3}) {
      QVERIFY(edit(n)->isVisible());
      QVERIFY(edit(n)->isEnabled());
    }
    // "sehr gut" selected by the first activation; no gearbox.
    expectSelected(5);
    QVERIFY(!box(1)->isChecked());
    // The focus went to the first field in tab order.
    QCOMPARE(QApplication::focusWidget(), edit(1));
    // Result fields take text like any other field.
    for (int n = 1; n <= 20; ++n) {
      QVERIFY(!edit(n)->isReadOnly());
      QCOMPARE(edit(n)->text(), QString());
    }
    QVERIFY(errors_.messages.isEmpty());
  }

  void everyControlIsADirectChild() {
    const auto children = form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), 90);
    QCOMPARE(form_->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 46);
    QCOMPARE(form_->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).size(), 20);
    QCOMPARE(form_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly).size(), 11);
    QCOMPARE(form_->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly).size(), 8);
    QCOMPARE(form_->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly).size(), 5);
    for (int n = 1; n <= 20; ++n) QCOMPARE(form_->control(editAt(n - 1)), edit(n));
    for (int n = 1; n <= 8; ++n) QCOMPARE(form_->control(checkBoxAt(n - 1)), box(n));
    for (int n = 1; n <= 11; ++n) QCOMPARE(form_->control(buttonAt(n - 1)), button(n));
  }

  // The window is built and FormCreate has run before it is first shown; the
  // class is picked only when the window first gets the focus.
  void formCreateRunsBeforeShow() {
    RecordingDisplay errors;
    TForm1 hidden(errors);
    auto* thrust = hidden.findChild<QLineEdit*>(QStringLiteral("Edit13"));
    QVERIFY(thrust->isHidden());
    QVERIFY(!thrust->isEnabled());
    for (int n = 2; n <= 8; ++n) {
      QVERIFY(!hidden.findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n))->isChecked());
    }
    hidden.show();
    QVERIFY(QTest::qWaitForWindowActive(&hidden));
    QVERIFY(hidden.findChild<QCheckBox*>(QStringLiteral("CheckBox5"))->isChecked());
  }

  // The first activation selects "sehr gut" once; coming back to the window,
  // restoring it or closing a box never undoes the user's choice.
  void activationSelectsOnlyOnce() {
    press(7);  // gut
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!form_->isActiveWindow());
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    expectSelected(6);

    form_->showMinimized();
    form_->showNormal();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    expectSelected(6);
  }

  // ---------------------------------------------------------------- layout

  void layout_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontPixels");  // 0: the window's font
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("colour");
    const auto row = [](const char* name, const char* type, int left, int top, int width, int height,
                        const char16_t* caption, int fontPixels, bool bold, const char* colour) {
      QTest::newRow(name) << QString::fromLatin1(type) << QRect(left, top, width, height)
                          << QString::fromUtf16(caption) << fontPixels << bold << QString::fromLatin1(colour);
    };
    // Headings
    row("Label31", "QLabel", 8, 8, 72, 20, u"Eingabe:", 16, true, "clBlue");
    row("Label32", "QLabel", 8, 240, 77, 20, u"Ergebnis:", 16, true, "clBlue");
    row("Label10", "QLabel", 216, 16, 554, 13, u"Leistung / Flugdauer                           Flächeninhalt / Flächenbelastung         EWD-Berechnung", 11, true, "");
    row("Label35", "QLabel", 728, 40, 175, 13, u"Tragfläche        Höhenleitwerk", 11, true, "");
    row("Label30", "QLabel", 8, 64, 165, 13, u"Steigleistung /-geschwindigkeit ca.", 11, false, "");
    // Drive inputs
    row("CheckBox1", "QCheckBox", 24, 40, 89, 17, u"Getriebe J/N", 11, false, "");
    row("Button10", "QPushButton", 192, 64, 17, 81, u"", 0, false, "");
    row("Label1", "QLabel", 216, 64, 100, 13, u"Anzahl Zellen (6 - 12)", 0, false, "");
    row("Edit1", "QLineEdit", 328, 64, 41, 21, u"", 0, false, "");
    row("Label2", "QLabel", 216, 96, 89, 13, u"Standstrom (3 - 50)", 0, false, "");
    row("Edit2", "QLineEdit", 328, 96, 41, 21, u"", 0, false, "");
    row("Label7", "QLabel", 384, 96, 7, 13, u"A", 0, false, "");
    row("Label12", "QLabel", 216, 128, 68, 13, u"Akkukapazität", 0, false, "");
    row("Edit3", "QLineEdit", 328, 128, 41, 21, u"", 0, false, "");
    row("Label13", "QLabel", 384, 128, 21, 13, u"mAh", 0, false, "");
    row("GroupBox3", "QGroupBox", 192, 152, 209, 9, u"", 0, false, "");
    row("Button11", "QPushButton", 192, 168, 17, 25, u"", 0, false, "");
    row("Label27", "QLabel", 216, 168, 57, 13, u"Standschub", 0, false, "");
    row("Edit13", "QLineEdit", 328, 168, 41, 21, u"", 0, false, "");
    row("Label28", "QLabel", 384, 168, 9, 13, u"gr", 0, false, "");
    // Climb classes
    row("CheckBox2", "QCheckBox", 16, 80, 121, 17, u"spitze            -22 m/s", 0, false, "clBtnFace");
    row("Button3", "QPushButton", 16, 80, 17, 17, u"", 0, false, "");
    row("CheckBox3", "QCheckBox", 16, 96, 121, 17, u"enorm           -16 m/s", 0, false, "clBtnFace");
    row("Button4", "QPushButton", 16, 96, 17, 17, u"", 0, false, "");
    row("CheckBox4", "QCheckBox", 16, 112, 129, 17, u"stark             -13 m/s", 0, false, "clBtnFace");
    row("Button5", "QPushButton", 16, 112, 17, 17, u"", 0, false, "");
    row("CheckBox5", "QCheckBox", 16, 128, 129, 17, u"sehr gut        -  9 m/s", 0, false, "clBtnFace");
    row("Button6", "QPushButton", 16, 128, 17, 17, u"", 0, false, "");
    row("CheckBox6", "QCheckBox", 16, 144, 129, 17, u"gut                -  6 m/s", 0, false, "clBtnFace");
    row("Button7", "QPushButton", 16, 144, 17, 17, u"", 0, false, "");
    row("CheckBox7", "QCheckBox", 16, 160, 121, 17, u"mittel             -  4 m/s", 0, false, "clBtnFace");
    row("Button8", "QPushButton", 16, 160, 17, 17, u"", 0, false, "");
    row("CheckBox8", "QCheckBox", 16, 176, 129, 17, u"schwach       -  3 m/s", 0, false, "clBtnFace");
    row("Button9", "QPushButton", 16, 176, 17, 17, u"", 0, false, "");
    // Wing inputs
    row("Label15", "QLabel", 448, 64, 56, 13, u"Spannweite", 0, false, "");
    row("Edit8", "QLineEdit", 560, 64, 41, 21, u"", 0, false, "");
    row("Label18", "QLabel", 608, 64, 16, 13, u"mm", 0, false, "");
    row("Label16", "QLabel", 448, 96, 77, 13, u"Tragflächentiefe", 0, false, "");
    row("Edit9", "QLineEdit", 560, 96, 41, 21, u"", 0, false, "");
    row("Label19", "QLabel", 608, 96, 16, 13, u"mm", 0, false, "");
    row("Label22", "QLabel", 448, 128, 68, 13, u"Modellgewicht", 0, false, "");
    row("Edit10", "QLineEdit", 560, 128, 41, 21, u"", 0, false, "");
    row("Label23", "QLabel", 608, 128, 9, 13, u"gr", 0, false, "");
    // EWD inputs
    row("Label29", "QLabel", 656, 64, 58, 13, u"Flächentiefe", 0, false, "");
    row("Edit14", "QLineEdit", 744, 64, 41, 21, u"", 0, false, "");
    row("Label36", "QLabel", 792, 64, 16, 13, u"mm", 0, false, "");
    row("Edit17", "QLineEdit", 840, 64, 41, 21, u"", 0, false, "");
    row("Label39", "QLabel", 888, 64, 16, 13, u"mm", 0, false, "");
    row("Label44", "QLabel", 664, 96, 244, 13, u"Modell auf ebene Platte stellen und nahe am Rumpf", 9, false, "");
    row("Label45", "QLabel", 664, 112, 245, 13, u"die Abstände von der Platte zu den Flügeln messen.", 0, false, "");
    row("Label33", "QLabel", 656, 136, 84, 13, u"Höhe Nasenleiste", 0, false, "");
    row("Edit15", "QLineEdit", 744, 136, 41, 21, u"", 0, false, "");
    row("Label37", "QLabel", 792, 136, 16, 13, u"mm", 0, false, "");
    row("Edit18", "QLineEdit", 840, 136, 41, 21, u"", 0, false, "");
    row("Label40", "QLabel", 888, 136, 16, 13, u"mm", 0, false, "");
    row("Label34", "QLabel", 656, 168, 72, 13, u"Höhe Endleiste", 0, false, "");
    row("Edit16", "QLineEdit", 744, 168, 41, 21, u"", 0, false, "");
    row("Label38", "QLabel", 792, 168, 16, 13, u"mm", 0, false, "");
    row("Edit19", "QLineEdit", 840, 168, 41, 21, u"", 0, false, "");
    row("Label41", "QLabel", 888, 168, 16, 13, u"mm", 0, false, "");
    // Results
    row("Label3", "QLabel", 16, 272, 99, 13, u"Spannung unter Last", 0, false, "");
    row("Edit4", "QLineEdit", 128, 272, 41, 21, u"", 0, false, "clInfoBk");
    row("Label8", "QLabel", 184, 272, 18, 13, u"Volt", 0, false, "");
    row("Label4", "QLabel", 16, 304, 80, 13, u"Eingangsleistung", 0, false, "");
    row("Edit5", "QLineEdit", 128, 304, 41, 21, u"", 0, false, "clInfoBk");
    row("Label9", "QLabel", 184, 304, 23, 13, u"Watt", 0, false, "");
    row("Label5", "QLabel", 232, 272, 87, 13, u"Modellgewicht bis ", 0, false, "");
    row("Edit6", "QLineEdit", 328, 272, 41, 21, u"", 0, false, "clInfoBk");
    row("Label6", "QLabel", 384, 272, 9, 13, u"gr", 0, false, "");
    row("Label11", "QLabel", 232, 304, 65, 13, u"Flugdauer ca.", 11, false, "");
    row("Edit7", "QLineEdit", 328, 304, 41, 21, u"", 0, false, "clInfoBk");
    row("Label14", "QLabel", 384, 304, 20, 13, u"Min.", 0, false, "");
    row("Label17", "QLabel", 448, 272, 82, 13, u"Tragflächeninhalt", 0, false, "");
    row("Edit11", "QLineEdit", 560, 272, 41, 21, u"", 0, false, "clInfoBk");
    row("Label20", "QLabel", 608, 272, 14, 13, u"dm", 0, false, "");
    row("Label21", "QLabel", 624, 264, 6, 13, u"2", 8, false, "");
    row("Label24", "QLabel", 448, 304, 103, 13, u"Tragflächenbelastung", 0, false, "");
    row("Edit12", "QLineEdit", 560, 304, 41, 21, u"", 0, false, "clInfoBk");
    row("Label25", "QLabel", 608, 304, 28, 13, u"gr/dm", 0, false, "");
    row("Label26", "QLabel", 632, 296, 6, 13, u"2", 8, false, "");
    row("Label42", "QLabel", 704, 272, 32, 13, u"EWD=", 0, false, "");
    row("Edit20", "QLineEdit", 744, 272, 41, 21, u"", 0, false, "clInfoBk");
    row("Label43", "QLabel", 792, 272, 23, 13, u"Grad", 0, false, "");
    row("Label46", "QLabel", 704, 312, 158, 13, u"( EWD = EinstellWinkelDifferenz )", 0, false, "");
    // Buttons across the full width, and separators
    row("Button1", "QPushButton", 8, 208, 913, 25, u"rechnen", 11, true, "");
    row("Button2", "QPushButton", 8, 344, 913, 25, u"löschen", 11, true, "");
    row("GroupBox1", "QGroupBox", 432, 48, 9, 145, u"GroupBox1", 0, false, "");
    row("GroupBox2", "QGroupBox", 640, 48, 9, 145, u"GroupBox1", 0, false, "");
    row("GroupBox4", "QGroupBox", 432, 248, 9, 81, u"GroupBox1", 0, false, "");
    row("GroupBox5", "QGroupBox", 640, 248, 9, 81, u"GroupBox1", 0, false, "");
  }

  void layout() {
    QFETCH(QString, type);
    QFETCH(QRect, designed);
    QFETCH(QString, caption);
    QFETCH(int, fontPixels);
    QFETCH(bool, bold);
    QFETCH(QString, colour);

    QWidget* control = widget(QString::fromLatin1(QTest::currentDataTag()));
    if (control == nullptr) QFAIL("no such control");
    QVERIFY(control->inherits(type.toLatin1().constData()));

    QCOMPARE(control->font().pixelSize(), fontPixels == 0 ? 11 : fontPixels);
    QCOMPARE(control->font().bold(), bold);

    if (auto* label = qobject_cast<QLabel*>(control); label != nullptr) {
      QCOMPARE(label->text(), caption);
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      // A label stands where designed and takes the size of its caption.
      QCOMPARE(label->pos(), designed.topLeft());
      const QFontMetrics metrics(label->font());
      QVERIFY(label->width() >= metrics.horizontalAdvance(caption));
      QVERIFY(label->height() >= metrics.height());
      // Captions in the window's text size keep roughly their designed width.
      if (fontPixels == 0 || fontPixels == 11) {
        const int tolerance = std::max(3, designed.width() / 10);
        QVERIFY2(std::abs(label->width() - designed.width()) <= tolerance,
                 qPrintable(QStringLiteral("%1 px wide, designed %2").arg(label->width()).arg(designed.width())));
      }
    } else {
      QCOMPARE(control->geometry(), designed);
      if (auto* button = qobject_cast<QAbstractButton*>(control); button != nullptr) {
        QCOMPARE(button->text(), caption);
      }
      if (auto* group = qobject_cast<QGroupBox*>(control); group != nullptr) {
        QCOMPARE(group->title(), caption);
      }
    }

    const QPalette app = QApplication::palette();
    if (colour == QLatin1String("clBlue")) {
      QCOMPARE(control->palette().color(QPalette::WindowText), kBlue);
    } else if (colour == QLatin1String("clInfoBk")) {
      QCOMPARE(control->palette().color(QPalette::Active, QPalette::Base),
               app.color(QPalette::Active, QPalette::ToolTipBase));
    } else if (colour == QLatin1String("clBtnFace")) {
      // Button face, the colour of the window's own background.
      QVERIFY(control->autoFillBackground());
      QCOMPARE(control->backgroundRole(), QPalette::Window);
      QCOMPARE(control->palette().color(QPalette::Active, control->backgroundRole()),
               app.color(QPalette::Active, QPalette::Window));
    } else if (qobject_cast<QLineEdit*>(control) != nullptr) {
      QCOMPARE(control->palette().color(QPalette::Active, QPalette::Base),
               app.color(QPalette::Active, QPalette::Base));
    } else if (qobject_cast<QLabel*>(control) != nullptr) {
      QCOMPARE(control->palette().color(QPalette::WindowText), app.color(QPalette::WindowText));
    }
  }

  void windowFontAndNoOverlaps() {
    const QString family = QFontInfo(form_->font()).family();
    QVERIFY2(QStringList({"MS Sans Serif", "Liberation Sans", "Arial"}).contains(family), qPrintable(family));
    QCOMPARE(form_->font().pixelSize(), 11);

    // No label runs under a field or any other control, or off the window.
    const auto labels = form_->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    const auto all = form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels) {
      QVERIFY2(form_->rect().contains(label->geometry()), qPrintable(label->objectName()));
      for (QWidget* control : all) {
        if (qobject_cast<QLabel*>(control) != nullptr) continue;
        QVERIFY2(!label->geometry().intersects(control->geometry()),
                 qPrintable(label->objectName() + " runs under " + control->objectName()));
      }
    }
  }

  // Labels lie beneath every other control; of two overlapping controls the
  // later one in tab order lies on top: each class button over its box's square.
  void stackingOrder() {
    const auto children = form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // findChildren lists the children bottom to top.
    for (qsizetype i = 0; i < 46; ++i) QVERIFY(qobject_cast<QLabel*>(children[i]) != nullptr);
    for (int n = 3; n <= 9; ++n) {
      QPushButton* classButton = button(n);
      QCheckBox* classBox = box(n - 1);
      QCOMPARE(form_->childAt(classButton->geometry().center()), classButton);
      QCOMPARE(form_->childAt(classBox->geometry().topLeft() + QPoint(60, 8)), classBox);
    }
  }

  void tabOrder_data() {
    QTest::addColumn<bool>("thrustMode");
    QTest::addColumn<QStringList>("expected");
    // The tab order as designed; hidden fields and the group boxes take no focus.
    const QStringList electric{
        "Edit1",     "Edit2",     "Edit3",     "Edit4",     "Edit5",     "Button1",   "Edit6",
        "Edit7",     "CheckBox1", "Button2",   "Edit8",     "Edit9",     "Edit10",    "Edit11",
        "Edit12",    "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7",
        "CheckBox8", "Button3",   "Button4",   "Button5",   "Button6",   "Button7",   "Button8",
        "Button9",   "Button10",  "Button11",  "Edit14",    "Edit15",    "Edit16",    "Edit17",
        "Edit18",    "Edit19",    "Edit20"};
    QStringList thrust = electric;
    thrust.removeAll("Edit1");
    thrust.removeAll("Edit2");
    thrust.removeAll("Edit3");
    thrust.insert(thrust.indexOf("Edit12") + 1, "Edit13");
    QTest::newRow("electric mode") << false << electric;
    QTest::newRow("thrust mode") << true << thrust;
  }
  void tabOrder() {
    QFETCH(bool, thrustMode);
    QFETCH(QStringList, expected);
    if (thrustMode) press(11);
    QWidget* first = widget(expected.front());
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), first);
    QStringList visited{first->objectName()};
    for (qsizetype i = 1; i <= expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    // Once round the window and back to the start.
    QCOMPARE(visited, expected + QStringList{expected.front()});
  }

  // Enter in a field and Escape anywhere press no button (Enter on a focused
  // button presses that button: tested with the other desktop habits).
  void enterAndEscapeDoNothing() {
    fill({"1=7", "2=20", "3=1700"});
    for (QWidget* focus : std::initializer_list<QWidget*>{edit(3), button(2), button(1)}) {
      focus->setFocus();
      const bool field = focus == edit(3);
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        if (field || key == Qt::Key_Escape) QTest::keyClick(focus, key);
      }
    }
    QVERIFY(form_->isVisible());
    expectTexts({"1=7", "2=20", "3=1700", "4=", "5=", "6=", "7="});
    QVERIFY(errors_.messages.isEmpty());
  }

  // -------------------------------------------------------- climb classes

  void classButtons_data() {
    QTest::addColumn<int>("classButton");
    QTest::addColumn<int>("classBox");
    QTest::newRow("Button3 spitze") << 3 << 2;
    QTest::newRow("Button4 enorm") << 4 << 3;
    QTest::newRow("Button5 stark") << 5 << 4;
    QTest::newRow("Button6 sehr gut") << 6 << 5;
    QTest::newRow("Button7 gut") << 7 << 6;
    QTest::newRow("Button8 mittel") << 8 << 7;
    QTest::newRow("Button9 schwach") << 9 << 8;
  }
  void classButtons() {
    QFETCH(int, classButton);
    QFETCH(int, classBox);
    // From a muddle of ticks made on the captions back to one red class.
    clickAt(form_.get(), box(2)->geometry().topLeft() + QPoint(60, 8));
    clickAt(form_.get(), box(8)->geometry().topLeft() + QPoint(60, 8));
    press(classButton);
    expectSelected(classBox);
    press(classButton);
    expectSelected(classBox);
  }

  // A click on a class box's square lands on the class button lying over it;
  // a click on its caption ticks or unticks the box alone.
  void squareAndCaptionClicks() {
    clickAt(form_.get(), QPoint(16 + 8, 80 + 8));  // the square of "spitze"
    expectSelected(2);
    clickAt(form_.get(), QPoint(16 + 60, 176 + 8));  // the caption of "schwach"
    QVERIFY(box(2)->isChecked());
    QVERIFY(box(8)->isChecked());
    QCOMPARE(box(8)->palette().color(QPalette::WindowText), kBlack);
    QCOMPARE(box(2)->palette().color(QPalette::WindowText), kRed);
    for (int n : {3, 4, 5, 6, 7}) QVERIFY(!box(n)->isChecked());
    clickAt(form_.get(), QPoint(16 + 60, 176 + 8));
    QVERIFY(!box(8)->isChecked());
    QVERIFY(box(2)->isChecked());
  }

  void captionTicksCountInCalculation_data() {
    QTest::addColumn<QList<int>>("captionClicks");
    QTest::addColumn<QString>("weight");
    // After start-up "sehr gut" is ticked; the last ticked class counts.
    QTest::newRow("schwach ticked beside sehr gut: factor 20") << QList<int>{8} << "3192";
    QTest::newRow("spitze ticked beside sehr gut: sehr gut counts") << QList<int>{2} << "1117.2";
    QTest::newRow("sehr gut unticked, none left: factor 0") << QList<int>{5} << "0";
  }
  void captionTicksCountInCalculation() {
    QFETCH(QList<int>, captionClicks);
    QFETCH(QString, weight);
    for (int n : captionClicks) clickAt(form_.get(), box(n)->geometry().topLeft() + QPoint(60, 8));
    fill({"1=7", "2=20", "3=1700"});
    rechnen();
    expectTexts({"4=7.98", "5=159.6", "6=" + weight});
  }

  // ---------------------------------------------------- worked examples

  void workedExamples_data() {
    QTest::addColumn<int>("classButton");  // 0: the start-up class "sehr gut"
    QTest::addColumn<bool>("gearbox");
    QTest::addColumn<QStringList>("typed");  // "field=text"
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("7 cells 20 A 1700 mAh sehr gut")
        << 0 << false << QStringList{"1=7", "2=20", "3=1700"}
        << QStringList{"4=7.98", "5=159.6", "7=5.1", "6=1117.2", "20=0"};
    QTest::newRow("the same with gearbox") << 0 << true << QStringList{"1=7", "2=20", "3=1700"}
                                           << QStringList{"4=7.98", "5=159.6", "7=5.1", "6=1675.8"};
    QTest::newRow("8 cells 10 A 2000 mAh gut (10 A in the 1.18 V band)")
        << 7 << false << QStringList{"1=8", "2=10", "3=2000"}
        << QStringList{"4=9.44", "5=94.4", "7=12", "6=944"};
    QTest::newRow("6 cells 16 A 1000 mAh spitze (16 A in the 1.16 V band)")
        << 3 << false << QStringList{"1=6", "2=16", "3=1000"}
        << QStringList{"4=6.96", "5=111.36", "7=3.75", "6=334.08"};
    QTest::newRow("10 cells 30 A 3000 mAh mittel")
        << 8 << false << QStringList{"1=10", "2=30", "3=3000"}
        << QStringList{"4=10.4", "5=312", "7=6", "6=4680"};
    QTest::newRow("12 cells 25 A schwach gearbox, capacity empty")
        << 9 << true << QStringList{"1=12", "2=25", "7=alt"}
        << QStringList{"4=13.44", "5=336", "6=10080", "7=alt", "3="};
    QTest::newRow("4 cells 2 A: bounds shown, typed numbers used")
        << 0 << false << QStringList{"1=4", "2=2"}
        << QStringList{"1=6", "2=3", "4=4.72", "5=9.44", "6=66.08"};
    QTest::newRow("0 cells: field emptied, results kept, flight time written")
        << 0 << false << QStringList{"1=0", "2=20", "3=1700", "4=11", "5=22", "6=33"}
        << QStringList{"1=", "4=11", "5=22", "6=33", "7=5.1"};
    QTest::newRow("empty current: nothing electric written")
        << 0 << false << QStringList{"1=7", "3=1700", "4=11", "5=22", "6=33", "7=44"}
        << QStringList{"2=", "4=11", "5=22", "6=33", "7=44"};
    QTest::newRow("span 1500 chord 200 weight 1200")
        << 0 << false << QStringList{"8=1500", "9=200", "10=1200"} << QStringList{"11=30", "12=40"};
    QTest::newRow("EWD 200/25/20 and 120/15/15")
        << 0 << false << QStringList{"14=200", "15=25", "16=20", "17=120", "18=15", "19=15"}
        << QStringList{"20=1.43225"};
    QTest::newRow("EWD 180/30/20 and 100/12/10")
        << 0 << false << QStringList{"14=180", "15=30", "16=20", "17=100", "18=12", "19=10"}
        << QStringList{"20=2.03697777777778"};
    QTest::newRow("EWD -28.645 is not shown")
        << 0 << false << QStringList{"14=100", "15=0", "16=50", "17=100", "18=0", "19=0", "20=5"}
        << QStringList{"20=5"};
    QTest::newRow("EWD inputs incomplete: own number shown again")
        << 0 << false << QStringList{"14=200", "15=25", "16=20", "18=15", "19=15", "20=3.50"}
        << QStringList{"20=3.5"};
    QTest::newRow("all empty: only EWD shows 0")
        << 0 << false << QStringList{}
        << QStringList{"1=", "2=", "3=", "4=", "5=", "6=", "7=", "8=", "9=", "10=", "11=", "12=", "20=0"};
    QTest::newRow("span and chord 1E-200: area underflows to 0")
        << 0 << false << QStringList{"8=1E-200", "9=1E-200", "10=1200", "12=alt"}
        << QStringList{"11=0", "12=alt"};
  }
  void workedExamples() {
    QFETCH(int, classButton);
    QFETCH(bool, gearbox);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    if (classButton != 0) press(classButton);
    if (gearbox) clickAt(form_.get(), box(1)->geometry().center());
    QCOMPARE(box(1)->isChecked(), gearbox);
    fill(typed);
    rechnen();
    expectTexts(shown);
    QVERIFY(errors_.messages.isEmpty());
  }

  // A result whose inputs are gone keeps its text.
  void resultKeptWhenInputRemoved() {
    fill({"8=1500", "9=200"});
    rechnen();
    expectTexts({"11=30"});
    type(8, QString());
    rechnen();
    expectTexts({"8=", "11=30"});
  }

  // ---------------------------------------------------------------- modes

  void thrustModeShowsThrustField() {
    fill({"1=7", "2=20", "3=1700"});
    press(11);
    QVERIFY(edit(13)->isVisible());
    QVERIFY(edit(13)->isEnabled());
    for (int n : {1, 2, 3}) {
      QVERIFY(edit(n)->isHidden());
      QVERIFY(!edit(n)->isEnabled());
    }
    expectTexts({"1=7", "2=20", "3=1700"});
    // The captions stay in both modes.
    QVERIFY(widget(QStringLiteral("Label1"))->isVisible());
    QVERIFY(widget(QStringLiteral("Label27"))->isVisible());
  }

  // Switched to thrust mode with no thrust typed, the hidden electric values
  // still count.
  void hiddenValuesStillUsed() {
    fill({"1=7", "2=20", "3=1700"});
    press(11);
    rechnen();
    expectTexts({"4=7.98", "5=159.6", "7=5.1", "6=1117.2"});
  }

  void thrustReplacesElectric() {
    fill({"1=7", "2=20", "3=1700"});
    rechnen();
    press(11);
    press(7);  // gut
    type(13, QStringLiteral("800"));
    rechnen();
    expectTexts({"6=2400", "1=", "2=", "3=", "4=", "5=", "7=", "13=800"});
  }

  void thrustWithoutClass() {
    press(11);
    clickAt(form_.get(), box(5)->geometry().topLeft() + QPoint(60, 8));  // untick "sehr gut"
    type(13, QStringLiteral("800"));
    rechnen();
    expectTexts({"6=0", "13=800"});
  }

  void electricModeDropsThrust() {
    press(11);
    type(13, QStringLiteral("800"));
    press(10);
    QCOMPARE(edit(13)->text(), QString());
    QVERIFY(edit(13)->isHidden());
    QVERIFY(!edit(13)->isEnabled());
    for (int n : {1, 2, 3}) {
      QVERIFY(edit(n)->isVisible());
      QVERIFY(edit(n)->isEnabled());
    }
  }

  // "löschen" in thrust mode empties all 20 fields, the hidden ones too, and
  // leaves mode, class and gearbox alone.
  void clearInThrustMode() {
    for (int n = 1; n <= 20; ++n) {
      if (n != 13) type(n, QString::number(n));
    }
    press(4);  // enorm
    clickAt(form_.get(), box(1)->geometry().center());
    press(11);
    type(13, QStringLiteral("800"));
    press(2);
    QCOMPARE(allTexts(), QStringList(20, QString()));
    QVERIFY(edit(13)->isVisible());
    QVERIFY(edit(1)->isHidden());
    expectSelected(3);
    QVERIFY(box(1)->isChecked());
  }

  // --------------------------------------------------------------- errors

  void conversionErrorChangesNothing_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    for (int n : {1, 2, 3, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20}) {
      QTest::addRow("abc in Edit%d", n) << n << QStringLiteral("abc");
    }
    QTest::newRow("blanks kept in the message") << 10 << QStringLiteral("  12 kg ");
    QTest::newRow("a tab is no blank") << 8 << QStringLiteral("\t5");
  }
  void conversionErrorChangesNothing() {
    QFETCH(int, field);
    QFETCH(QString, text);
    fill({"1=4", "2=60", "3=0", "4=alt", "6=alt", "8=0", "11=alt"});
    if (field == 13) press(11);
    for (int n : {8, 9, 10, 13, 14, 15, 16, 17, 18, 19}) {
      if (edit(n)->isVisible() && edit(n)->text().isEmpty()) type(n, QStringLiteral("1"));
    }
    type(field, text);
    const QStringList before = allTexts();
    rechnen();
    QCOMPARE(errors_.messages, QStringList{"'" + text + "' ist kein gültiger Gleitkommawert"});
    // cppcheck-suppress knownConditionTrueFalse ; the click ran the window's handler
    QCOMPARE(allTexts(), before);
    // The program carries on: corrected, the next run goes through.
    type(field, QStringLiteral("1"));
    rechnen();
    QCOMPARE(errors_.messages.size(), 1);
  }

  void overflowWhileReadingChangesNothing() {
    fill({"1=0", "10=1E400"});
    const QStringList before = allTexts();
    rechnen();
    QCOMPARE(errors_.messages, QStringList{"Gleitkommaüberlauf"});
    // cppcheck-suppress knownConditionTrueFalse ; the click ran the window's handler
    QCOMPARE(allTexts(), before);
  }

  // An area beyond the double range overflows after the input corrections:
  // those stay, and no result is written.
  void overflowWhileComputingKeepsCorrections() {
    fill({"1=0", "2=60", "8=1E300", "9=1E300", "11=alt"});
    rechnen();
    QCOMPARE(errors_.messages, QStringList{"Gleitkommaüberlauf"});
    expectTexts({"1=", "2=50", "11=alt", "20="});
  }

  // The application's own box: stop icon, one OK button, the title from the
  // program's file name, the message with its full stop, shown as typed, and
  // the window blocked until OK.
  void errorBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("conversion message") << QStringLiteral("abc");
    QTest::newRow("markup appears literally") << QStringLiteral("<b>fett</b>");
  }
  void errorBox() {
    QFETCH(QString, typed);
    ErrorBox errorBox;
    TForm1 window(errorBox);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto field = [&](int n) { return window.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(n)); };
    auto* spitze = window.findChild<QPushButton*>(QStringLiteral("Button3"));
    auto* loeschen = window.findChild<QPushButton*>(QStringLiteral("Button2"));
    QTest::mouseClick(spitze, Qt::LeftButton);
    type(field(1), QStringLiteral("7"));
    type(field(2), typed);
    QStringList before;
    for (int n = 1; n <= 20; ++n) before << field(n)->text();

    // While the box is open, a click on "löschen" must not reach the window.
    const SeenBox seen = whileBoxOpen(
        [&] { QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton); },
        &window, loeschen->geometry().center());

    QVERIFY(seen.seen);
    const QString message = "'" + typed + "' ist kein gültiger Gleitkommawert.";
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.labelFormat, Qt::PlainText);
    QCOMPARE(seen.labelText, message);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(seen.title, applicationTitle(QCoreApplication::applicationFilePath()));
    QCOMPARE(seen.title, QStringLiteral("window_tests"));

    QStringList after;
    for (int n = 1; n <= 20; ++n) after << field(n)->text();
    QCOMPARE(after, before);
    // Back in the window: still the class the user picked.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->isChecked());
    QVERIFY(!window.findChild<QCheckBox*>(QStringLiteral("CheckBox5"))->isChecked());
  }

  // Whatever the text, the box stays within the screen: a pasted text is
  // quoted cut to one line, and any other long message is kept to the
  // screen's width.
  void errorBoxStaysOnScreen_data() {
    QTest::addColumn<bool>("pasted");      // into the span, else sent to the box itself
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // as the box shows it
    QTest::newRow("10,000 digits pasted")
        << true << QString(10000, u'7')
        << QStringLiteral("'7777777777777777777777777777777\u2026' ist kein gültiger Gleitkommawert.");
    // Beyond a few lines, any message is cut too.
    QTest::newRow("10,000 characters in one message") << false << QString(10000, u'7') << QString(999, u'7') + u'\u2026';
    QTest::newRow("10,000 characters in words") << false << QStringLiteral("sieben ").repeated(1428)
                                                << QStringLiteral("sieben ").repeated(142) + QStringLiteral("siebe\u2026");
  }
  void errorBoxStaysOnScreen() {
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ErrorBox onScreen;
    TForm1 window(onScreen);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    std::function<void()> action;
    if (!pasted) {
      action = [&] { onScreen.showError(text.toStdString()); };
    } else {
      auto* span = window.findChild<QLineEdit*>(QStringLiteral("Edit8"));
      QTest::mouseClick(span, Qt::LeftButton);
      QApplication::clipboard()->setText(text);
      QTest::keyClick(span, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(span->text(), text);
      action = [&] { QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton); };
    }
    const SeenBox seen = whileBoxOpen(action);
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, message);
    QVERIFY2(seen.frame.width() <= seen.screen.width(),
             qPrintable(QStringLiteral("%1 px wide on a screen of %2").arg(seen.frame.width()).arg(seen.screen.width())));
    QVERIFY2(seen.screen.contains(seen.frame), qPrintable(QStringLiteral("box at %1,%2").arg(seen.frame.x()).arg(seen.frame.y())));
  }

  void applicationTitleFromFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/bin/skarnel" << "skarnel";
    QTest::newRow("upper case with extension") << "C:/Programme/SKARNEL.EXE" << "Skarnel";
    QTest::newRow("everything from the first dot") << "/opt/Skarnel.v2.bin" << "Skarnel";
    QTest::newRow("dots in the folder do not count") << "/home/a.b/RECHNER" << "Rechner";
    QTest::newRow("letters beyond ASCII") << QStringLiteral("/x/ÜBERSCHLAG") << QStringLiteral("Überschlag");
    QTest::newRow("no folder") << "skarnel" << "skarnel";
  }
  void applicationTitleFromFileName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(path), title);
  }

  // ------------------------------------------------------------ separator

  void separatorFollowsLocale() {
    const QChar expected = expectedSeparator();
    if (expected.isNull()) QSKIP("SKARNEL_EXPECT_SEPARATOR not set: ctest sets it with the locale");
    QCOMPARE(QChar(char16_t(form_->formatSettings().decimalSeparator)), expected);
  }

  // Numbers as the locale writes them, read back through the wing area:
  // span x 10000 mm chord / 10000 = span.
  void numbersInTheLocale_data() {
    QTest::addColumn<QString>("span");  // "." stands for the locale's separator
    QTest::addColumn<QString>("area");  // empty: the text does not convert
    QTest::newRow("decimal") << "8.26" << "8.26";
    QTest::newRow("blank on each side") << " 12 " << "12";
    QTest::newRow("plus sign") << "+5" << "5";
    QTest::newRow("leading separator") << ".5" << "0.5";
    QTest::newRow("exponent") << "1e3" << "1000";
    QTest::newRow("blank inside fails") << "1 000" << "";
  }
  void numbersInTheLocale() {
    QFETCH(QString, span);
    QFETCH(QString, area);
    fill({"8=" + span, "9=10000"});
    rechnen();
    if (area.isEmpty()) {
      QCOMPARE(errors_.messages.size(), 1);
    } else {
      QCOMPARE(errors_.messages, QStringList());
      expectTexts({"11=" + area});
    }
  }

  // The separator of another locale does not convert.
  void foreignSeparatorFails() {
    const QString foreign = separator() == u',' ? QStringLiteral("8.26") : QStringLiteral("8,26");
    type(8, foreign);
    type(9, QStringLiteral("10000"));
    rechnen();
    QCOMPARE(errors_.messages, QStringList{"'" + foreign + "' ist kein gültiger Gleitkommawert"});
  }

  // The raised "2" of "dm²" and "gr/dm²" stands right after its unit as
  // drawn, in every language and unit system: the gap between the unit's
  // drawn end and the "2" is the designed German metric one, and there the
  // "2" lies where the design puts it.
  void superscriptsFollowTheirUnits() {
    for (const Language language : {Language::German, Language::English}) {
      for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::Imperial}) {
        TForm1 window(errors_, language, units);
        window.show();
        for (const auto& [unitName, raisedName, designedGap, designedLeft] :
             {std::tuple{"Label20", "Label21", 624 - 608, 624}, std::tuple{"Label25", "Label26", 632 - 608, 632}}) {
          const auto* unit = window.findChild<QLabel*>(QLatin1String(unitName));
          const auto* raised = window.findChild<QLabel*>(QLatin1String(raisedName));
          QVERIFY(unit != nullptr && raised != nullptr);
          const QFontMetrics metrics(unit->font());
          const int designedEnd = metrics.horizontalAdvance(unitName == QLatin1String("Label20") ? QStringLiteral("dm")
                                                                                                  : QStringLiteral("gr/dm"));
          const QString where = QStringLiteral("%1 \"%2\", %3 %4")
                                    .arg(QLatin1String(raisedName), unit->text(),
                                         language == Language::English ? QStringLiteral("English") : QStringLiteral("German"),
                                         units == UnitSystem::Imperial ? QStringLiteral("imperial") : QStringLiteral("metric"));
          QVERIFY2(raised->x() - (unit->x() + metrics.horizontalAdvance(unit->text())) == designedGap - designedEnd,
                   qPrintable(where));
          if (language == Language::German && units == UnitSystem::Metric) QCOMPARE(raised->x(), designedLeft);
        }
      }
    }
  }

  // A change of the regional settings applies from the next conversion on.
  void separatorReadAgainOnLocaleChange() {
    SettableLocaleForm window(errors_);
    window.locale = QLocale(QLocale::German, QLocale::Germany);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(uint(window.formatSettings().decimalSeparator), uint(','));
    window.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(uint(window.formatSettings().decimalSeparator), uint('.'));
  }

  // The separator changes from "." to "," while the window is open, after a
  // run: the figures in the fields, typed ones and results alike, take the
  // new separator, and the next "rechnen", which reads the EWD result back,
  // goes through.
  void separatorChangeWhileOpenRewritesTheFigures() {
    auto* window = new SettableLocaleForm(errors_);
    form_.reset(window);
    QEvent change(QEvent::LocaleChange);
    window->locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    QCoreApplication::sendEvent(qApp, &change);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The worked example, and a wing set a degree steeper than the stabiliser.
    for (const auto& [n, typed] : {std::pair{1, "7"}, {2, "20"}, {3, "1700"}, {8, "1500"}, {9, "200.5"},
                                   {10, "1200"}, {14, "100"}, {15, "0"}, {16, "1"}, {17, "100"}, {18, "0"},
                                   {19, "0"}}) {
      type(n, QString::fromLatin1(typed));
    }
    rechnen();
    QCOMPARE(errors_.messages, QStringList());
    QCOMPARE(edit(6)->text(), QStringLiteral("1117.2"));
    QCOMPARE(edit(20)->text(), QStringLiteral("-0.5729"));

    window->locale = QLocale(QLocale::German, QLocale::Germany);
    QCoreApplication::sendEvent(qApp, &change);
    const QStringList rewritten{"7", "20", "1700", "7,98", "159,6", "1117,2", "5,1", "1500", "200,5", "1200",
                                "30,075", "39,9002493765586", "", "100", "0", "1", "100", "0", "0", "-0,5729"};
    QCOMPARE(allTexts(), rewritten);

    // The next run reads every field, the EWD result included, without a word.
    type(2, QStringLiteral("25"));
    rechnen();
    QCOMPARE(errors_.messages, QStringList());
    expectTexts({"4=7,84", "5=196", "6=1372", "7=4,08", "11=30,075", "20=-0,5729"});
    QCOMPARE(window->formatSettings().decimalSeparator, U',');
  }

  void separatorFromDecimalPoint_data() {
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<uint>("separator");
    QTest::newRow("comma") << "," << uint(',');
    QTest::newRow("full stop") << "." << uint('.');
    QTest::newRow("arabic decimal separator") << QStringLiteral("\u066B") << uint(0x066B);
    QTest::newRow("one character beyond 16 bits") << QString::fromUcs4(U"\U0001D7CE", 1) << uint(0x1D7CE);
    QTest::newRow("none") << "" << uint('.');
    QTest::newRow("two characters") << ",," << uint('.');
  }
  void separatorFromDecimalPoint() {
    QFETCH(QString, decimalPoint);
    QFETCH(uint, separator);
    QCOMPARE(uint(decimalSeparatorFrom(decimalPoint)), separator);
  }
};

}  // namespace skarnel

