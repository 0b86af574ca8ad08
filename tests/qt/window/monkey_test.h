// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A monkey at Form1: tens of thousands of random user actions on the real
// window, offscreen. It clicks anywhere (buttons, class squares and captions,
// fields, labels, bare window), types, pastes and composes any text into any
// field it can reach, and presses Tab, Enter, Escape and Space wherever the
// focus is. After every action the window must show exactly what a modeller
// expects of it: nothing but the two messages of the calculation, a failed
// conversion that changes nothing, one red class after a class button, each
// mode with exactly its fields, "löschen" emptying all twenty. Every "rechnen"
// must also agree, field for field and message for message, with the same
// calculation run on a form in memory that holds what the window held.
//
// SKARNEL_MONKEY_SEED     the run to make (a number; default kDefaultSeed)
// SKARNEL_MONKEY_ACTIONS  how many actions (default kDefaultActions, a quarter
//                         of that in a build with AddressSanitizer)
// A failure, a crash included, names the seed and the action, with the
// actions before it, so that the same two variables replay it. The replay is
// exact on the same machine: where a click puts the cursor in a field
// depends on the fonts installed.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>

#include "form_run.h"
#include "errors.h"
#include "form1.h"
#include "memory_form.h"
#include "single_line_edit.h"
#include "text.h"
#include "window_controls.h"

namespace skarnel::monkey {

inline constexpr std::uint64_t kDefaultSeed = 20240607;
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif
// 50000 actions take some ten seconds on an idle core, twice that on a busy
// one; under AddressSanitizer a quarter of them take as long.
inline constexpr long kDefaultActions = kSanitized ? 12500 : 50000;

// The 14 fields "rechnen" reads, in the order it reads them.
inline constexpr std::array<Edit, 14> kReadFields{
    Edit::Edit1,  Edit::Edit2,  Edit::Edit3,  Edit::Edit8,  Edit::Edit9,  Edit::Edit10, Edit::Edit13,
    Edit::Edit14, Edit::Edit15, Edit::Edit16, Edit::Edit17, Edit::Edit18, Edit::Edit19, Edit::Edit20};

inline constexpr QColor kRed(255, 0, 0);
inline constexpr QColor kBlack(0, 0, 0);

// What the user sees of the window: every field and every box.
struct Field {
  QString text;
  bool enabled = false;
  bool visible = false;
  friend bool operator==(const Field&, const Field&) = default;
};
struct Box {
  bool checked = false;
  QColor colour;
  friend bool operator==(const Box&, const Box&) = default;
};
struct State {
  std::array<Field, kEditCount> fields;
  std::array<Box, kCheckBoxCount> boxes;
  friend bool operator==(const State&, const State&) = default;
  [[nodiscard]] Field& field(Edit e) { return fields[static_cast<std::size_t>(index(e))]; }
  [[nodiscard]] const Field& field(Edit e) const { return fields[static_cast<std::size_t>(index(e))]; }
  [[nodiscard]] Box& box(CheckBox b) { return boxes[static_cast<std::size_t>(index(b))]; }
  [[nodiscard]] const Box& box(CheckBox b) const { return boxes[static_cast<std::size_t>(index(b))]; }
};

// A text as the log shows it: control characters and invisible ones spelled
// out, long texts cut, so that a failure can be read and typed in again.
inline QString quoted(const QString& text) {
  QString shown;
  const qsizetype limit = 48;
  for (qsizetype i = 0; i < text.size() && i < limit; ++i) {
    const QChar c = text.at(i);
    if (c.isPrint() && c != u'\\') {
      shown += c;
    } else {
      shown += QStringLiteral("\\u%1").arg(static_cast<uint>(c.unicode()), 4, 16, QLatin1Char('0'));
    }
  }
  if (text.size() > limit) shown += QStringLiteral("...(%1 characters)").arg(text.size());
  return u'\'' + shown + u'\'';
}

inline QString colourName(const QColor& c) { return c.name(); }

// Where two states differ, one line each.
inline QStringList differences(const State& expected, const State& actual) {
  QStringList lines;
  for (int i = 0; i < kEditCount; ++i) {
    const Field& want = expected.fields[static_cast<std::size_t>(i)];
    const Field& got = actual.fields[static_cast<std::size_t>(i)];
    const QString name = QStringLiteral("Edit%1").arg(i + 1);
    if (want.text != got.text) lines << name + " shows " + quoted(got.text) + ", expected " + quoted(want.text);
    if (want.enabled != got.enabled) lines << name + (got.enabled ? " enabled" : " disabled");
    if (want.visible != got.visible) lines << name + (got.visible ? " visible" : " hidden");
  }
  for (int i = 0; i < kCheckBoxCount; ++i) {
    const Box& want = expected.boxes[static_cast<std::size_t>(i)];
    const Box& got = actual.boxes[static_cast<std::size_t>(i)];
    const QString name = QStringLiteral("CheckBox%1").arg(i + 1);
    if (want.checked != got.checked) lines << name + (got.checked ? " ticked" : " unticked");
    if (want.colour != got.colour) {
      lines << name + " caption " + colourName(got.colour) + ", expected " + colourName(want.colour);
    }
  }
  return lines;
}

// What an action is expected to do, judged before it happens from where it
// lands: nothing, a button's click, a box toggling its own tick, or a new
// text in one field.
struct Expectation {
  enum Kind : std::uint8_t { Nothing, Press, Toggle, Entry } kind = Nothing;
  int number = 0;  // the button, box or field
  QString text;    // Entry: the field's text afterwards
};

struct Stats {
  long actions = 0;
  long clicks = 0;
  long keys = 0;
  long entries = 0;
  long calculated = 0;
  long conversionFailures = 0;
  long overflows = 0;
  long classPresses = 0;
  long electric = 0;
  long thrust = 0;
  long cleared = 0;
  long toggles = 0;
};

// A crash gives no chance to report in the ordinary way. The seed, the
// action and the last actions are kept ready as plain bytes, and a handler of
// the fatal signals writes them out before Qt Test's own handler prints the
// stack: only write() and sigaction() run in it.
struct CrashNote {
  static constexpr std::size_t kLines = 12;
  static constexpr std::size_t kLineBytes = 200;
  std::uint64_t seed = 0;
  long action = 0;
  std::array<std::array<char, kLineBytes>, kLines> lines{};
  std::array<std::size_t, kLines> lengths{};
  std::size_t next = 0;

