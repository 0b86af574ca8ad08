// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The guide's pictures of the window, drawn while building: the real window,
// in the language of the guide that shows them, driven as a user drives it
// (the View menu by keyboard, figures typed key by key, buttons pressed and
// a caption clicked), then grabbed. A picture pasted into the guide by hand
// would keep showing an old window; this one changes with the window.
//   skarnel_guide_pictures --lang de|en --out DIR
// writes DIR/window-<lang>.png (the worked example computed) and
// DIR/class-ticked-<lang>.png (the weakest class ticked by hand through its
// caption beside the selected one). Run it on the offscreen platform under
// a locale of the language, whose decimal separator the window then uses;
// the choices it makes are kept in a file of a temporary folder.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QList>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "main_window.h"
#include "texts.h"

namespace skarnel {
namespace {

// Any message the window shows means the picture would show a failed run.
// Kept, not thrown: the message comes from inside Qt's event handling.
class KeptErrors final : public ErrorDisplay {
 public:
  void showError(std::string_view message) override { first_ = first_.empty() ? std::string(message) : first_; }
  void check() const {
    if (!first_.empty()) throw std::runtime_error("the window reported: " + first_);
  }

 private:
  std::string first_;
};

Qt::Key keyOf(texts::Id id, Language language) {
  return Qt::Key(QChar(QLatin1Char(texts::mnemonic(texts::text(id, language)))).toUpper().unicode());
}

// F10 opens the View menu, the item's letter chooses it.
void chooseFromView(MainWindow& window, texts::Id item, Language shownIn) {
  QTest::keyClick(&window, Qt::Key_F10);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) throw std::runtime_error("F10 opened no menu");
  QTest::keyClick(menu, keyOf(item, shownIn));
}

void type(QLineEdit* field, const QString& text) {
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

void press(QPushButton* button) {
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
}

// The window's picture with at most 256 colours: a window is mostly a few
// flat colours and the shades of its smoothed text. The palette takes the
// colours by how often they occur, but none that is within a few steps of
// one it already has, so that the many nearly equal greys of the text leave
// room for a colour only a few pixels show (the red of the selected class);
// every other pixel moves to the nearest palette colour. That keeps the
// pictures that every package and the web site carry at a third of their
// full size.
QImage fewColours(const QImage& full) {
  const QImage rgb = full.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, qsizetype> counts;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) ++counts[line[x]];
  }
  QList<std::pair<qsizetype, QRgb>> byCount;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) byCount.append({it.value(), it.key()});
  std::ranges::sort(byCount, std::greater<>());
  constexpr int kSteps = 3;
  const auto near = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= kSteps && std::abs(qGreen(a) - qGreen(b)) <= kSteps &&
           std::abs(qBlue(a) - qBlue(b)) <= kSteps;
  };
  QList<QRgb> palette;
  for (const auto& entry : byCount) {
    const QRgb colour = entry.second;
    if (palette.size() == 256) break;
    if (std::ranges::none_of(palette, [&](QRgb p) { return near(p, colour); })) palette.append(colour);
  }
  return rgb.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

void save(QWidget& window, const QString& path) {
  QApplication::processEvents();
  if (!fewColours(window.grab().toImage()).save(path, "PNG", 0)) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
}

void draw(Language language, const QString& folder) {
  QTemporaryDir choices;
  if (!choices.isValid()) throw std::runtime_error("no temporary folder for the window's choices");
  QSettings settings(choices.filePath(QStringLiteral("Skarnel.ini")), QSettings::IniFormat);
  KeptErrors errors;
  MainWindow window(errors, settings, QString(), QStringLiteral("1.0"));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("the window never showed");
  window.activateWindow();
  // Offscreen the window may never count as active; the keys go to it all the same.
  static_cast<void>(QTest::qWaitForWindowActive(&window));

  TForm1& form = window.form();
  chooseFromView(window, language == Language::English ? texts::Id::MenuEnglish : texts::Id::MenuGerman,
                 form.controller().language());
  chooseFromView(window, texts::Id::MenuMetric, language);
  if (form.controller().language() != language || form.controller().units() != UnitSystem::Metric) {
    throw std::runtime_error("the View menu did not choose the language and metric units");
  }

  const QString tag = QString::fromLatin1(texts::languageTag(language).data());
  // The guide's first example: 7 cells, 20 A, 1700 mAh with the class
  // selected at start.
  type(form.control(Edit::Edit1), QStringLiteral("7"));
  type(form.control(Edit::Edit2), QStringLiteral("20"));
  type(form.control(Edit::Edit3), QStringLiteral("1700"));
  press(form.control(Button::Button1));
  errors.check();
  if (form.control(Edit::Edit6)->text().isEmpty()) throw std::runtime_error("the example computed nothing");
  save(window, QDir(folder).filePath(QStringLiteral("window-") + tag + QStringLiteral(".png")));

  // Cleared, then the weakest class ticked by a click on its caption, right
  // of the selecting button that covers the box.
  press(form.control(Button::Button2));
  QCheckBox* weakest = form.control(CheckBox::CheckBox8);
  QTest::mouseClick(weakest, Qt::LeftButton, {}, QPoint(weakest->width() * 2 / 3, weakest->height() / 2));
  errors.check();
  if (!weakest->isChecked()) throw std::runtime_error("the click on the caption ticked nothing");
  save(window, QDir(folder).filePath(QStringLiteral("class-ticked-") + tag + QStringLiteral(".png")));
}

}  // namespace
}  // namespace skarnel

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QStringList args = QApplication::arguments();
  const qsizetype lang = args.indexOf(QStringLiteral("--lang"));
  const qsizetype out = args.indexOf(QStringLiteral("--out"));
  if (lang < 0 || out < 0 || lang + 1 >= args.size() || out + 1 >= args.size() ||
      (args[lang + 1] != QStringLiteral("de") && args[lang + 1] != QStringLiteral("en"))) {
    std::fputs("usage: skarnel_guide_pictures --lang de|en --out DIR\n", stderr);
    return 2;
  }
  try {
    QDir().mkpath(args[out + 1]);
    skarnel::draw(args[lang + 1] == QStringLiteral("en") ? skarnel::Language::English : skarnel::Language::German,
                  args[out + 1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skarnel_guide_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
