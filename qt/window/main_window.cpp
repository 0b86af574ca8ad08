// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "guide_browser.h"
#include "help_sections.h"
#include "menu.h"
#include "screen_reader.h"
#include "texts.h"

namespace skarnel {
namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString textOf(texts::Id id, Language language) { return fromUtf8(texts::text(id, language)); }

QString keyOf(std::string_view key) { return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())); }

std::string storedText(const QSettings& settings, std::string_view key) {
  const QVariant value = settings.value(keyOf(key));
  // Only a plain text counts; a list or anything else a damaged file holds is
  // no choice.
  if (value.typeId() != QMetaType::QString) return {};
  return value.toString().toStdString();
}

}  // namespace

preferences::Preferences readPreferences(QSettings& settings) {
  preferences::Preferences choices;
  if (settings.status() != QSettings::NoError) return choices;
  choices.language = preferences::languageFromStored(storedText(settings, preferences::kLanguageKey));
  choices.units = preferences::unitsFromStored(storedText(settings, preferences::kUnitsKey));
  choices.pack = preferences::packFromStored(storedText(settings, preferences::kPackKey));
  return choices;
}

void storePreferences(QSettings& settings, const preferences::Preferences& choices) {
  // QSettings writes the whole file anew beside the old one and renames it
  // over it: a crash leaves the old choices or the new, never half a file.
  // Where that cannot be done (a folder without write access), it writes
  // nothing rather than the file in place.
  settings.setAtomicSyncRequired(true);
  if (choices.language) settings.setValue(keyOf(preferences::kLanguageKey), keyOf(preferences::stored(*choices.language)));
  if (choices.units) settings.setValue(keyOf(preferences::kUnitsKey), keyOf(preferences::stored(*choices.units)));
  if (choices.pack) settings.setValue(keyOf(preferences::kPackKey), keyOf(preferences::stored(*choices.pack)));
  settings.sync();
}

Language languageOfSystem() {
  const QStringList languages = QLocale::system().uiLanguages();
  std::vector<std::string> tags(static_cast<std::size_t>(languages.size()));
  std::transform(languages.begin(), languages.end(), tags.begin(), [](const QString& tag) { return tag.toStdString(); });
  return texts::languageFromPreferred(tags);
}

QString guideFolder(const QString& programFolder, const QString& builtIn) {
  const auto holdsGuide = [](const QString& folder) {
    return !folder.isEmpty() && QFileInfo::exists(folder + u'/' + fromUtf8(help::kGuideGerman)) &&
           QFileInfo::exists(folder + u'/' + fromUtf8(help::kGuideEnglish));
  };
  QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/help/C/skarnel"));
  if (holdsGuide(installed)) return installed;
  if (holdsGuide(builtIn)) return QDir::cleanPath(builtIn);
  return {};
}

MainWindow::MainWindow(ErrorDisplay& errors, QSettings& settings, QString guide, QString version, QWidget* parent)
    : QWidget(parent), settings_(settings), guideFolder_(std::move(guide)), version_(std::move(version)) {
  const preferences::Preferences stored = readPreferences(settings_);
  const Language language = preferences::languageOf(stored, languageOfSystem());
  const UnitSystem units = preferences::unitsOf(stored);
  const Chemistry pack = preferences::packOf(stored);

  giveRolesForScreenReaders();
  setObjectName(QStringLiteral("MainWindow"));
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName(QStringLiteral("MenuBar"));
  // The bar is part of this window on every desktop, never moved into a
  // desktop's global menu: the window looks the same everywhere.
  menuBar_->setNativeMenuBar(false);
  form_ = new TForm1(errors, language, units, pack, this);
  setFont(form_->font());
  setWindowTitle(form_->windowTitle());
  buildMenu();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setMenuBar(menuBar_);
  column->addWidget(form_);

  const layout::Window& design = layout::kForm1Window;
  form_->setMinimumSize(design.clientWidth, design.clientHeight);
  move(design.left, design.top);
  resize(design.clientWidth, design.clientHeight + menuBar_->sizeHint().height());

  connect(form_, &TForm1::choicesChanged, this, &MainWindow::retranslate);
  retranslate(form_->controller().choices());
}