  void add(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    const auto length = std::min(static_cast<std::size_t>(bytes.size()), kLineBytes - 1);
    std::copy_n(bytes.constData(), length, lines[next].data());
    lines[next][length] = '\n';
    lengths[next] = length + 1;
    next = (next + 1) % kLines;
  }
};
inline CrashNote crashNote;

inline void writeOut(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

inline void writeNumber(std::uint64_t n) {
  std::array<char, 24> digits{};
  std::size_t at = digits.size();
  do {
    digits[--at] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  writeOut(std::string_view(digits.data() + at, digits.size() - at));
}

inline constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
inline std::array<struct sigaction, kFatalSignals.size()> previousHandlers{};

extern "C" inline void onFatalSignal(int signal) {
  writeOut("\nmonkey: crashed at action #");
  writeNumber(static_cast<std::uint64_t>(crashNote.action));
  writeOut("\nreplay with SKARNEL_MONKEY_SEED=");
  writeNumber(crashNote.seed);
  writeOut(" SKARNEL_MONKEY_ACTIONS=");
  writeNumber(static_cast<std::uint64_t>(crashNote.action));
  writeOut("\nthe last actions:\n");
  for (std::size_t i = 0; i < CrashNote::kLines; ++i) {
    const std::size_t line = (crashNote.next + i) % CrashNote::kLines;
    writeOut(std::string_view(crashNote.lines[line].data(), crashNote.lengths[line]));
  }
  // Qt Test's handler (or the default) takes over and ends the process.
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    if (kFatalSignals[i] == signal) ::sigaction(signal, &previousHandlers[i], nullptr);
  }
  ::raise(signal);
}

// Keeps the handler in place while a monkey runs.
class CrashReport {
 public:
  CrashReport() {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
      ::sigaction(kFatalSignals[i], &action, &previousHandlers[i]);
    }
  }
  ~CrashReport() {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
      ::sigaction(kFatalSignals[i], &previousHandlers[i], nullptr);
    }
  }
  CrashReport(const CrashReport&) = delete;
  CrashReport& operator=(const CrashReport&) = delete;
  CrashReport(CrashReport&&) = delete;
  CrashReport& operator=(CrashReport&&) = delete;
};

