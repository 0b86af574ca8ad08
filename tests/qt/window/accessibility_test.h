// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1 as a screen reader meets it: through Qt's accessibility interface,
// the one the desktop's accessibility bridge reads, control by control. What
// it must say comes from the window's captions and units, read together the
// way a sighted modeller reads a row.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QToolTip>
#include <initializer_list>
#include <memory>

#include "form1.h"
#include "window_controls.h"

namespace skarnel {

class AccessibilityTest : public QObject, protected WindowControls {
  Q_OBJECT

  RecordingDisplay errors_;

  // What the screen reader reaches for a control.
  static QAccessibleInterface* reader(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
  static QString said(QWidget* w, QAccessible::Text what) { return reader(w)->text(what); }

  // The tooltip a user sees when resting the mouse on w.
  static QString tooltipShown(QWidget* w) {
    const QPoint inside = w->rect().center();
    QHelpEvent help(QEvent::ToolTip, inside, w->mapToGlobal(inside));
    QApplication::sendEvent(w, &help);
    QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
  }

  // Presses a button the way a screen reader does: through its press action.
  static void pressAccessibly(QWidget* w) {
    QAccessibleActionInterface* actions = reader(w)->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
  }

 private slots:
  // As with a screen reader running: Qt then makes each control's accessible
  // view as soon as the control announces itself, while the window is built.
  static void initTestCase() { QAccessible::setActive(true); }

  void init() {
    form_ = std::make_unique<TForm1>(errors_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() { form_.reset(); }

  // The window is read as a frame named like its title bar. Its group boxes
  // are separators, drawn on the window but read without a placeholder name
  // and never as a control the user could act on. First of all tests, so
  // that it meets the program's first window, built while nothing had yet
  // asked for a view of a window.
  void windowAndSeparators() {
    QAccessibleInterface* window = reader(form_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Skarnel"));
    for (int n = 1; n <= 5; ++n) {
      QWidget* separator = widget(QStringLiteral("GroupBox%1").arg(n));
      QVERIFY(separator != nullptr);
      QVERIFY(separator->isVisible());
      QAccessibleInterface* read = reader(separator);
      QCOMPARE(read->role(), QAccessible::Separator);
      QCOMPARE(read->text(QAccessible::Name), QString());
      QVERIFY(read->actionInterface() == nullptr || read->actionInterface()->actionNames().isEmpty());
      QVERIFY(window->indexOfChild(read) >= 0);
    }
  }

  // Each field is read as its caption and unit; an EWD field as its row, its
  // column and its unit; a result field starts with "Ergebnis:". The fields
  // of the height rows carry the measuring advice, the EWD result what EWD
  // stands for.
  void editFields_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString advice = QStringLiteral(
        "Modell auf ebene Platte stellen und nahe am Rumpf die Abstände von der Platte zu den Flügeln messen.");
    const auto row = [](int field, const QString& name, const QString& description = {}) {
      QTest::addRow("Edit%d", field) << field << name << description;
    };
    row(1, QStringLiteral("Anzahl Zellen (6 - 12)"));
    row(2, QStringLiteral("Standstrom (3 - 50), A"));
    row(3, QStringLiteral("Akkukapazität, mAh"));
    row(13, QStringLiteral("Standschub, gr"));
    row(8, QStringLiteral("Spannweite, mm"));
    row(9, QStringLiteral("Tragflächentiefe, mm"));
    row(10, QStringLiteral("Modellgewicht, gr"));
    row(14, QStringLiteral("Flächentiefe, Tragfläche, mm"));
    row(15, QStringLiteral("Höhe Nasenleiste, Tragfläche, mm"), advice);
    row(16, QStringLiteral("Höhe Endleiste, Tragfläche, mm"), advice);
    row(17, QStringLiteral("Flächentiefe, Höhenleitwerk, mm"));
    row(18, QStringLiteral("Höhe Nasenleiste, Höhenleitwerk, mm"), advice);
    row(19, QStringLiteral("Höhe Endleiste, Höhenleitwerk, mm"), advice);
    row(4, QStringLiteral("Ergebnis: Spannung unter Last, Volt"));
    row(5, QStringLiteral("Ergebnis: Eingangsleistung, Watt"));
    row(6, QStringLiteral("Ergebnis: Modellgewicht bis, gr"));
    row(7, QStringLiteral("Ergebnis: Flugdauer ca., Min."));
    row(11, QStringLiteral("Ergebnis: Tragflächeninhalt, dm²"));
    row(12, QStringLiteral("Ergebnis: Tragflächenbelastung, gr/dm²"));
    row(20, QStringLiteral("Ergebnis: EWD, Grad"), QStringLiteral("( EWD = EinstellWinkelDifferenz )"));
  }
  void editFields() {
    QFETCH(int, field);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QAccessibleInterface* reads = reader(edit(field));
    QVERIFY(reads != nullptr);
    QCOMPARE(reads->role(), QAccessible::EditableText);
    QCOMPARE(reads->text(QAccessible::Name), name);
    QCOMPARE(reads->text(QAccessible::Description), description);
    // The number in the field is its value, read after the name.
    edit(field)->setText(QStringLiteral("42"));
    QCOMPARE(reads->text(QAccessible::Value), QStringLiteral("42"));
    QCOMPARE(reads->text(QAccessible::Name), name);
  }

  // The buttons without a caption say what they do, in their name and in
  // their tooltip, and do what they say when a screen reader presses them.
  void buttonsWithoutCaption_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("selectsBox");  // 0: a mode button
    QTest::addColumn<bool>("thrustMode");
    const auto row = [](int number, const QString& says, int selectsBox, bool thrustMode = false) {
      QTest::addRow("Button%d", number) << number << says << selectsBox << thrustMode;
    };
    row(3, QStringLiteral("Steigklasse „spitze“ (−22 m/s) wählen"), 2);
    row(4, QStringLiteral("Steigklasse „enorm“ (−16 m/s) wählen"), 3);
    row(5, QStringLiteral("Steigklasse „stark“ (−13 m/s) wählen"), 4);
    row(6, QStringLiteral("Steigklasse „sehr gut“ (−9 m/s) wählen"), 5);
    row(7, QStringLiteral("Steigklasse „gut“ (−6 m/s) wählen"), 6);
    row(8, QStringLiteral("Steigklasse „mittel“ (−4 m/s) wählen"), 7);
    row(9, QStringLiteral("Steigklasse „schwach“ (−3 m/s) wählen"), 8);
    row(11, QStringLiteral("Standschub eingeben"), 0, true);
    row(10, QStringLiteral("Elektroantrieb: Zellen, Strom und Kapazität eingeben"), 0, false);
  }
  void buttonsWithoutCaption() {
    QFETCH(int, number);
    QFETCH(QString, says);
    QFETCH(int, selectsBox);
    QFETCH(bool, thrustMode);
    QPushButton* pressed = button(number);
    QCOMPARE(reader(pressed)->role(), QAccessible::Button);
    QCOMPARE(said(pressed, QAccessible::Name), says);
    QCOMPARE(tooltipShown(pressed), says);
    // The window still shows no caption on it.
    QCOMPARE(pressed->text(), QString());

    if (selectsBox == 0) {
      // Start from the other mode, so that the press shows.
      if (!thrustMode) QTest::mouseClick(button(11), Qt::LeftButton);
      QCOMPARE(edit(13)->isVisible(), !thrustMode);
      pressAccessibly(pressed);
      QTRY_COMPARE(edit(13)->isVisible(), thrustMode);
      QCOMPARE(edit(1)->isVisible(), !thrustMode);
      return;
    }
    // Start from a class other than the one named, so that the press shows.
    QTest::mouseClick(button(selectsBox == 2 ? 9 : 3), Qt::LeftButton);
    pressAccessibly(pressed);
    QTRY_VERIFY(box(selectsBox)->isChecked());
    for (int n = 2; n <= 8; ++n) {
      QCOMPARE(reader(box(n))->state().checked, n == selectsBox);
    }
  }

  // Check boxes, the two buttons with a caption, and labels are read by the
  // caption they show, without the runs of blanks that set a caption out on
  // the window: the parts they separate are read one after the other, and a
  // sink rate as one signed number.
  void captionsAreNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    const auto row = [](const char* control, QAccessible::Role role, const QString& name) {
      QTest::newRow(control) << QString::fromLatin1(control) << int(role) << name;
    };
    row("CheckBox1", QAccessible::CheckBox, QStringLiteral("Getriebe J/N"));
    row("CheckBox2", QAccessible::CheckBox, QStringLiteral("spitze, −22 m/s"));
    row("CheckBox3", QAccessible::CheckBox, QStringLiteral("enorm, −16 m/s"));
    row("CheckBox4", QAccessible::CheckBox, QStringLiteral("stark, −13 m/s"));
    row("CheckBox5", QAccessible::CheckBox, QStringLiteral("sehr gut, −9 m/s"));
    row("CheckBox6", QAccessible::CheckBox, QStringLiteral("gut, −6 m/s"));
    row("CheckBox7", QAccessible::CheckBox, QStringLiteral("mittel, −4 m/s"));
    row("CheckBox8", QAccessible::CheckBox, QStringLiteral("schwach, −3 m/s"));
    row("Button1", QAccessible::Button, QStringLiteral("rechnen"));
    row("Button2", QAccessible::Button, QStringLiteral("löschen"));
    row("Label31", QAccessible::StaticText, QStringLiteral("Eingabe:"));
    row("Label32", QAccessible::StaticText, QStringLiteral("Ergebnis:"));
    row("Label1", QAccessible::StaticText, QStringLiteral("Anzahl Zellen (6 - 12)"));
    row("Label13", QAccessible::StaticText, QStringLiteral("mAh"));
    row("Label21", QAccessible::StaticText, QStringLiteral("2"));
    row("Label42", QAccessible::StaticText, QStringLiteral("EWD="));
    row("Label46", QAccessible::StaticText, QStringLiteral("( EWD = EinstellWinkelDifferenz )"));
    row("Label5", QAccessible::StaticText, QStringLiteral("Modellgewicht bis"));
    row("Label10", QAccessible::StaticText,
        QStringLiteral("Leistung / Flugdauer, Flächeninhalt / Flächenbelastung, EWD-Berechnung"));
    row("Label35", QAccessible::StaticText, QStringLiteral("Tragfläche, Höhenleitwerk"));
  }
  void captionsAreNames() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QAccessibleInterface* shown = reader(widget(control));
    QCOMPARE(int(shown->role()), role);
    QCOMPARE(shown->text(QAccessible::Name), name);
  }

