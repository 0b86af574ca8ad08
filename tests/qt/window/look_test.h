// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a modeller sees of the window, read from its rendered pixels: results
// shown from their first digit, and every text readable against what lies
// behind it, on light and on dark desktops, also when the desktop's colours
// change while the window is open.

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <memory>

#include "colours.h"
#include "form1.h"
#include "window_controls.h"

namespace skarnel {

// Palettes as desktops hand them to programs. Colours in QPalette::ColorRole
// order: WindowText, Button, Light, Midlight, Dark, Mid, Text, BrightText,
// ButtonText, Base, Window, Shadow, Highlight, HighlightedText, Link,
// LinkVisited, AlternateBase, NoRole, ToolTipBase, ToolTipText.
inline QPalette paletteFrom(const QStringList& colours) {
  QPalette palette;
  for (int role = 0; role < colours.size(); ++role) {
    palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(colours[role]));
  }
  return palette;
}

// Plasma's Breeze Dark.
inline QPalette breezeDark() {
  return paletteFrom({"#eff0f1", "#31363b", "#474d54", "#3a4045", "#1a1e21", "#25292c", "#eff0f1",
                      "#ffffff", "#eff0f1", "#232629", "#31363b", "#0f1113", "#3daee9", "#eff0f1",
                      "#2980b9", "#7f8c8d", "#31363b", "#000000", "#31363b", "#eff0f1"});
}

// qt6ct's colour scheme "darker": the class boxes' button colour is lighter
// than the window.
inline QPalette qt6ctDarker() {
  return paletteFrom({"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                      "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
                      "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff"});
}

// The dark palette many programs give the Fusion style; its tooltip colours
// stay light, which must not leave results as white on pale yellow.
inline QPalette fusionDark() {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(53, 53, 53));
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Base, QColor(25, 25, 25));
  palette.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
  palette.setColor(QPalette::ToolTipBase, Qt::white);
  palette.setColor(QPalette::ToolTipText, Qt::white);
  palette.setColor(QPalette::Text, Qt::white);
  palette.setColor(QPalette::Button, QColor(53, 53, 53));
  palette.setColor(QPalette::ButtonText, Qt::white);
  palette.setColor(QPalette::BrightText, Qt::red);
  palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
  palette.setColor(QPalette::HighlightedText, Qt::black);
  return palette;
}

// A dark palette whose texts are dimmer than white, as some themes have them:
// less room for the result fields' tint before their text gets hard to read.
inline QPalette dimmed(QPalette palette, const QColor& text) {
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, text);
  }
  return palette;
}

// The colour that covers most of an area: what lies behind its text.
inline QRgb backgroundOf(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  }
  QRgb most = 0;
  int best = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > best) std::tie(most, best) = std::pair{it.key(), it.value()};
  }
  return most;
}

// The contrast of an area's text with its background: that of the pixel
// that stands out most, the full colour in the strokes of the letters.
inline double textContrast(const QImage& image, const QRect& area) {
  const QColor background = QColor::fromRgb(backgroundOf(image, area));
  double strongest = 1.0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      strongest = std::max(strongest, colours::contrastRatio(QColor::fromRgb(image.pixel(x, y)), background));
    }
  }
  return strongest;
}

// The colour of an area's text: its pixel that stands out most from the
// background, where the letters' strokes are drawn in full.
inline QColor textColour(const QImage& image, const QRect& area) {
  const QColor background = QColor::fromRgb(backgroundOf(image, area));
  QColor strongest = background;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (colours::contrastRatio(pixel, background) > colours::contrastRatio(strongest, background)) {
        strongest = pixel;
      }
    }
  }
  return strongest;
}