// One monkey at one window. Not copyable: the window's buttons report to it.
class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : seed_(seed), random_(seed) {}
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;
  ~Monkey() = default;
  Monkey(Monkey&&) = delete;
  Monkey& operator=(Monkey&&) = delete;

  // Opens the window; false if it never became active.
  [[nodiscard]] bool open() {
    window_ = std::make_unique<TForm1>(display_);
    for (int i = 0; i < kButtonCount; ++i) {
      QObject::connect(window_->control(buttonAt(i)), &QPushButton::clicked, window_.get(),
                       [this, i] { pressed_.push_back(i + 1); });
    }
    window_->show();
    return QTest::qWaitForWindowActive(window_.get());
  }

  // Runs actions until count are done or one breaks a rule. Returns what
  // broke, with the seed, the action and the log before it; empty if none.
  [[nodiscard]] QString run(long count) {
    const CrashReport crashReport;
    crashNote = {};
    crashNote.seed = seed_;
    while (stats_.actions < count) {
      const QString broken = act();
      if (!broken.isEmpty()) return report(broken);
    }
    return {};
  }

  [[nodiscard]] const Stats& stats() const { return stats_; }
  // The decimal separator the window reads and writes numbers with.
  [[nodiscard]] QString separator() const {
    const char32_t sep = window_->formatSettings().decimalSeparator;
    return QString::fromUcs4(&sep, 1);
  }
  [[nodiscard]] const std::deque<QString>& log() const { return log_; }
  [[nodiscard]] State state() const {
    State s;
    for (int i = 0; i < kEditCount; ++i) {
      const QLineEdit* edit = window_->control(editAt(i));
      s.fields[static_cast<std::size_t>(i)] = {edit->text(), edit->isEnabled(), edit->isVisible()};
    }
    for (int i = 0; i < kCheckBoxCount; ++i) {
      const QCheckBox* box = window_->control(checkBoxAt(i));
      s.boxes[static_cast<std::size_t>(i)] = {box->isChecked(), box->palette().color(QPalette::WindowText)};
    }
    return s;
  }

 private:
  static constexpr std::size_t kLogLength = 40;

  // ------------------------------------------------------------ chance

  // Below n; the modulo bias is of no concern to a monkey, and unlike the
  // standard distributions it draws the same on every standard library.
  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
  }

  // -------------------------------------------------------------- texts

  // The separator of the other common locale.
  [[nodiscard]] QString foreignSeparator() const {
    return separator() == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
  }

  QString digits(int count) {
    QString s;
    s.reserve(count);
    for (int i = 0; i < count; ++i) s += QChar(u'0' + below(10));
    return s;
  }

  // A figure a modeller types: cells, amperes, milliampere-hours,
  // millimetres, grams, now and then with decimals or a sign.
  QString figure() {
    static constexpr std::array kScales{2, 15, 60, 200, 1000, 3000, 10000, 100};
    QString s = QString::number(below(pick(kScales)));
    if (chance(30)) s += separator() + digits(1 + below(3));
    if (chance(5)) s.prepend(u'-');
    if (chance(3)) s.prepend(u'+');
    return s;
  }

  // Anything the number grammar might meet: blanks, signs, digits, either
  // separator, an exponent of any size.
  QString grammarShaped() {
    static constexpr std::array kExponents{
        u"", u"0", u"5", u"-5", u"+2", u"308", u"309", u"-320", u"-400", u"499", u"500", u"4932"};
    QString s;
    s += QString(below(3), u' ');
    if (chance(30)) s += chance(50) ? u'-' : u'+';
    if (chance(5)) s += chance(50) ? u'-' : u'+';
    s += digits(below(4));
    if (chance(40)) s += chance(85) ? separator() : foreignSeparator();
    s += digits(below(4));
    if (chance(30)) s += (chance(50) ? u'E' : u'e') + QString::fromUtf16(pick(kExponents));
    if (chance(5)) s += QString(below(3), u' ');
    s += QString(below(3), u' ');
    return s;
  }

  // Texts at the edges of reading: lone parts, foreign notations, the ends
  // of the double and of the extended range, format directives and quotes
  // that a careless message would misread. "S" stands for the separator.
  QString edgeCase() {
    static constexpr std::array kEdges{
        u" ",          u"   ",         u"S",           u"E",            u"e",           u"+",
        u"-",          u"+-1",         u"--1",         u"1E",           u"1e-",         u"1E+",
        u"SE5",        u"1S",          u"S5",          u" 12 ",         u"1 000",       u"1.000,5",
        u"1,000.5",    u"\t1",         u"1\t",         u"0x10",         u"inf",         u"NaN",
        u"Infinity",   u"1e499",       u"1e500",       u"1E0000000000000000000001",     u"1e4999",
        u"\u22125",    u"\uFF11\uFF12", u"\u0663",     u"1\u066B5",     u"1\u00A0",     u"%s",
        u"%1",         u"%n%n%n",      u"'",           u"''",           u"\\",          u"\"1\"",
        u"1e-400",     u"4S9E-324",    u"2S2250738585072014E-308",      u"1S7976931348623157E308",
        u"1S7976931348623159E308",     u"1E308",       u"-1E308",       u"1E4932",      u"1S2E4932",
        u"9E307",      u"1S7E308"};
    QString s = QString::fromUtf16(pick(kEdges));
    s.replace(u'S', separator());
    return s;
  }

  // Letters and marks from beyond ASCII, markup, controls a paste brings.
  QString oddText() {
    static constexpr std::array kPieces{
        u"ä",       u"Ö",      u"ß",       u"€",      u"½",       u"°",       u"µ",         u"²",
        u"é",       u"日本",   u"\U0001F6E9", u"✈",   u"\u200B",  u"\u202E",  u"\u00A0",    u"\t",
        u"\n",      u"",       u"<b>x</b>", u"<i>5</i>", u"<br>", u"<img src=x>", u"&amp;", u"&lt;1",
        u"<b>",     u"</b>",   u"kg",      u"mAh",    u"\u0301",  u"\uFEFF"};
    QString s;
    const int parts = 1 + below(4);
    for (int i = 0; i < parts; ++i) {
      if (chance(40)) s += figure();
      // The empty piece stands for a NUL, which a literal cannot carry.
      const char16_t* piece = pick(kPieces);
      s += *piece == u'\0' ? QString(QChar(u'\0')) : QString::fromUtf16(piece);
    }
    return s;
  }

  // Hundreds to tens of thousands of characters: digits that still make a
  // number (or go beyond every range), or a long run of anything.
  QString longText() {
    const int length = 300 + below(chance(20) ? 20000 : 3000);
    switch (below(4)) {
      case 0: return u'1' + QString(length, u'0');                          // beyond every range
      case 1: return QString(length, u'0') + u'7';                          // 7
      case 2: return u'0' + separator() + QString(length, u'0') + u'1';     // far below a double
      default: {
        QString s;
        while (s.size() < length) s += chance(50) ? oddText() : grammarShaped();
        return s;
      }
    }
  }

  // Mostly figures, so that many runs get through all 14 readings and are
  // compared result for result; the rest is anything at all.
  QString anyText() {
    const int roll = below(100);
    if (roll < 72) return figure();
    if (roll < 82) return grammarShaped();
    if (roll < 88) return edgeCase();
    if (roll < 94) return oddText();
    if (roll < 97) return edgeCase() + figure();
    return longText();
  }

  // ------------------------------------------------------------ actions

  // Picks one action, runs it and checks the window afterwards.
  QString act() {
    ++stats_.actions;
    const int roll = below(1000);
    if (roll < 330) return clickSomewhere();
    if (roll < 690) return enterText();
    if (roll < 740) return eraseField();
    if (roll < 995) return pressKey();
    return repaint();
  }

  // A point inside a control picked by what it is: "rechnen" most, then the
  // class squares and boxes, fields, modes, "löschen", labels and frames, and
  // now and then anywhere in the window.
  QPoint somewhere() {
    QWidget* target = nullptr;
    const int roll = below(100);
    if (roll < 28) {
      target = window_->control(Button::Button1);
    } else if (roll < 43) {
      target = window_->control(buttonAt(2 + below(7)));
    } else if (roll < 49) {
      target = window_->control(chance(50) ? Button::Button10 : Button::Button11);
    } else if (roll < 53) {
      target = window_->control(Button::Button2);
    } else if (roll < 70) {
      target = window_->control(checkBoxAt(below(kCheckBoxCount)));
    } else if (roll < 85) {
      target = window_->control(editAt(below(kEditCount)));
    } else if (roll < 95) {
      const auto others = window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      target = others.at(below(static_cast<int>(others.size())));
    }
    const QRect area = target != nullptr ? target->geometry() : window_->rect();
    return area.topLeft() + QPoint(below(area.width()), below(area.height()));
  }

  // What a click at pos will do, from the control the window shows there.
  [[nodiscard]] Expectation clickEffect(QPoint pos) const {
    const QWidget* hit = window_->childAt(pos);
    return hit != nullptr && hit->isEnabled() ? identify(hit) : Expectation{};
  }

  QString clickSomewhere() { return clickAt(somewhere()); }

  QString clickAt(QPoint pos) {
    ++stats_.clicks;
    const QWidget* hit = window_->childAt(pos);
    note(QStringLiteral("click at (%1,%2) on %3")
             .arg(pos.x())
             .arg(pos.y())
             .arg(hit != nullptr ? hit->objectName() : QStringLiteral("the window")));
    const Expectation expected = clickEffect(pos);
    return checked(expected, [&] { QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, pos); });
  }

  // Types, pastes or composes a text into a field the user can reach: the
  // one with the focus, or one clicked first (an action of its own).
  QString enterText() {
    QLineEdit* field = focusedField();
    QLineEdit* rejected = rejectedField();
    const bool correcting = rejected != nullptr && chance(60);
    if (correcting || field == nullptr || chance(70)) {
      field = correcting ? rejected : reachableField();
      QString broken = clickAt(field->geometry().topLeft() +
                                     QPoint(below(field->width()), below(field->height())));
      if (!broken.isEmpty()) return broken;
      if (QApplication::focusWidget() != field) return field->objectName() + " clicked, but it has no focus";
      ++stats_.actions;
    }
    ++stats_.entries;
    // With all selected, the text replaces what the field held.
    const bool replace = correcting || chance(70);
    QString text = correcting ? figure() : anyText();
    if (text.isEmpty()) text = figure();

    bool typeable = text.size() <= 30;
    for (const QChar c : text) typeable = typeable && c.isPrint() && !c.isSurrogate();
    const int how = typeable ? below(5) : 3 + below(2);
    // A paste brings the first line of the text only.
    const QString entered = how == 3 ? firstLine(text) : text;
    const Expectation expected{Expectation::Entry, number(field), replace ? entered : afterEntry(field, entered)};
    const QString way = how < 3 ? QStringLiteral("type") : how == 3 ? QStringLiteral("paste") : QStringLiteral("compose");
    note(QStringLiteral("%1 %2 into %3%4").arg(way, quoted(text), field->objectName(),
                                               replace ? QStringLiteral(" (all selected)") : QString()));
    return checked(expected, [&] {
      if (replace) QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      if (how < 3) {
        for (const QChar c : text) {
          if (c.unicode() < 128) {
            QTest::keyClick(field, static_cast<char>(c.unicode()));
          } else {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
          }
        }
      } else if (how == 3) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      } else {
        // What an input method hands over when a composition is done.
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QCoreApplication::sendEvent(field, &composed);
      }
    });
  }

  // Select all and delete: the user empties a field.
  QString eraseField() {
    QLineEdit* field = reachableField();
    QString broken = clickAt(field->geometry().center());
    if (!broken.isEmpty()) return broken;
    ++stats_.actions;
    note(QStringLiteral("select all and delete in %1").arg(field->objectName()));
    return checked({Expectation::Entry, number(field), {}}, [&] {
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(field, Qt::Key_Delete);
    });
  }

  // Tab, Shift+Tab, Enter, Return, Escape or Space to whatever has the focus.
  QString pressKey() {
    ++stats_.keys;
    static constexpr std::array kKeys{Qt::Key_Tab,    Qt::Key_Tab,    Qt::Key_Tab,   Qt::Key_Backtab,
                                                   Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Escape, Qt::Key_Space,
                                                   Qt::Key_Space,  Qt::Key_Escape};
    const Qt::Key key = pick(kKeys);
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) focus = window_.get();
    Expectation expected;
    if (key == Qt::Key_Space) {
      if (auto* field = qobject_cast<QLineEdit*>(focus); field != nullptr) {
        expected = {Expectation::Entry, number(field), afterEntry(field, QStringLiteral(" "))};
      } else {
        // A button or box with the focus takes Space as a click.
        expected = identify(focus);
      }
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // A button with the focus takes Enter as a click too; a box does not.
      if (const Expectation click = identify(focus); click.kind == Expectation::Press) expected = click;
    }
    note(QStringLiteral("key %1 to %2")
             .arg(QKeySequence(key).toString(), focus->objectName()));
    return checked(expected, [&] { QTest::keyClick(focus, key); });
  }

  // The button or box that focus is, as what a click on it does.
  [[nodiscard]] Expectation identify(const QWidget* focus) const {
    for (int i = 0; i < kButtonCount; ++i) {
      if (focus == window_->control(buttonAt(i))) return {Expectation::Press, i + 1, {}};
    }
    for (int i = 0; i < kCheckBoxCount; ++i) {
      if (focus == window_->control(checkBoxAt(i))) return {Expectation::Toggle, i + 1, {}};
    }
    return {};
  }

  // The window paints itself, whatever the fields hold.
  QString repaint() {
    note(QStringLiteral("repaint the window"));
    return checked({}, [&] {
      QCoreApplication::processEvents();
      (void)window_->grab();
    });
  }

  // ------------------------------------------------------------- fields

  // A modeller told that a text is no number puts a figure into the field
  // that holds it, if that field can be reached.
  [[nodiscard]] QLineEdit* rejectedField() const {
    if (!rejected_) return nullptr;
    for (Edit e : kReadFields) {
      QLineEdit* edit = window_->control(e);
      if (edit->isVisible() && edit->isEnabled() && edit->text() == *rejected_) return edit;
    }
    return nullptr;
  }

  [[nodiscard]] QLineEdit* focusedField() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

  QLineEdit* reachableField() {
    std::array<QLineEdit*, kEditCount> reachable{};
    std::size_t found = 0;
    for (int i = 0; i < kEditCount; ++i) {
      QLineEdit* edit = window_->control(editAt(i));
      if (edit->isVisible() && edit->isEnabled()) reachable.at(found++) = edit;
    }
    return reachable.at(static_cast<std::size_t>(below(static_cast<int>(found))));
  }

  [[nodiscard]] int number(const QLineEdit* field) const {
    for (int i = 0; i < kEditCount; ++i) {
      if (window_->control(editAt(i)) == field) return i + 1;
    }
    return 0;
  }

  // The field's text once text has gone in where the cursor stands, in
  // place of the selection if there is one.
  static QString afterEntry(const QLineEdit* field, const QString& text) {
    QString result = field->text();
    if (field->hasSelectedText()) {
      result.replace(field->selectionStart(), field->selectionLength(), text);
    } else {
      result.insert(field->cursorPosition(), text);
    }
    return result;
  }

  // -------------------------------------------------------------- checks

  // Runs one action and checks the window against what it should have done.
  template <typename Action>
  QString checked(const Expectation& expected, Action&& action) {
    const State before = state();
    const FormatSettings settings = window_->formatSettings();
    const qsizetype shownBefore = display_.messages.size();
    pressed_.clear();
    try {
      std::forward<Action>(action)();
    } catch (const std::exception& e) {
      return QStringLiteral("an exception came through Qt: ") + QString::fromUtf8(e.what());
    } catch (...) {
      return QStringLiteral("an exception of unknown type came through Qt");
    }
    const State after = state();
    const QStringList shown = display_.messages.mid(shownBefore);

    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr) {
      modal->close();
      return QStringLiteral("a modal window opened: ") + modal->metaObject()->className();
    }
    if (QString broken = checkMessages(before, shown); !broken.isEmpty()) return broken;
    if (QString broken = checkPresses(expected); !broken.isEmpty()) return broken;
    if (QString broken = checkMode(after); !broken.isEmpty()) return broken;
    if (expected.kind == Expectation::Press && expected.number == 1) return checkCalculation(before, settings, after, shown);
    if (!shown.isEmpty()) return QStringLiteral("a message without \"rechnen\": ") + shown.join(u'|');
    const QStringList diff = differences(expectedState(before, expected), after);
    if (!diff.isEmpty()) return QStringLiteral("the window is not as expected:\n  ") + diff.join(QStringLiteral("\n  "));
    count(expected);
    return {};
  }

  // The quote of a field's text in the box: a long one cut to one line.
  static QString asQuotedInBox(const QString& fieldText) {
    return QString::fromStdString(text::shortened(fieldText.toStdString()));
  }

  // Every message shown, with the error box's full stop, is one of the two
  // the calculation knows, naming a field it reads as the field held it
  // (cut with an ellipsis where it is long).
  static QString checkMessages(const State& before, const QStringList& shown) {
    for (const QString& message : shown) {
      const QString boxed = QString::fromStdString(withFullStop(message.toStdString()));
      bool known = boxed == QStringLiteral("Gleitkommaüberlauf.");
      for (Edit e : kReadFields) {
        known = known || boxed == u'\'' + asQuotedInBox(before.field(e).text) + QStringLiteral("' ist kein gültiger Gleitkommawert.");
      }
      if (!known) return QStringLiteral("the error box would show an unknown message: ") + quoted(boxed);
    }
    return {};
  }

  // The action reached the button it landed on, and no other.
  [[nodiscard]] QString checkPresses(const Expectation& expected) const {
    std::vector<int> wanted;
    if (expected.kind == Expectation::Press) wanted.push_back(expected.number);
    if (pressed_ == wanted) return {};
    QStringList names;
    for (int n : pressed_) names << QStringLiteral("Button%1").arg(n);
    return QStringLiteral("pressed [%1], expected %2")
        .arg(names.join(u' '), wanted.empty() ? QStringLiteral("none") : QStringLiteral("Button%1").arg(wanted.front()));
  }

  // Always exactly one of the two modes, with exactly its fields.
  static QString checkMode(const State& s) {
    const auto is = [&](Edit e, bool on) { return s.field(e).visible == on && s.field(e).enabled == on; };
    const bool electric = is(Edit::Edit1, true) && is(Edit::Edit2, true) && is(Edit::Edit3, true) &&
                          is(Edit::Edit13, false) && s.field(Edit::Edit13).text.isEmpty();
    const bool thrust = is(Edit::Edit1, false) && is(Edit::Edit2, false) && is(Edit::Edit3, false) &&
                        is(Edit::Edit13, true);
    return electric || thrust ? QString() : QStringLiteral("neither electric nor thrust mode");
  }

  // The window after an action that does what expected says.
  static State expectedState(const State& before, const Expectation& expected) {
    State s = before;
    switch (expected.kind) {
      case Expectation::Nothing: break;
      case Expectation::Toggle: {
        Box& box = s.box(checkBoxAt(expected.number - 1));
        box.checked = !box.checked;
        break;
      }
      case Expectation::Entry: s.field(editAt(expected.number - 1)).text = expected.text; break;
      case Expectation::Press: pressed(s, expected.number); break;
    }
    return s;
  }

  // What the buttons other than "rechnen" do, by the modelling rules.
  static void pressed(State& s, int button) {
    if (button == 2) {
      for (Field& f : s.fields) f.text.clear();
    } else if (button >= 3 && button <= 9) {
      // The class of this button alone ticked and red, the other six black.
      for (int box = 2; box <= 8; ++box) {
        s.box(checkBoxAt(box - 1)) = {box == button - 1, box == button - 1 ? kRed : kBlack};
      }
    } else if (button == 10) {
      s.field(Edit::Edit13) = {QString(), false, false};
      for (Edit e : {Edit::Edit1, Edit::Edit2, Edit::Edit3}) s.field(e).enabled = s.field(e).visible = true;
    } else if (button == 11) {
      s.field(Edit::Edit13).enabled = s.field(Edit::Edit13).visible = true;
      for (Edit e : {Edit::Edit1, Edit::Edit2, Edit::Edit3}) s.field(e).enabled = s.field(e).visible = false;
    }
  }

  // "rechnen" on the window against the same run on a form in memory that
  // held what the window held; a failed conversion changes nothing at all.
  QString checkCalculation(const State& before, const FormatSettings& settings, const State& after,
                           const QStringList& shown) {
    MemoryForm memory;
    for (int i = 0; i < kEditCount; ++i) {
      const Field& f = before.fields[static_cast<std::size_t>(i)];
      memory.field(editAt(i)) = {f.text.toStdString(), f.enabled, f.visible};
    }
    for (int i = 0; i < kCheckBoxCount; ++i) {
      memory.box(checkBoxAt(i)).checked = before.boxes[static_cast<std::size_t>(i)].checked;
    }
    std::optional<QString> thrown;
    rejected_.reset();
    try {
      Button1Click(memory, settings);
    } catch (const ConvertError& e) {
      // The message names the text whole, even past a NUL.
      rejected_ = QString::fromStdString(e.fieldText());
      thrown = u'\'' + asQuotedInBox(*rejected_) + QStringLiteral("' ist kein gültiger Gleitkommawert");
    } catch (const Error& e) {
      thrown = QString::fromUtf8(e.what());
    }
    State expected = before;
    for (int i = 0; i < kEditCount; ++i) {
      const MemoryForm::Field& f = memory.field(editAt(i));
      expected.fields[static_cast<std::size_t>(i)] = {QString::fromStdString(f.text), f.enabled, f.visible};
    }
    for (int i = 0; i < kCheckBoxCount; ++i) {
      expected.boxes[static_cast<std::size_t>(i)].checked = memory.box(checkBoxAt(i)).checked;
    }

    const QStringList wanted = thrown ? QStringList{*thrown} : QStringList{};
    if (shown != wanted) {
      return QStringLiteral("\"rechnen\" showed [%1], in memory [%2]").arg(shown.join(u'|'), wanted.join(u'|'));
    }
    const bool conversionFailed = !shown.isEmpty() && shown.front().startsWith(u'\'');
    if (conversionFailed && after != before) {
      return QStringLiteral("a failed conversion changed the window:\n  ") +
             differences(before, after).join(QStringLiteral("\n  "));
    }
    const QStringList diff = differences(expected, after);
    if (!diff.isEmpty()) {
      return QStringLiteral("\"rechnen\" differs from the run in memory:\n  ") + diff.join(QStringLiteral("\n  "));
    }
    if (shown.isEmpty()) {
      ++stats_.calculated;
    } else if (conversionFailed) {
      ++stats_.conversionFailures;
    } else {
      ++stats_.overflows;
    }
    return {};
  }

  void count(const Expectation& done) {
    if (done.kind == Expectation::Toggle) ++stats_.toggles;
    if (done.kind != Expectation::Press) return;
    if (done.number == 2) ++stats_.cleared;
    if (done.number >= 3 && done.number <= 9) ++stats_.classPresses;
    if (done.number == 10) ++stats_.electric;
    if (done.number == 11) ++stats_.thrust;
  }

  // ---------------------------------------------------------------- log

  void note(const QString& what) {
    log_.push_back(QStringLiteral("#%1 %2").arg(stats_.actions).arg(what));
    if (log_.size() > kLogLength) log_.pop_front();
    crashNote.action = stats_.actions;
    crashNote.add(log_.back());
  }

  [[nodiscard]] QString report(const QString& broken) const {
    QString text = QStringLiteral("action #%1 broke a rule: %2\nreplay with SKARNEL_MONKEY_SEED=%3 "
                                  "SKARNEL_MONKEY_ACTIONS=%1\nthe last actions:\n")
                       .arg(stats_.actions)
                       .arg(broken)
                       .arg(seed_);
    for (const QString& line : log_) text += QStringLiteral("  ") + line + u'\n';
    return text;
  }

  std::uint64_t seed_;
  std::mt19937_64 random_;
  RecordingDisplay display_;
  std::unique_ptr<TForm1> window_;
  std::vector<int> pressed_;
  std::deque<QString> log_;
  Stats stats_;
  std::optional<QString> rejected_;  // the text the last "rechnen" could not read
};

}  // namespace skarnel::monkey

