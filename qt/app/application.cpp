// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QSize>
#include <QMessageBox>
#include <QMessageLogger>
#include <QLayout>
#include <QScreen>
#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "errors.h"
#include "text.h"

namespace skarnel {

QString applicationTitle(const QString& executablePath) {
  return QString::fromStdU16String(
      text::applicationTitle(QFileInfo(executablePath).fileName().toStdU16String(), [](std::u16string_view rest) {
        return QStringView(rest).toString().toLower().toStdU16String();
      }));
}

bool installQtTranslations(QTranslator& translator, const QLocale& locale) {
  if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(&translator);
}

namespace {

// A message box that stays within its screen. Qt wraps a text without
// blanks anywhere once it is wider than Qt allows, but on a small screen
// Qt allows the box the whole screen's width without counting its frame.
class ScreenBoundBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  // Qt sizes the box to its text when it is shown and again on every
  // layout request; each time, the box is then held within the screen.
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) keepWithinScreen();
    return handled;
  }

 private:
  void keepWithinScreen() {
    const QScreen* where = screen();
    if (where == nullptr) return;
    const QRect room = where->availableGeometry();
    // A tenth of the screen is left for the frame, whose size the window
    // system may not have told yet.
    const int frame = frameGeometry().width() - width();
    const int inner = std::min(room.width() - frame, room.width() * 9 / 10);
    if (width() > inner) {
      setFixedSize(inner, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(inner)
                                                          : layout()->totalMinimumSize().height());
    }
    QRect placed = frameGeometry();
    placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - placed.width())));
    placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - placed.height())));
    move(placed.topLeft());
  }
};

// The longest message the box shows whole: a few lines on the smallest
// screen. The calculation's own messages are far shorter, since a quoted
// field text is cut to one line before it gets here.
constexpr std::size_t kBoxTextLimit = 1000;

}  // namespace

void ErrorBox::showError(std::string_view message) {
  // Made only when an error needs it: nothing of the box costs start-up time.
  ScreenBoundBox box(QMessageBox::Critical, applicationTitle(QCoreApplication::applicationFilePath()),
                     QString::fromUtf8(text::shortened(withFullStop(message), kBoxTextLimit)), QMessageBox::Ok,
                     QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

// What the guard learns while Qt connects; Qt reports on this one thread.
struct StartupReport {
  std::string program = "skarnel";
  bool displayRefused = false;
  // cppcheck-suppress unusedStructMember ; filled by holdMessage, passed on by release
  std::vector<HeldMessage> held;
};
std::optional<StartupReport> report;

std::string oneLine(const QString& text) {
  const qsizetype end = text.indexOf(u'\n');
  return (end < 0 ? text : text.left(end)).trimmed().toStdString();
}

[[noreturn]] void failWithoutDisplay(const QString& fatalMessage) {
  std::string line = report->program + ": ";
  if (report->displayRefused) {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
      line += "no display to open (DISPLAY is not set)";
    } else {
      line += "cannot open the display \"" + display.toStdString() + "\"";
    }
    line += "; start it on a desktop or under xvfb-run";
  } else {
    line += "the window system could not be started: " + oneLine(fatalMessage);
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  // Half of Qt is built at this point: leave without running destructors.
  std::_Exit(EXIT_FAILURE);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) failWithoutDisplay(message);
  if (message.startsWith(QLatin1String("could not connect to display"))) {
    report->displayRefused = true;
  }
  report->held.push_back({type, context.category != nullptr ? context.category : "default", message});
}

void passOn(const HeldMessage& m) {
  const QMessageLogger logger(nullptr, 0, nullptr, m.category.c_str());
  const QByteArray text = m.text.toUtf8();
  switch (m.type) {
    case QtDebugMsg: logger.debug("%s", text.constData()); break;
    case QtInfoMsg: logger.info("%s", text.constData()); break;
    case QtWarningMsg: logger.warning("%s", text.constData()); break;
    case QtCriticalMsg: logger.critical("%s", text.constData()); break;
    case QtFatalMsg: break;  // never held
  }
}

}  // namespace

DisplayGuard::DisplayGuard(const char* programPath) {
  report.emplace();
  if (programPath != nullptr && *programPath != '\0') {
    report->program = QFileInfo(QString::fromLocal8Bit(programPath)).fileName().toStdString();
  }
  previous_ = qInstallMessageHandler(holdMessage);
  holding_ = true;
}

DisplayGuard::~DisplayGuard() { release(); }

void DisplayGuard::release() {
  if (!holding_) return;
  holding_ = false;
  qInstallMessageHandler(previous_);
  for (const HeldMessage& m : report->held) passOn(m);
  report.reset();
}

Application::Application(int& argc, char** argv)
    : guard_(argc > 0 ? argv[0] : nullptr), qt_(argc, argv) {
  guard_.release();
  // Without the translations installed Qt's texts simply stay English.
  installQtTranslations(qtTexts_, QLocale::system());
  // Docks and task switchers match the window to its launcher by this name
  // (the Wayland app id), and take the icon from the window where they can.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
  QApplication::setWindowIcon(applicationIcon());
}

QIcon applicationIcon() {
  // The copy built into the program, the same drawing the package installs
  // into the icon theme: looking it up in the theme's folders would cost the
  // start-up a search and show nothing else.
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

void Application::useLanguage(Language language) {
  QCoreApplication::removeTranslator(&qtTexts_);
  if (language == Language::German) installQtTranslations(qtTexts_, QLocale(QLocale::German, QLocale::Germany));
}

int Application::exec() { return QApplication::exec(); }

}  // namespace skarnel