  // Every label, not only those above, is read as what it shows: exactly its
  // caption where that is one plain run of words, and otherwise the same
  // words in the same order, without a run of blanks or a blank at either
  // end. The window keeps showing every caption as designed.
  void everyLabelReadsAsShown() {
    const auto labels = form_->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 46);
    const QRegularExpression plain(QStringLiteral("^\\S+( \\S+)*$"));
    for (QLabel* label : labels) {
      const QString name = said(label, QAccessible::Name);
      const QString where = label->objectName() + QStringLiteral(": '") + name + u'\'';
      QCOMPARE(reader(label)->role(), QAccessible::StaticText);
      QVERIFY2(plain.match(name).hasMatch(), qPrintable(where));
      if (plain.match(label->text()).hasMatch()) {
        QCOMPARE(name, label->text());
      } else {
        QCOMPARE(QString(name).remove(u','), label->text().simplified());
      }
    }
    QCOMPARE(widget<QLabel>(QStringLiteral("Label35"))->text(), QStringLiteral("Tragfläche        Höhenleitwerk"));
  }

  // Each field is labelled by the caption and the unit beside it, and each of
  // those labels says which field it labels. A caption before both EWD
  // columns labels the field next to it, in the wing's column; the
  // stabiliser's field has its unit.
  void labelsOfFields_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("labels");
    const auto row = [](int field, std::initializer_list<int> labels) {
      QStringList names;
      for (int n : labels) names << QStringLiteral("Label%1").arg(n);
      QTest::addRow("Edit%d", field) << field << names;
    };
    row(1, {1});
    row(2, {2, 7});
    row(3, {12, 13});
    row(4, {3, 8});
    row(5, {4, 9});
    row(6, {5, 6});
    row(7, {11, 14});
    row(8, {15, 18});
    row(9, {16, 19});
    row(10, {22, 23});
    row(11, {17, 20, 21});
    row(12, {24, 25, 26});
    row(13, {27, 28});
    row(14, {29, 36});
    row(15, {33, 37});
    row(16, {34, 38});
    row(17, {39});
    row(18, {40});
    row(19, {41});
    row(20, {42, 43});
  }
  void labelsOfFields() {
    QFETCH(int, field);
    QFETCH(QStringList, labels);
    QAccessibleInterface* read = reader(edit(field));
    QStringList labelledBy;
    for (const auto& [other, relation] : read->relations(QAccessible::Label)) {
      QCOMPARE(relation, QAccessible::Label);
      labelledBy << other->object()->objectName();
    }
    labelledBy.sort();
    labels.sort();
    QCOMPARE(labelledBy, labels);
    for (const QString& name : std::as_const(labels)) {
      const auto labelFor = reader(widget(name))->relations(QAccessible::Labelled);
      QCOMPARE(labelFor.size(), 1);
      QCOMPARE(labelFor.front().first->object(), edit(field));
      QCOMPARE(labelFor.front().second, QAccessible::Labelled);
    }
  }

  // Going round the window with Tab, in either input mode, every stop has a
  // name of its own that says what it is (not an empty name, nor the
  // designer's name of the control), a role, and a place in the window's
  // accessible tree. Every shown field, every button and every check box is
  // such a stop.
  void everyTabStopSaysWhatItIs_data() {
    QTest::addColumn<bool>("thrustMode");
    QTest::newRow("electric mode") << false;
    QTest::newRow("thrust mode") << true;
  }
  void everyTabStopSaysWhatItIs() {
    QFETCH(bool, thrustMode);
    if (thrustMode) QTest::mouseClick(button(11), Qt::LeftButton);
    QWidget* const start = edit(8);
    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);

    QList<QWidget*> stops;
    QWidget* stop = start;
    do {
      stops << stop;
      QTest::keyClick(stop, Qt::Key_Tab);
      stop = QApplication::focusWidget();
      QVERIFY(stop != nullptr);
    } while (stop != start && stops.size() <= 100);
    QCOMPARE(stop, start);

    const QRegularExpression designerName(QStringLiteral("^(Edit|Button|CheckBox|Label|GroupBox)\\d+$"));
    QAccessibleInterface* window = reader(form_.get());
    QSet<QString> names;
    for (QWidget* w : std::as_const(stops)) {
      QAccessibleInterface* control = reader(w);
      QVERIFY2(control != nullptr, qPrintable(w->objectName()));
      const QString name = control->text(QAccessible::Name);
      const QString where = w->objectName() + QStringLiteral(": '") + name + u'\'';
      QVERIFY2(!name.trimmed().isEmpty(), qPrintable(where));
      QVERIFY2(!designerName.match(name.trimmed()).hasMatch(), qPrintable(where));
      QVERIFY2(!names.contains(name), qPrintable(where + QStringLiteral(" is not the only one")));
      names.insert(name);
      const QAccessible::Role role = control->role();
      QVERIFY2(role == QAccessible::EditableText || role == QAccessible::Button || role == QAccessible::CheckBox,
               qPrintable(where));
      QVERIFY2(window->indexOfChild(control) >= 0, qPrintable(where));
    }

    for (int n = 1; n <= 20; ++n) {
      const bool shown = thrustMode ? n > 3 : n != 13;
      QVERIFY2(stops.contains(edit(n)) == shown, qPrintable(QStringLiteral("Edit%1").arg(n)));
    }
    for (int n = 1; n <= 11; ++n) QVERIFY2(stops.contains(button(n)), qPrintable(QStringLiteral("Button%1").arg(n)));
    for (int n = 1; n <= 8; ++n) QVERIFY2(stops.contains(box(n)), qPrintable(QStringLiteral("CheckBox%1").arg(n)));
  }
};

}  // namespace skarnel