namespace skarnel {

// The run from the environment, so that a printed failure replays.
inline std::optional<std::uint64_t> seedFromEnvironment() {
  const QByteArray text = qgetenv("SKARNEL_MONKEY_SEED");
  if (text.isEmpty()) return monkey::kDefaultSeed;
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok);
  return ok ? std::optional<std::uint64_t>(value) : std::nullopt;
}
inline std::optional<long> actionsFromEnvironment() {
  const QByteArray text = qgetenv("SKARNEL_MONKEY_ACTIONS");
  if (text.isEmpty()) return monkey::kDefaultActions;
  bool ok = false;
  const long value = text.toLong(&ok);
  return ok && value >= 0 ? std::optional<long>(value) : std::nullopt;
}

class MonkeyTest : public QObject {
  Q_OBJECT
  QTimer modalGuard_;
  QStringList unexpectedBoxes_;

 private slots:
  void initTestCase() {
    // A modal box would wait for a click that never comes: any that opens is
    // noted and closed, so a fault fails the run instead of hanging it.
    modalGuard_.setInterval(200);
    connect(&modalGuard_, &QTimer::timeout, this, [this] {
      if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr) {
        unexpectedBoxes_ << modal->metaObject()->className();
        modal->close();
      }
    });
    modalGuard_.start();
  }

  void cleanupTestCase() { QCOMPARE(unexpectedBoxes_, QStringList()); }

  void randomUserActions() {
    const std::optional<std::uint64_t> chosenSeed = seedFromEnvironment();
    const std::optional<long> chosenCount = actionsFromEnvironment();
    QVERIFY2(chosenSeed.has_value(), "SKARNEL_MONKEY_SEED is not a number");
    QVERIFY2(chosenCount.has_value(), "SKARNEL_MONKEY_ACTIONS is not a number of actions");
    const std::uint64_t seed = *chosenSeed;
    const long count = *chosenCount;
    monkey::Monkey monkey(seed);
    QVERIFY(monkey.open());
    QElapsedTimer clock;
    clock.start();
    const QString broken = monkey.run(count);
    const monkey::Stats& s = monkey.stats();
    qInfo("monkey: seed %llu, separator '%s', %ld actions in %lld ms: %ld clicks, %ld keys, %ld texts entered; "
          "\"rechnen\" %ld calculated, %ld failed conversions, %ld overflows; %ld class presses, "
          "%ld electric, %ld thrust, %ld \"löschen\", %ld boxes toggled",
          static_cast<unsigned long long>(seed), qUtf8Printable(monkey.separator()), s.actions,
          static_cast<long long>(clock.elapsed()), s.clicks,
          s.keys, s.entries, s.calculated, s.conversionFailures, s.overflows, s.classPresses, s.electric, s.thrust,
          s.cleared, s.toggles);
    if (!broken.isEmpty()) QFAIL(qPrintable(broken));
    // A long run that never calculated, failed or switched would check
    // little; the mix of actions must reach every outcome.
    if (count >= 5000) {
      QVERIFY(s.calculated > 0 && s.conversionFailures > 0 && s.overflows > 0);
      QVERIFY(s.classPresses > 0 && s.electric > 0 && s.thrust > 0 && s.cleared > 0 && s.toggles > 0);
    }
  }

  // A text pasted with a NUL in it is named whole in the message, as the
  // field holds it, not cut at the NUL.
  void messageNamesTextPastNul() {
    RecordingDisplay display;
    TForm1 window(display);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit* span = window.control(Edit::Edit8);
    const QString text = QStringLiteral("12") + QChar(u'\0') + QStringLiteral("5 mm");
    QTest::mouseClick(span, Qt::LeftButton);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(span, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(span->text(), text);
    QTest::mouseClick(window.control(Button::Button1), Qt::LeftButton);
    QCOMPARE(display.messages, QStringList{u'\'' + text + QStringLiteral("' ist kein gültiger Gleitkommawert")});
  }

  // The same seed makes the same run: a failure printed once can be replayed.
  void sameSeedSameRun() {
    const std::uint64_t seed = seedFromEnvironment().value_or(monkey::kDefaultSeed) + 1;
    monkey::Monkey first(seed);
    QVERIFY(first.open());
    QCOMPARE(first.run(400), QString());
    monkey::Monkey second(seed);
    QVERIFY(second.open());
    QCOMPARE(second.run(400), QString());
    QCOMPARE(second.log(), first.log());
    QVERIFY(second.state() == first.state());
  }
};

}  // namespace skarnel
