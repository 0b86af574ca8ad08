// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results as a modeller reads them, from the fields' rendered pixels, at the
// screen's resolution the test runs with: every result field shows its text
// from the first character, also after the focus has passed through it; a
// figure too wide for its field is drawn rounded to the digits that fit,
// its sign and exponent kept. What the field holds stays whole.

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

  // Each result with its roundings, most digits first, worked out with
  // Python's decimal module (quantize, ROUND_HALF_UP: halves away from zero),
  // down to the digits before the separator and never below one significant
  // digit.
  void resultInEveryField_data() {
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("roundings");
    QTest::newRow("model weight of the worked example") << "1117,2" << QStringList{"1117"};
    QTest::newRow("five-digit model weight") << "10080" << QStringList{};
    QTest::newRow("negative EWD")
        << "-0,537222222222222"
        << QStringList{"-0,53722222222222", "-0,5372222222222", "-0,537222222222", "-0,53722222222", "-0,5372222222",
                       "-0,537222222", "-0,53722222", "-0,5372222", "-0,537222", "-0,53722", "-0,5372", "-0,537",
                       "-0,54", "-0,5"};
    QTest::newRow("EWD zero up to rounding")
        << "2,26137468126164E-16"
        << QStringList{"2,2613746812616E-16", "2,261374681262E-16", "2,26137468126E-16", "2,2613746813E-16",
                       "2,261374681E-16", "2,26137468E-16", "2,2613747E-16", "2,261375E-16", "2,26137E-16",
                       "2,2614E-16", "2,261E-16", "2,26E-16", "2,3E-16", "2E-16"};
    QTest::newRow("wing loading with 15 digits")
        << "44,3486073674753"
        << QStringList{"44,348607367475", "44,34860736748", "44,3486073675", "44,348607367", "44,34860737",
                       "44,3486074", "44,348607", "44,34861", "44,3486", "44,349", "44,35", "44,3", "44"};
    QTest::newRow("model weight in ounces")
        << "39,4080702900712"
        << QStringList{"39,408070290071", "39,40807029007", "39,4080702901", "39,40807029", "39,4080703", "39,40807",
                       "39,4081", "39,408", "39,41", "39,4", "39"};
    QTest::newRow("wing loading in g/dm²")
        << "38,622848200313"
        << QStringList{"38,62284820031", "38,6228482003", "38,6228482", "38,622848", "38,62285", "38,6228", "38,623",
                       "38,62", "38,6", "39"};
  }
  void resultInEveryField() {
    QFETCH(QString, result);
    QFETCH(QStringList, roundings);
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

      // Where a text's ink ends, drawn in a field wide enough for it.
      const auto inkEnd = [&](const QString& text) {
        const QImage wide = plain(field, text, 400);
        const std::vector<Run> wideRuns =
            runs(columns(wide, background, QRect(inside.left(), inside.top(), wide.width() - device(6), inside.height())));
        return wideRuns.back().last;
      };
      const int textRight = shown.width() - device(2);
      const QString where = QStringLiteral("%1 at %2x: %3").arg(name).arg(scale).arg(result);
      if (inkEnd(result) < textRight) {
        // It fits: drawn whole, from its first character, as a plain field draws it.
        QVERIFY2(shown == plain(field, result), qPrintable(where + QStringLiteral(": not drawn as it is")));
        continue;
      }
      // Too wide: drawn exactly as a plain field draws one of its roundings,
      // so no ellipsis and no cut character; that rounding fits, and the
      // field keeps as many digits as room allows: a rounding with one digit
      // more than the one shown would not have fitted with a pixel to spare.
      const auto found = std::find_if(roundings.begin(), roundings.end(),
                                      [&](const QString& r) { return shown == plain(field, r); });
      QVERIFY2(found != roundings.end(), qPrintable(where + QStringLiteral(": shows no rounding of the figure")));
      QVERIFY2(inkEnd(*found) < textRight, qPrintable(where + QStringLiteral(": the rounding drawn is clipped")));
      if (found != roundings.begin()) {
        QVERIFY2(inkEnd(*(found - 1)) >= textRight - device(2),
                 qPrintable(where + QStringLiteral(": fewer digits than fit: ") + *found));
      }
      if (qEnvironmentVariableIsSet("SKARNEL_PRINT_FIELDS")) qInfo("%s shows %s", qPrintable(where), qPrintable(*found));
    }
  }
};

}  // namespace skarnel
