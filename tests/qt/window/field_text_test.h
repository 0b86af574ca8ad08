// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results as a modeller reads them, from the fields' rendered pixels, at the
// screen's resolution the test runs with: every result field shows its text
// from the first character, also after the focus has passed through it; a
// text too wide for its field shows where it is cut, and a figure in
// exponent form keeps its exponent in sight. What the field holds stays
// whole.

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "form1.h"
#include "window_controls.h"

namespace skarnel {

class FieldTextTest : public QObject, protected WindowControls {
  Q_OBJECT

  RecordingDisplay errors_;

  // A pixel of text: clearly apart from the field's background.
  static bool ink(const QImage& image, int x, int y, QRgb background) {
    const QRgb p = image.pixel(x, y);
    return std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
               std::abs(qBlue(p) - qBlue(background)) > 90;
  }

  // The columns of an image that hold ink between top and bottom (device
  // pixels), and for each its highest and lowest inked row.
  struct Column {
    int top = -1;
    int bottom = -1;
    [[nodiscard]] bool inked() const { return top >= 0; }
  };
  static std::vector<Column> columns(const QImage& image, QRgb background, QRect area) {
    std::vector<Column> out(static_cast<std::size_t>(image.width()));
    for (int x = area.left(); x <= area.right(); ++x) {
      for (int y = area.top(); y <= area.bottom(); ++y) {
        if (!ink(image, x, y, background)) continue;
        Column& c = out[static_cast<std::size_t>(x)];
        if (c.top < 0) c.top = y;
        c.bottom = y;
      }
    }
    return out;
  }

  // Runs of inked columns, left to right: [first, last] and their height.
  struct Run {
    int first;
    int last;
    int height;
  };
  static std::vector<Run> runs(const std::vector<Column>& cols) {
    std::vector<Run> out;
    for (int x = 0; x < static_cast<int>(cols.size()); ++x) {
      const Column& c = cols[static_cast<std::size_t>(x)];
      if (!c.inked()) continue;
      if (!out.empty() && out.back().last == x - 1) {
        Run& r = out.back();
        r.last = x;
        r.height = std::max(r.height, c.bottom - c.top + 1);
      } else {
        out.push_back({x, x, c.bottom - c.top + 1});
      }
    }
    return out;
  }