MainWindow::~MainWindow() = default;

void MainWindow::changeEvent(QEvent* event) {
  // The first activation selects "sehr gut" (once: the controller's job).
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) form_->controller().activated();
  QWidget::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window manager activates a new window; a bare X server never does.
  if (!form_->controller().wasActivated()) activateWindow();
}

void MainWindow::buildMenu() {
  // The bar of ui/menu.h, in its order: each group of radio items in an
  // action group of its own.
  for (std::size_t m = 0; m < menu::kMenuBar.size(); ++m) {
    QMenu* shown = menuBar_->addMenu(QString());
    menus_[m] = shown;
    for (const menu::Item& item : menu::kMenuBar[m].items) {
      if (item.separatorBefore) shown->addSeparator();
      QAction* action = shown->addAction(QString());
      actions_[static_cast<std::size_t>(item.command)] = action;
      if (item.group != menu::Group::None) {
        QActionGroup*& group = groups_.at(static_cast<std::size_t>(item.group));
        if (group == nullptr) group = new QActionGroup(this);
        action->setCheckable(true);
        group->addAction(action);
      }
      // The menu shows F1, but F1 itself opens the section of the focused
      // control, while the menu item opens the guide at its top.
      if (!item.shortcut.empty()) action->setShortcutVisibleInContextMenu(true);
      connect(action, &QAction::triggered, this, [this, command = item.command] { run(command); });
    }
  }

  // F10 opens the first menu, as on every desktop; Alt and the mnemonics
  // are the menu bar's own.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  f10->setContext(Qt::WindowShortcut);
  connect(f10, &QShortcut::activated, this, [this] { menuBar_->setActiveAction(menus_.front()->menuAction()); });

  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setContext(Qt::WindowShortcut);
  connect(f1, &QShortcut::activated, this, &MainWindow::showGuideForFocus);
}

void MainWindow::retranslate(const menu::Choices& choices) {
  const Language language = choices.language;
  for (std::size_t m = 0; m < menu::kMenuBar.size(); ++m) {
    menus_[m]->setTitle(textOf(menu::kMenuBar[m].title, language));
    for (const menu::Item& item : menu::kMenuBar[m].items) {
      QAction* action = actions_[static_cast<std::size_t>(item.command)];
      QString words = textOf(item.text, language);
      // The tab sets the key apart in its column, as a shortcut is shown.
      if (!item.shortcut.empty()) words += QLatin1Char('\t') + fromUtf8(item.shortcut);
      action->setText(words);
      if (menu::ticked(item.command, choices)) action->setChecked(true);
    }
  }
  setWindowTitle(form_->windowTitle());
  // An open guide follows the language at once: the other language's page
  // at the same section, in place, without taking the focus from the window.
  if (guide_ != nullptr && guide_->isVisible() && !guide_->source().path().endsWith(fromUtf8(help::guidePage(language)))) {
    // Where the reader is now: the section F1 opened or a link led to.
    const QString fragment = guide_->source().fragment();
    const std::string anchor = fragment.isEmpty() ? std::string(help::kTopAnchor) : fragment.toStdString();
    if (loadGuide(anchor)) guide_->reveal();
  } else if (guide_ != nullptr) {
    guide_->setWindowTitle(textOf(texts::Id::GuideTitle, language));
  }
}

void MainWindow::run(menu::Command command) {
  switch (command) {
    case menu::Command::German:
    case menu::Command::English:
      choose(menu::languageOf(command));
      break;
    case menu::Command::Metric:
    case menu::Command::Imperial:
      choose(menu::unitsOf(command));
      break;
    case menu::Command::NiCd:
    case menu::Command::LiPo:
    case menu::Command::LiFePO4:
    case menu::Command::LiIon:
      choose(menu::packOf(command));
      break;
    case menu::Command::Guide:
      showGuide(help::kTopAnchor);
      break;
    case menu::Command::About:
      showAbout();
      break;
  }
}