// Text drawn in a colour: its strongest pixel has that colour's hue, and at
// most the blend of its letters' edges with the background.
inline bool drawnIn(const QImage& image, const QRect& area, QColor colour) {
  const QColor seen = textColour(image, area);
  const QColor background = QColor::fromRgb(backgroundOf(image, area));
  if (colour.hue() != seen.hue()) return false;
  const auto along = [&](auto channel) { return std::abs(channel(seen) - channel(colour)); };
  const auto span = [&](auto channel) { return std::abs(channel(background) - channel(colour)); };
  const auto r = [](const QColor& c) { return c.red(); };
  const auto g = [](const QColor& c) { return c.green(); };
  const auto b = [](const QColor& c) { return c.blue(); };
  // The strongest pixel lies within the first third from the colour towards the background.
  return 3 * along(r) <= span(r) + 3 && 3 * along(g) <= span(g) + 3 && 3 * along(b) <= span(b) + 3;
}

class LookTest : public QObject, protected WindowControls {
  Q_OBJECT

  // No run here shows an error box; one that is asked for fails the test.
  RecordingDisplay errors_;
  QPalette light_;


  // Typed as a user types, with the separator of the window's locale.
  void type(int n, QString text) const {
    text.replace(u'.', QChar(char16_t(form_->formatSettings().decimalSeparator)));
    QLineEdit* field = edit(n);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }
  void rechnen() const { QTest::mouseClick(widget<QPushButton>(QStringLiteral("Button1")), Qt::LeftButton); }

  // Where a control lies in a picture of the whole window.
  [[nodiscard]] QRect areaOf(const QString& name) const { return widget(name)->geometry(); }
  // A class box's caption, right of the class button that covers its square.
  [[nodiscard]] QRect captionOf(int box) const {
    return areaOf(QStringLiteral("CheckBox%1").arg(box)).adjusted(18, 0, 0, 0);
  }
  // A field's inside, within its frame.
  [[nodiscard]] QRect insideOf(int field) const { return areaOf(QStringLiteral("Edit%1").arg(field)).adjusted(3, 3, -3, -3); }

