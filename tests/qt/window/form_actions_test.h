// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class buttons, the mode buttons, "löschen" and the error door, on a form
// that records every operation: the order of the operations is part of what
// each button does.

#include <QTest>
#include <stdexcept>
#include <string>
#include <vector>

#include "dispatch.h"
#include "errors.h"
#include "form.h"
#include "form_actions.h"

namespace skarnel {

// Logs each call as one readable line: "tick 5", "red 5", "hide 13", ...
class RecordingForm final : public FormModel {
 public:
  QStringList log;

  [[nodiscard]] std::string text(Edit /*e*/) const override { return {}; }
  void setText(Edit e, std::string_view text) override {
    log << QStringLiteral("text %1 '%2'").arg(number(e)).arg(QString::fromUtf8(text.data(), qsizetype(text.size())));
  }
  void setEnabled(Edit e, bool on) override { log << QStringLiteral("%1 %2").arg(on ? "enable" : "disable").arg(number(e)); }
  void setVisible(Edit e, bool on) override { log << QStringLiteral("%1 %2").arg(on ? "show" : "hide").arg(number(e)); }
  [[nodiscard]] bool checked(CheckBox /*b*/) const override { return false; }
  void setChecked(CheckBox b, bool on) override { log << QStringLiteral("%1 %2").arg(on ? "tick" : "untick").arg(number(b)); }
  void setCaptionColour(CheckBox b, Colour c) override {
    const char* name = c == Colour::Red ? "red" : c == Colour::Black ? "black" : "windowtext";
    log << QStringLiteral("%1 %2").arg(name).arg(number(b));
  }
  void click(Button b) override { log << QStringLiteral("click %1").arg(index(b) + 1); }

 private:
  static int number(Edit e) { return index(e) + 1; }
  static int number(CheckBox b) { return index(b) + 1; }
};

class RecordingDisplay final : public ErrorDisplay {
 public:
  std::vector<std::string> messages;
  void showError(std::string_view message) override { messages.emplace_back(message); }
};

class BrokenDisplay final : public ErrorDisplay {
 public:
  void showError(std::string_view /*message*/) override { throw std::bad_alloc(); }
};

inline QStringList split(const char* lines) { return QString::fromUtf8(lines).split(u',', Qt::SkipEmptyParts); }


class FormActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void classSelection_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QStringList>("expected");
    // Boxes 2..8 in order: untick the others, tick and colour the target as
    // its turn comes; then the six others turn black, again in order.
    QTest::newRow("Button3 -> CheckBox2 spitze")
        << 2 << split("tick 2,red 2,untick 3,untick 4,untick 5,untick 6,untick 7,untick 8,"
                      "black 3,black 4,black 5,black 6,black 7,black 8");
    QTest::newRow("Button6 -> CheckBox5 sehr gut")
        << 5 << split("untick 2,untick 3,untick 4,tick 5,red 5,untick 6,untick 7,untick 8,"
                      "black 2,black 3,black 4,black 6,black 7,black 8");
    QTest::newRow("Button9 -> CheckBox8 schwach")
        << 8 << split("untick 2,untick 3,untick 4,untick 5,untick 6,untick 7,tick 8,red 8,"
                      "black 2,black 3,black 4,black 5,black 6,black 7");
  }
  void classSelection() {
    QFETCH(int, box);
    QFETCH(QStringList, expected);
    RecordingForm form;
    selectClimbClass(form, checkBoxAt(box - 1));
    QCOMPARE(form.log, expected);
  }

  void modesAndClearing() {
    RecordingForm electric;
    electricMode(electric);
    QCOMPARE(electric.log, split("text 13 '',disable 13,hide 13,enable 1,show 1,enable 2,show 2,enable 3,show 3"));

    // The hidden fields keep their texts: thrust mode writes none.
    RecordingForm thrust;
    thrustMode(thrust);
    QCOMPARE(thrust.log, split("enable 13,show 13,disable 1,hide 1,disable 2,hide 2,disable 3,hide 3"));

    RecordingForm cleared;
    clearFields(cleared);
    QStringList all;
    for (int n = 1; n <= 20; ++n) all << QStringLiteral("text %1 ''").arg(n);
    QCOMPARE(cleared.log, all);
  }

  void errorDoor_data() {
    QTest::addColumn<int>("thrown");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion error") << 0 << QStringLiteral("'abc' ist kein gültiger Gleitkommawert");
    QTest::newRow("overflow") << 1 << QStringLiteral("Gleitkommaüberlauf");
    QTest::newRow("other std::exception") << 2 << QStringLiteral("kaputt");
    QTest::newRow("not an exception class") << 3 << QStringLiteral("Unbekannter Fehler");
  }
  void errorDoor() {
    QFETCH(int, thrown);
    QFETCH(QString, shown);
    RecordingDisplay display;
    bool after = false;
    dispatch(display, [&] {
      switch (thrown) {
        case 0: throw ConvertError("abc");
        case 1: throw OverflowError();
        case 2: throw std::runtime_error("kaputt");
        default: throw 42;
      }
      after = true;
    });
    QVERIFY(!after);
    QCOMPARE(display.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(display.messages.front()), shown);
  }

  void errorDoorQuietWithoutError() {
    RecordingDisplay display;
    bool ran = false;
    dispatch(display, [&] { ran = true; });
    QVERIFY(ran);
    QVERIFY(display.messages.empty());
  }

  // Even a display that fails cannot let the error through into Qt.
  void errorDoorSurvivesFailingDisplay() {
    BrokenDisplay display;
    dispatch(display, [] { throw OverflowError(); });
  }
};

}  // namespace skarnel