void MainWindow::choose(Language language) {
  form_->controller().chooseLanguage(language);
  storePreferences(settings_, form_->controller().preferences());
  emit languageChosen(language);
}

void MainWindow::choose(UnitSystem units) {
  form_->controller().chooseUnits(units);
  storePreferences(settings_, form_->controller().preferences());
}

void MainWindow::choose(Chemistry pack) {
  form_->controller().choosePack(pack);
  storePreferences(settings_, form_->controller().preferences());
}

void MainWindow::showGuide(std::string_view anchor) {
  if (!loadGuide(anchor)) return;
  guide_->show();
  guide_->raise();
  guide_->activateWindow();
  guide_->reveal();
}

bool MainWindow::loadGuide(std::string_view anchor) {
  const Language language = form_->controller().language();
  const std::string_view page = help::guidePage(language);
  // Where no guide was found, the page is named where an install puts it.
  const QString folder = guideFolder_.isEmpty() ? QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                                  QStringLiteral("/../share/help/C/skarnel"))
                                                : guideFolder_;
  const QString file = folder + u'/' + fromUtf8(page);
  if (!QFileInfo::exists(file)) {
    // An install without the guide says so instead of opening an empty window.
    const QByteArray path = QDir::toNativeSeparators(file).toUtf8();
    QMessageBox box(QMessageBox::Information, textOf(texts::Id::GuideTitle, language),
                    fromUtf8(texts::format(texts::Id::GuideMissing, language,
                                           std::string_view(path.constData(), static_cast<std::size_t>(path.size())))),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("GuideMissing"));
    box.setTextFormat(Qt::PlainText);  // a path is no markup
    box.exec();
    return false;
  }
  if (guide_ == nullptr) {
    guide_ = new GuideBrowser(this);
    guide_->setWindowFlag(Qt::Window);
    guide_->setObjectName(QStringLiteral("Guide"));
    guide_->setAttribute(Qt::WA_DeleteOnClose, false);
    guide_->resize(720, 560);
  }
  guide_->setWindowTitle(textOf(texts::Id::GuideTitle, language));
  guide_->setAccessibleName(guide_->windowTitle());
  guide_->open(QUrl::fromLocalFile(file), anchor);
  return true;
}

void MainWindow::showGuideForFocus() {
  const QWidget* focused = QApplication::focusWidget();
  const bool onForm = focused != nullptr && focused->parentWidget() == form_;
  const QByteArray name = onForm ? focused->objectName().toLatin1() : QByteArray();
  showGuide(help::anchorFor(std::string_view(name.constData(), static_cast<std::size_t>(name.size()))));
}

void MainWindow::showAbout() {
  const Language language = form_->controller().language();
  const QByteArray version = version_.toUtf8();
  QString text = fromUtf8(texts::aboutText(language, std::string_view(version.constData(), static_cast<std::size_t>(version.size())),
                                           texts::kSourceAddress))
                     .toHtmlEscaped();
  const QString address = fromUtf8(texts::kSourceAddress);
  text.replace(address, QStringLiteral("<a href=\"%1\">%1</a>").arg(address));
  text.replace(u'\n', QStringLiteral("<br>"));
  QMessageBox box(this);
  box.setObjectName(QStringLiteral("About"));
  box.setWindowTitle(textOf(texts::Id::AboutTitle, language));
  box.setIconPixmap(windowIcon().pixmap(64, 64));
  box.setTextFormat(Qt::RichText);
  box.setText(text);
  QPushButton* guide = box.addButton(textOf(texts::Id::AboutGuide, language), QMessageBox::ActionRole);
  box.addButton(QMessageBox::Close);
  box.exec();
  if (box.clickedButton() == guide) showGuide(help::kTopAnchor);
}

}  // namespace skarnel