 private slots:
  void initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    light_ = QApplication::style()->standardPalette();
    QApplication::setPalette(light_);
  }

  void init() {
    form_ = std::make_unique<TForm1>(errors_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  void cleanup() {
    form_.reset();
    QApplication::setPalette(light_);
    QCOMPARE(errors_.messages, QStringList());
  }

  void contrastIsWcag() {
    QCOMPARE(colours::contrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(colours::contrastRatio(Qt::white, Qt::white), 1.0);
    // Grey #777777 on white: 4.48, the classic near miss of 4.5.
    QVERIFY(qAbs(colours::contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) - 4.48) < 0.01);
    QVERIFY(!colours::isDark(light_));
    QVERIFY(colours::isDark(breezeDark()));
  }

  // ------------------------------------------------------ first digits

  void resultsShownFromFirstDigit_data() {
    QTest::addColumn<QStringList>("typed");  // "field=text"
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("shown");
    const QStringList drive{"1=7", "2=22", "3=1500"};
    QTest::newRow("flight time") << drive << 7 << "4.09090909090909";
    QTest::newRow("model weight") << drive << 6 << "1207.36";
    QTest::newRow("EWD") << QStringList{"14=180", "15=30", "16=20", "17=100", "18=12", "19=10"} << 20
                         << "2.03697777777778";
  }

  void resultsShownFromFirstDigit() {
    QFETCH(QStringList, typed);
    QFETCH(int, field);
    QFETCH(QString, shown);
    for (const QString& entry : typed) type(entry.section(u'=', 0, 0).toInt(), entry.section(u'=', 1));
    rechnen();
    shown.replace(u'.', QChar(char16_t(form_->formatSettings().decimalSeparator)));
    QLineEdit* result = edit(field);
    QCOMPARE(result->text(), shown);

    // What the field shows begins as a field holding only the digits that
    // fit: the same pixels up to the last whole one of them.
    const QImage drawn = result->grab().toImage();
    QLineEdit head(form_.get());
    head.setGeometry(result->geometry());
    head.setPalette(result->palette());
    QString prefix = shown;
    const int room = result->contentsRect().width() - 8;
    while (result->fontMetrics().horizontalAdvance(prefix) > room) prefix.chop(1);
    QVERIFY2(prefix.size() >= 3, qPrintable(prefix));
    head.setText(prefix);
    head.show();
    const QImage expected = head.grab().toImage();
    prefix.chop(1);
    const int width = 3 + result->fontMetrics().horizontalAdvance(prefix);
    QCOMPARE(drawn.copy(0, 0, width, drawn.height()), expected.copy(0, 0, width, expected.height()));
    QCOMPARE(result->cursorPosition(), 0);
  }

  // Every field the run wrote starts at its first character; typing still
  // leaves the cursor after what was typed.
  void writtenFieldsStartAtFirstCharacter() {
    for (const char* entry : {"1=4", "2=60", "3=1500", "8=1500", "9=200", "10=1200"}) {
      type(QString(entry).section(u'=', 0, 0).toInt(), QString(entry).section(u'=', 1));
    }
    QCOMPARE(edit(10)->cursorPosition(), 4);
    rechnen();
    for (int n : {1, 2, 4, 5, 6, 7, 11, 12}) {
      QVERIFY2(!edit(n)->text().isEmpty(), qPrintable(QString::number(n)));
      QVERIFY2(edit(n)->cursorPosition() == 0, qPrintable(QString::number(n)));
    }
  }

  // ------------------------------------------------------ colours

  void coloursOnEveryPalette_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("dark");
    // How yellow the result fields' tint is at least, as the spread of its
    // channels (0 grey .. 255): white text reads on a quarter of the way from
    // the input fields' background to the designed yellow (about 60); dimmer
    // text asks for that tint darkened, by a twentieth at a time, which
    // narrows the spread in proportion (worked out by hand: Fusion dark with
    // #b0b0b0 needs 85 %, Breeze Dark 75 %, qt6ct "darker" 70 % under
    // #c0c0c0 and 60 % under #b0b0b0).
    QTest::addColumn<int>("yellow");
    QTest::newRow("Fusion light") << QApplication::style()->standardPalette() << false << 0;
    QTest::newRow("Fusion dark") << fusionDark() << true << 55;
    QTest::newRow("Breeze Dark") << breezeDark() << true << 55;
    QTest::newRow("qt6ct darker") << qt6ctDarker() << true << 55;
    QTest::newRow("Fusion dark, #b0b0b0 text") << dimmed(fusionDark(), QColor(0xb0, 0xb0, 0xb0)) << true << 48;
    QTest::newRow("Breeze Dark, #b0b0b0 text") << dimmed(breezeDark(), QColor(0xb0, 0xb0, 0xb0)) << true << 40;
    // Fields so light that no lighter tint keeps 5:1 under dim text.
    QTest::newRow("qt6ct darker, #c0c0c0 text") << dimmed(qt6ctDarker(), QColor(0xc0, 0xc0, 0xc0)) << true << 40;
    QTest::newRow("qt6ct darker, #b0b0b0 text") << dimmed(qt6ctDarker(), QColor(0xb0, 0xb0, 0xb0)) << true << 35;
  }

  // The desktop's colours change while the window is open, as when the user
  // switches themes; what the window then shows is measured.
  void coloursOnEveryPalette() {
    QFETCH(QPalette, palette);
    QFETCH(bool, dark);
    QFETCH(int, yellow);
    type(1, QStringLiteral("7"));
    type(2, QStringLiteral("20"));
    type(3, QStringLiteral("1700"));
    rechnen();
    // A second class ticked through its caption: black (or the text colour)
    // while ticked.
    QTest::mouseClick(widget(QStringLiteral("CheckBox8")), Qt::LeftButton, {}, QPoint(60, 8));
    QApplication::setPalette(palette);
    QApplication::processEvents();
    const QImage shot = form_->grab().toImage();
    const QColor window = palette.color(QPalette::Window);

    // The class boxes lie on the window's own background, not the buttons'.
    for (int box = 2; box <= 8; ++box) {
      QCOMPARE(QColor::fromRgb(backgroundOf(shot, captionOf(box))), window);
    }
    const QRect selected = captionOf(5);
    if (!dark) {
      // Exactly the designed colours.
      QVERIFY(drawnIn(shot, areaOf(QStringLiteral("Label31")), colours::kBlue));
      QVERIFY(drawnIn(shot, areaOf(QStringLiteral("Label32")), colours::kBlue));
      QVERIFY(drawnIn(shot, selected, colours::kRed));
      for (int box : {2, 3, 4, 6, 7, 8}) QVERIFY(drawnIn(shot, captionOf(box), colours::kBlack));
      QCOMPARE(QColor::fromRgb(backgroundOf(shot, insideOf(4))), palette.color(QPalette::ToolTipBase));
      return;
    }
    struct Text {
      const char* what;
      QRect area;
    };
    QList<Text> texts{{"Eingabe:", areaOf(QStringLiteral("Label31"))},
                      {"Ergebnis:", areaOf(QStringLiteral("Label32"))},
                      {"result 7.98", insideOf(4)},
                      {"result 159.6", insideOf(5)}};
    for (int box = 2; box <= 8; ++box) texts.push_back({box == 5 ? "red class" : "class caption", captionOf(box)});
    for (const Text& text : texts) {
      const double contrast = textContrast(shot, text.area);
      QVERIFY2(contrast >= colours::kMinimumContrast,
               qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(text.what)).arg(contrast)));
    }
    // Still blue headings and a red class, only lighter.
    const QColor heading = widget(QStringLiteral("Label31"))->palette().color(QPalette::WindowText);
    const QColor red = widget(QStringLiteral("CheckBox5"))->palette().color(QPalette::WindowText);
    QCOMPARE(heading.hue(), colours::kBlue.hue());
    QCOMPARE(red.hue(), colours::kRed.hue());
    QVERIFY(drawnIn(shot, areaOf(QStringLiteral("Label31")), heading));
    QVERIFY(drawnIn(shot, areaOf(QStringLiteral("Label32")), heading));
    QVERIFY(drawnIn(shot, selected, red));
    // Results stay set apart from the input fields.
    const QColor resultBase = QColor::fromRgb(backgroundOf(shot, insideOf(4)));
    const QColor inputBase = QColor::fromRgb(backgroundOf(shot, insideOf(1)));
    QCOMPARE(inputBase, palette.color(QPalette::Base));
    QVERIFY2(qAbs(resultBase.red() - inputBase.red()) + qAbs(resultBase.green() - inputBase.green()) +
                     qAbs(resultBase.blue() - inputBase.blue()) >= 40,
             qPrintable(resultBase.name() + QLatin1Char('/') + inputBase.name()));
    // Their tint is the designed yellow, darkened: a yellow hue, clearly
    // coloured, and the text on it at the contrast the shades aim for, not
    // merely the least that is allowed.
    const QColor resultText = edit(4)->palette().color(QPalette::Text);
    const QString tint = resultBase.name() + QStringLiteral(" under ") + resultText.name();
    QVERIFY2(colours::contrastRatio(resultText, resultBase) >= colours::kShadeContrast, qPrintable(tint));
    QVERIFY2(resultBase.hue() >= 45 && resultBase.hue() <= 60, qPrintable(tint));
    const int spread = std::max({resultBase.red(), resultBase.green(), resultBase.blue()}) -
                       std::min({resultBase.red(), resultBase.green(), resultBase.blue()});
    QVERIFY2(spread >= yellow, qPrintable(tint + QStringLiteral(": spread %1").arg(spread)));

    // And back to light: the designed colours again.
    QApplication::setPalette(light_);
    QApplication::processEvents();
    const QImage again = form_->grab().toImage();
    QVERIFY(drawnIn(again, areaOf(QStringLiteral("Label31")), colours::kBlue));
    QVERIFY(drawnIn(again, selected, colours::kRed));
  }
};

}  // namespace skarnel