  // A plain line edit of the field's size, looks and font, holding text.
  [[nodiscard]] QImage plain(const QLineEdit* field, const QString& text, int width = 0) const {
    QLineEdit reference(form_.get());
    reference.setGeometry(field->x(), field->y() + 60, width == 0 ? field->width() : width, field->height());
    reference.setPalette(field->palette());
    reference.setFont(field->font());
    reference.setText(text);
    reference.setCursorPosition(0);
    reference.show();
    return reference.grab().toImage();
  }

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>(errors_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() {
    form_.reset();
    QCOMPARE(errors_.messages, QStringList());
  }

  void resultInEveryField_data() {
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("exponent");
    QTest::newRow("model weight of the worked example") << "1117,2" << false;
    QTest::newRow("five-digit model weight") << "10080" << false;
    QTest::newRow("negative EWD") << "-0,5729" << false;
    QTest::newRow("EWD zero up to rounding") << "2,26137468126164E-16" << true;
    QTest::newRow("wing loading with 15 digits") << "44,3486073674753" << false;
  }
  void resultInEveryField() {
    QFETCH(QString, result);
    QFETCH(bool, exponent);
    for (Edit e : {Edit::Edit4, Edit::Edit5, Edit::Edit6, Edit::Edit7, Edit::Edit11, Edit::Edit12, Edit::Edit20}) {
      QLineEdit* field = form_->control(e);
      const QString name = field->objectName();
      form_->setText(e, result.toStdString());
      // The focus passes through: a click at the field's end, then Tab.
      QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 5, field->height() / 2));
      QTest::keyClick(field, Qt::Key_End);
      QTest::keyClick(field, Qt::Key_Tab);
      QVERIFY2(!field->hasFocus(), qPrintable(name));

      // Held whole, for copying, screen readers and the next run.
      QCOMPARE(field->text(), result);
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
      QVERIFY(accessible != nullptr);
      QCOMPARE(accessible->text(QAccessible::Value), result);

      const QImage shown = field->grab().toImage();
      const qreal scale = shown.devicePixelRatio();
      if (qEnvironmentVariableIsSet("SKARNEL_SAVE_FIELDS")) {
        shown.save(QStringLiteral("%1/%2-%3-%4.png").arg(qEnvironmentVariable("SKARNEL_SAVE_FIELDS"), name, QString::number(scale), result));
      }
      const auto device = [scale](int logical) { return qRound(logical * scale); };
      const QRgb background = shown.pixel(device(field->width() / 2), device(3));
      // The text's band: inside the frame and the field's margins.
      const QRect inside(device(3), device(3), shown.width() - device(6), shown.height() - device(6));
      const std::vector<Run> seen = runs(columns(shown, background, inside));
      QVERIFY2(!seen.empty(), qPrintable(name));

      // From the first character: the field begins as a field holding the
      // first character alone, pixel for pixel up to that character's end;
      // where the figures are set narrower to keep an exponent in sight, at
      // least its ink starts where that character's does.
      const QImage first = plain(field, result.left(1));
      const int firstEnd = device(2 + field->fontMetrics().horizontalAdvance(result.left(1)));
      if (!exponent) {
        QVERIFY2(shown.copy(0, 0, firstEnd, shown.height()) == first.copy(0, 0, firstEnd, first.height()),
                 qPrintable(name + QStringLiteral(": does not begin with its first character")));
      } else {
        const std::vector<Run> firstRuns = runs(columns(first, background, inside));
        QVERIFY(!firstRuns.empty());
        QVERIFY2(std::abs(seen.front().first - firstRuns.front().first) <= 1,
                 qPrintable(name + QStringLiteral(": does not begin with its first character")));
      }

      // Whether the whole text fits: its ink in a wide field against what
      // this one shows, inside its frame of 2 px.
      const QImage wide = plain(field, result, 400);
      const std::vector<Run> wideRuns = runs(columns(wide, background, QRect(inside.left(), inside.top(), wide.width() - device(6), inside.height())));
      const int textRight = shown.width() - device(2);
      const bool fits = wideRuns.back().last < textRight;
      const QString where = QStringLiteral("%1 at %2x: %3").arg(name).arg(scale).arg(result);
      if (fits) {
        QCOMPARE(seen.back().last, wideRuns.back().last);
        continue;
      }
      // No character is cut in half at the field's edge...
      QVERIFY2(seen.back().last < textRight - 1, qPrintable(where + QStringLiteral(": clipped at the edge")));
      // ...the cut is an ellipsis: three dots in a row, on one line...
      const int lineHeight =
          std::max_element(seen.begin(), seen.end(), [](const Run& a, const Run& b) { return a.height < b.height; })
              ->height;
      int dotsAt = -1;
      for (std::size_t i = 0; i + 2 < seen.size(); ++i) {
        const bool dots = std::all_of(seen.begin() + static_cast<long>(i), seen.begin() + static_cast<long>(i) + 3,
                                      [&](const Run& r) { return r.height <= lineHeight / 3 && r.last - r.first < device(3); });
        if (dots) {
          dotsAt = static_cast<int>(i);
          break;
        }
      }
      QVERIFY2(dotsAt >= 1, qPrintable(where + QStringLiteral(": no ellipsis after a first character")));
      // ...and an exponent follows it, as wide as the exponent nearly is.
      const auto after = static_cast<std::size_t>(dotsAt) + 3;
      if (exponent) {
        const QString tail = result.mid(result.indexOf(u'E'));
        const std::vector<Run> tailRuns = runs(columns(plain(field, tail), background, inside));
        const int tailWidth = tailRuns.back().last - tailRuns.front().first;
        QVERIFY2(after < seen.size() && seen.back().last - seen[after].first >= tailWidth * 8 / 10,
                 qPrintable(where + QStringLiteral(": no exponent after the ellipsis")));
      } else {
        QVERIFY2(after == seen.size(), qPrintable(where + QStringLiteral(": text after the ellipsis")));
      }
    }
  }
};

}  // namespace skarnel
