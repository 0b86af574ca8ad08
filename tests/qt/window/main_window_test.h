// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's window around the form: the menu reached by keyboard, the
// language and units chosen there and kept for the next start, a damaged
// store, the guide at F1, and every caption fitting its control in either
// language and units. Offscreen, with the choices kept under a temporary
// XDG_CONFIG_HOME.

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QActionGroup>
#include <QMessageBox>
#include <QPalette>
#include <QTimer>
#include <QAbstractButton>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cstdint>
#include <memory>

#include "contrast.h"
#include "dispatch.h"
#include "form1_layout.h"
#include "main_window.h"
#include "menu.h"
#include "texts.h"

namespace skarnel {

class CountingDisplay final : public ErrorDisplay {
 public:
  QStringList messages;
  void showError(std::string_view message) override { messages << QString::fromUtf8(message.data(), qsizetype(message.size())); }
};

class MainWindowTest : public QObject {
  Q_OBJECT

  CountingDisplay errors_;

  // Under the XDG_CONFIG_HOME the test runs with (a folder of the build).
  [[nodiscard]] static QString storeFile() { return store().fileName(); }
  static QSettings store() { return {QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Skarnel"), QStringLiteral("Skarnel")}; }
  [[nodiscard]] QString guide() const { return QStringLiteral(SKARNEL_TEST_GUIDE_DIR); }

  // One row per language, for the tests that run in both.
  static void bothLanguages() {
    QTest::addColumn<Language>("language");
    QTest::newRow("German") << Language::German;
    QTest::newRow("English") << Language::English;
  }
  // The window in that language, shown and active.
  [[nodiscard]] static bool shownIn(MainWindow& window, Language language) {
    window.form().controller().chooseLanguage(language);
    window.show();
    return QTest::qWaitForWindowActive(&window);
  }
  static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  static Qt::Key keyOf(texts::Id id, Language language) {
    return Qt::Key(QChar(QLatin1Char(texts::mnemonic(texts::text(id, language)))).toUpper().unicode());
  }
  // View -> item, by keyboard: F10 opens the first menu, the item's letter
  // chooses it.
  static void chooseByKeyboard(MainWindow& window, texts::Id item, Language shownIn) {
    QTest::keyClick(&window, Qt::Key_F10);
    QMenu* menu = openMenu();
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->title(), QString::fromUtf8(texts::text(texts::Id::MenuView, shownIn).data()));
    QTest::keyClick(menu, keyOf(item, shownIn));
    QVERIFY(openMenu() == nullptr);
  }
  static void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  static QString sep(const MainWindow& window, QString number) {
    return number.replace(u'.', QChar(char16_t(const_cast<MainWindow&>(window).form().formatSettings().decimalSeparator)));
  }

 private slots:
  void initTestCase() {
    QVERIFY(storeFile().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    QAccessible::setActive(true);
  }
  void init() {
    QFile::remove(storeFile());
    errors_.messages.clear();
  }

  // No stored choice: the user's first preferred language decides.
  void startsInTheSystemsLanguage() {
    QSettings settings = store();
    MainWindow window(errors_, settings, guide(), QStringLiteral("1.0"));
    const bool english = qgetenv("SKARNEL_EXPECT_LANGUAGE") == "en";
    QCOMPARE(window.form().controller().language(), english ? Language::English : Language::German);
    QCOMPARE(window.form().controller().units(), UnitSystem::Metric);
    QCOMPARE(window.windowTitle(), QStringLiteral("Skarnel"));
  }

  // The bar is ui/menu.h's, item by item, in either language and units: the
  // texts with their mnemonics and shortcuts, the separators, the radio
  // groups and the tick of the choices.
  void menuBarIsTheSharedTable() {
    QSettings settings = store();
    MainWindow window(errors_, settings, guide(), QStringLiteral("1.0"));
    const auto words = [](texts::Id id, Language language) {
      const std::string_view text = texts::text(id, language);
      return QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    for (const Language language : {Language::German, Language::English}) {
      for (const UnitSystem units : {UnitSystem::Imperial, UnitSystem::Metric}) {
        window.form().controller().chooseLanguage(language);
        window.form().controller().chooseUnits(units);
        const QList<QAction*> bar = window.menuBar()->actions();
        QCOMPARE(bar.size(), qsizetype(menu::kMenuBar.size()));
        for (std::size_t m = 0; m < menu::kMenuBar.size(); ++m) {
          const menu::Menu& expected = menu::kMenuBar[m];
          QAction* title = bar.at(qsizetype(m));
          QCOMPARE(title->text(), words(expected.title, language));
          QVERIFY(title->menu() != nullptr);
          const QList<QAction*> items = title->menu()->actions();
          qsizetype at = 0;
          for (const menu::Item& item : expected.items) {
            if (item.separatorBefore) {
              QVERIFY(at < items.size() && items.at(at)->isSeparator());
              ++at;
            }
            QVERIFY(at < items.size());
            QAction* action = items.at(at++);
            QString text = words(item.text, language);
            if (!item.shortcut.empty()) text += u'\t' + QString::fromLatin1(item.shortcut.data(), qsizetype(item.shortcut.size()));
            QCOMPARE(action->text(), text);
            const bool radio = item.group != menu::Group::None;
            QCOMPARE(action->isCheckable(), radio);
            QCOMPARE(action->actionGroup() != nullptr && action->actionGroup()->isExclusive(), radio);
            QCOMPARE(action->isChecked(), menu::ticked(item.command, {language, units, Chemistry::NiCdNiMH}));
          }
          QCOMPARE(items.size(), at);
        }
      }
    }
  }

  // English and imperial chosen from the menu by keyboard, then the worked
  // example typed in: the weight reads in ounces, every digit exact. A
  // second window (the next start) reads the same choices back.
  void workedExampleInEnglishAndImperialSurvivesARestart() {
    {
      QSettings settings = store();
      MainWindow window(errors_, settings, guide(), QStringLiteral("1.0"));
      window.show();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      chooseByKeyboard(window, texts::Id::MenuEnglish, window.form().controller().language());
      QCOMPARE(window.form().controller().language(), Language::English);
      chooseByKeyboard(window, texts::Id::MenuImperial, Language::English);
      QCOMPARE(window.form().controller().units(), UnitSystem::Imperial);
      QCOMPARE(window.menuBar()->actions().at(0)->text(), QStringLiteral("&View"));

      TForm1& form = window.form();
      type(form.control(Edit::Edit1), QStringLiteral("7"));
      type(form.control(Edit::Edit2), QStringLiteral("20"));
      type(form.control(Edit::Edit3), QStringLiteral("1700"));
      form.control(Button::Button1)->setFocus();
      QTest::keyClick(form.control(Button::Button1), Qt::Key_Space);
      QCOMPARE(form.control(Edit::Edit4)->text(), sep(window, QStringLiteral("7.98")));
      QCOMPARE(form.control(Edit::Edit5)->text(), sep(window, QStringLiteral("159.6")));
      QCOMPARE(form.control(Edit::Edit6)->text(), sep(window, QStringLiteral("39.4080702900712")));
      QCOMPARE(form.control(Edit::Edit7)->text(), sep(window, QStringLiteral("5.1")));
      QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label6"))->text(), QStringLiteral("oz"));
      QVERIFY(errors_.messages.isEmpty());
    }
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY2(stored.contains("language=en") && stored.contains("units=imperial"), stored.constData());

    QSettings settings = store();
    MainWindow again(errors_, settings, guide(), QStringLiteral("1.0"));
    QCOMPARE(again.form().controller().language(), Language::English);
    QCOMPARE(again.form().controller().units(), UnitSystem::Imperial);
    QVERIFY(again.findChild<QAction*>() != nullptr);
    QCOMPARE(again.menuBar()->actions().at(1)->text(), QStringLiteral("&Help"));
  }

  // A store that is damaged or holds unknown values is ignored: the window
  // opens as without it, with no error box.
  void damagedStoreIsIgnored_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("unknown values") << QByteArray("[General]\nlanguage=klingon\nunits=furlongs\n");
    QTest::newRow("a list where a word belongs") << QByteArray("[General]\nlanguage=en, de\nunits=imperial, metric\n");
    QTest::newRow("binary garbage") << QByteArray("\x00\xff[[General\nlanguage=\x01\x02\n", 22);
  }
  void damagedStoreIsIgnored() {
    QFETCH(QByteArray, content);
    QDir().mkpath(QFileInfo(storeFile()).path());
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QSettings settings = store();
    MainWindow window(errors_, settings, guide(), QStringLiteral("1.0"));
    QCOMPARE(window.form().controller().language(), languageOfSystem());
    QCOMPARE(window.form().controller().units(), UnitSystem::Metric);
    QVERIFY(errors_.messages.isEmpty());
  }

  // F1 on the EWD heights field opens the guide at how to measure them, in
  // the window's language; with nothing focused, the top.
  void f1OpensTheFocusedFieldsSection_data() {
    bothLanguages();
  }
  void f1OpensTheFocusedFieldsSection() {
    QFETCH(Language, language);
    QSettings settings = store();
    MainWindow window(errors_, settings, guide(), QStringLiteral("1.0"));
    QVERIFY(shownIn(window, language));
    QLineEdit* heights = window.form().control(Edit::Edit15);
    heights->setFocus();
    QTest::keyClick(heights, Qt::Key_F1);
    QTextBrowser* browser = window.guideBrowser();
    QVERIFY(browser != nullptr);
    QVERIFY(browser->isVisible());
    const QString page = language == Language::English ? QStringLiteral("guide-en.html") : QStringLiteral("guide-de.html");
    QUrl section = QUrl::fromLocalFile(guide() + u'/' + page);
    section.setFragment(QStringLiteral("ewd-heights"));
    QCOMPARE(browser->source(), section);
    QCOMPARE(browser->windowTitle(), QString::fromUtf8(texts::text(texts::Id::GuideTitle, language).data()));
    QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
    // The section's heading stands at the top of the view.
    const int top = browser->verticalScrollBar()->value();
    // Read as the page stands once laid out (a long page is laid out in
    // steps after it is shown).
    (void)browser->document()->pageCount();
    const QTextCursor heading = browser->cursorForPosition(QPoint(4, 4));
    QVERIFY2(heading.block().text().contains(language == Language::English ? QStringLiteral("Measuring") : QStringLiteral("Messen")) ||
                 heading.block().next().text().contains(language == Language::English ? QStringLiteral("Measuring") : QStringLiteral("Messen")),
             qPrintable(heading.block().text()));

    // Read by a screen reader: a named text view whose text is the guide.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(browser);
    QVERIFY(reader != nullptr && reader->isValid());
    QCOMPARE(reader->text(QAccessible::Name), browser->windowTitle());
    QVERIFY(reader->textInterface() != nullptr);
    QVERIFY(reader->textInterface()->characterCount() > 1000);

    // Nothing focused on the form (the focus in the guide): the top.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.form().setFocus();
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(browser->source(), QUrl::fromLocalFile(guide() + u'/' + page));
    QTRY_COMPARE(browser->verticalScrollBar()->value(), 0);
    QVERIFY(top > 0);
  }

  // SKARNEL_SAVE_GUIDE names a folder: the guide window as shown goes there,
  // to be looked at.
  static void saveShot(QWidget* guideWindow, const QString& name) {
    const QString folder = qEnvironmentVariable("SKARNEL_SAVE_GUIDE");
    if (!folder.isEmpty()) guideWindow->grab().save(folder + QStringLiteral("/guide-") + name + QStringLiteral(".png"));
  }
  // Where the guide's anchor of that name lies.
  static QTextCursor anchorIn(QTextDocument* page, const QString& name) {
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().anchorNames().contains(name)) {
          QTextCursor c(page);
          c.setPosition(it.fragment().position());
          return c;
        }
      }
    }
    return {};
  }
  // What F1 must show of a row: the row whole, and above it its section's
  // heading where the two fit the window together, else its table's header
  // row. Measured in the view, after the scroll.
  static void checkRowShown(QTextBrowser* browser, const QString& anchor) {
    const QTextCursor at = anchorIn(browser->document(), anchor);
    QVERIFY2(!at.isNull(), qPrintable(anchor));
    const int height = browser->viewport()->height();
    QTextBlock heading = at.block();
    while (heading.isValid() && heading.blockFormat().headingLevel() == 0) heading = heading.previous();
    QVERIFY(heading.isValid());
    const int headingTop = browser->cursorRect(QTextCursor(heading)).top();
    int rowTop = browser->cursorRect(at).top();
    int rowBottom = browser->cursorRect(at).bottom();
    int headerTop = rowTop;
    if (QTextTable* table = at.currentTable()) {
      const int row = table->cellAt(at).row();
      headerTop = browser->cursorRect(table->cellAt(0, 0).firstCursorPosition()).top();
      for (int column = 0; column < table->columns(); ++column) {
        rowBottom = std::max(rowBottom, browser->cursorRect(table->cellAt(row, column).lastCursorPosition()).bottom());
      }
    }
    const QString where = QStringLiteral("%1: heading at %2, header at %3, row %4 to %5, view %6 high")
                              .arg(anchor).arg(headingTop).arg(headerTop).arg(rowTop).arg(rowBottom).arg(height);
    QVERIFY2(rowTop >= 0 && rowBottom <= height, qPrintable(where));
    if (rowBottom - headingTop <= height) {
      QVERIFY2(headingTop >= 0, qPrintable(where));
    } else {
      QVERIFY2(headerTop >= 0 && headerTop <= rowTop, qPrintable(where));
    }
  }

  // F1 shows a field's row with its section's heading (a row far down a
  // long table: with the table's header); a language chosen while the guide
  // is open turns the guide to the other page at once, at the same place.
  void guideShowsTheRowWithItsHeadingAndFollowsTheLanguage_data() {
    QTest::addColumn<Edit>("field");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("static current, a row of the drive") << Edit::Edit2 << QStringLiteral("current");
    QTest::newRow("wing area, a result") << Edit::Edit11 << QStringLiteral("wing-area");
    QTest::newRow("EWD, the results' last row") << Edit::Edit20 << QStringLiteral("ewd");
    QTest::newRow("wing chord of the EWD") << Edit::Edit14 << QStringLiteral("ewd-chord");
  }
  void guideShowsTheRowWithItsHeadingAndFollowsTheLanguage() {
    QFETCH(Edit, field);
    QFETCH(QString, anchor);
    QSettings settings = store();
    MainWindow window(errors_, settings, guide(), QStringLiteral("1.0"));
    window.form().controller().chooseLanguage(Language::German);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit* control = window.form().control(field);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_F1);
    QTextBrowser* browser = window.guideBrowser();
    QVERIFY(browser != nullptr);
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->source().fileName(), QStringLiteral("guide-de.html"));
    checkRowShown(browser, anchor);
    if (QTest::currentTestFailed()) return;
    saveShot(browser, anchor + QStringLiteral("-f1-de"));

    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    chooseByKeyboard(window, texts::Id::MenuEnglish, Language::German);
    QCOMPARE(window.form().controller().language(), Language::English);
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->source().fileName(), QStringLiteral("guide-en.html"));
    QCOMPARE(browser->source().fragment(), anchor);
    QCOMPARE(browser->windowTitle(), QString::fromUtf8(texts::text(texts::Id::GuideTitle, Language::English).data()));
    QVERIFY2(browser->toPlainText().contains(QStringLiteral("Inputs and results")), "not the English page");
    checkRowShown(browser, anchor);
    if (QTest::currentTestFailed()) return;
    saveShot(browser, anchor + QStringLiteral("-switched-en"));
    // The units change nothing in the guide; German again turns it back.
    chooseByKeyboard(window, texts::Id::MenuImperial, Language::English);
    QCOMPARE(browser->source().fileName(), QStringLiteral("guide-en.html"));
    chooseByKeyboard(window, texts::Id::MenuGerman, Language::English);
    QCOMPARE(browser->source().fileName(), QStringLiteral("guide-de.html"));
    checkRowShown(browser, anchor);
  }

  // The window's picture, wider than the guide window, is scaled to its
  // width: nothing to scroll sideways; in a window with room it keeps its
  // own size.
  void guidePictureFitsTheWindow() {
    QSettings settings = store();
    MainWindow window(errors_, settings, guide(), QStringLiteral("1.0"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.showGuide("climb-classes");
    QTextBrowser* browser = window.guideBrowser();
    QVERIFY(browser != nullptr);
    QVERIFY(browser->isVisible());
    const auto picture = [browser] {
      for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
          if (it.fragment().charFormat().isImageFormat()) return it.fragment().charFormat().toImageFormat();
        }
      }
      return QTextImageFormat();
    };
    // The first picture of the page: the window, wider than the guide window.
    const QImage natural(guide() + u'/' + picture().name());
    QVERIFY(!natural.isNull());
    QVERIFY(natural.width() > 720);
    QVERIFY(picture().isValid());
    QTRY_VERIFY(browser->viewport()->width() < natural.width());
    QCOMPARE(browser->horizontalScrollBar()->maximum(), 0);
    QVERIFY(picture().width() <= browser->viewport()->width());
    QVERIFY(picture().width() > 0);
    QCOMPARE(qRound(picture().height()), qRound(picture().width() * natural.height() / natural.width()));

    browser->resize(natural.width() + 100, browser->height());
    QTRY_COMPARE(qRound(picture().width()), natural.width());
    QCOMPARE(qRound(picture().height()), natural.height());
    QCOMPARE(browser->horizontalScrollBar()->maximum(), 0);
  }

  // Every block of the guide that has text takes room and is drawn, below
  // its pictures and tables as above them: pictures scaled while the page
  // was still being laid out once left the text after them without lines.
  // The text goes on right below a picture, with no blank band between.
  void guideLaysOutAndDrawsEveryBlock_data() {
    bothLanguages();
  }
  void guideLaysOutAndDrawsEveryBlock() {
    QFETCH(Language, language);
    QSettings settings = store();
    MainWindow window(errors_, settings, guide(), QStringLiteral("1.0"));
    QVERIFY(shownIn(window, language));
    window.showGuide("top");
    QTextBrowser* browser = window.guideBrowser();
    QVERIFY(browser != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    QTextDocument* page = browser->document();
    (void)page->pageCount();
    QTextBlock last;
    int blocks = 0;
    int pictures = 0;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
      if (block.text().trimmed().isEmpty()) continue;
      const QRectF room = page->documentLayout()->blockBoundingRect(block);
      QVERIFY2(block.layout()->lineCount() > 0 && room.height() > 0,
               qPrintable(QStringLiteral("no room at %1 for: %2").arg(room.top()).arg(block.text().left(60))));
      if (block.text() == QString(QChar::ObjectReplacementCharacter) && block.next().isValid()) {
        const QTextBlock after = block.next();
        const double band = page->documentLayout()->blockBoundingRect(after).top() - room.bottom();
        QVERIFY2(after.layout()->lineCount() > 0 && band <= 2 * after.layout()->lineAt(0).height(),
                 qPrintable(QStringLiteral("%1 px blank below the picture at %2").arg(band).arg(room.top())));
        ++pictures;
      }
      last = block;
      ++blocks;
    }
    QVERIFY(blocks > 100);
    QCOMPARE(pictures, 2);
    // The page's last line, scrolled into view, shows ink: more than the
    // background's one colour where it stands.
    browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
    const QRect where = page->documentLayout()->blockBoundingRect(last).toAlignedRect().translated(
        -browser->horizontalScrollBar()->value(), -browser->verticalScrollBar()->value());
    QVERIFY2(browser->viewport()->rect().contains(where), qPrintable(last.text()));
    const QImage shown = browser->viewport()->grab(where).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) colours.insert(shown.pixel(x, y));
    }
    QVERIFY2(colours.size() > 1, qPrintable(last.text()));
  }

  // On a dark desktop the page keeps its light colours in the text browser;
  // what the browser draws in its palette's text colour (the list bullets)
  // must still read on the page.
  void guideBulletsReadOnADarkDesktop() {
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(32, 33, 36));
    dark.setColor(QPalette::WindowText, QColor(232, 230, 227));
    dark.setColor(QPalette::Base, QColor(18, 18, 18));
    dark.setColor(QPalette::Text, QColor(232, 230, 227));
    QApplication::setPalette(dark);
    QSettings settings = store();
    MainWindow window(errors_, settings, guide(), QStringLiteral("1.0"));
    window.show();
    window.showGuide("top");
    QTextBrowser* browser = window.guideBrowser();
    QApplication::setPalette(before);
    QVERIFY(browser != nullptr);
    const QColor page = browser->document()->rootFrame()->frameFormat().background().color();
    const QColor text = browser->palette().color(QPalette::Text);
    const auto rgb = [](const QColor& c) {
      return contrast::Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                           static_cast<std::uint8_t>(c.blue())};
    };
    QVERIFY2(contrast::contrastRatio(rgb(text), rgb(page)) >= contrast::kMinimumContrast,
             qPrintable(text.name() + QStringLiteral(" on ") + page.name()));
  }

  // Help -> About by keyboard: version, licence and the source as a link,
  // and a button that opens the guide at its top.
  void aboutNamesVersionLicenceSourceAndGuide() {
    QSettings settings = store();
    MainWindow window(errors_, settings, guide(), QStringLiteral("9.8.7"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      shown = box->text();
      for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::ActionRole) button->click();
      }
    });
    QTest::keyClick(&window, Qt::Key_F10);
    QMenu* view = openMenu();
    QVERIFY(view != nullptr);
    QTest::keyClick(view, Qt::Key_Right);  // to "Hilfe"
    QMenu* help = openMenu();
    QVERIFY(help != nullptr && help != view);
    const Language language = window.form().controller().language();
    QTest::keyClick(help, keyOf(texts::Id::MenuAbout, language));
    QVERIFY2(shown.contains(QStringLiteral("9.8.7")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("GPL")) || shown.contains(QStringLiteral("GNU")), qPrintable(shown));
    const QString address = QString::fromUtf8(texts::kSourceAddress.data(), qsizetype(texts::kSourceAddress.size()));
    QVERIFY2(shown.contains(QStringLiteral("<a href=\"%1\">").arg(address)), qPrintable(shown));
    QVERIFY(window.guideBrowser() != nullptr && window.guideBrowser()->isVisible());
    QCOMPARE(window.guideBrowser()->source(),
             QUrl::fromLocalFile(guide() + (language == Language::English ? QStringLiteral("/guide-en.html")
                                                                          : QStringLiteral("/guide-de.html"))));
  }

  // Without its pages on the disk F1 says which page is missing, in the
  // window's language and as plain text, and opens no empty guide window.
  void guideMissingIsSaid() {
    QTemporaryDir empty;
    const QString folder = empty.path() + QStringLiteral("/<b>no guide</b>");
    for (Language language : {Language::German, Language::English}) {
      QSettings settings = store();
      MainWindow window(errors_, settings, folder, QStringLiteral("1.0"));
      QVERIFY(shownIn(window, language));
      QString shown;
      Qt::TextFormat format = Qt::AutoText;
      QTimer::singleShot(0, this, [&shown, &format] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        shown = box->text();
        format = box->textFormat();
        box->accept();
      });
      QTest::keyClick(&window, Qt::Key_F1);
      const QString page = folder + (language == Language::English ? QStringLiteral("/guide-en.html")
                                                                   : QStringLiteral("/guide-de.html"));
      const QByteArray path = page.toUtf8();
      QCOMPARE(shown, QString::fromUtf8(texts::format(texts::Id::GuideMissing, language,
                                                      std::string_view(path.constData(), std::size_t(path.size())))));
      QCOMPARE(format, Qt::PlainText);
      QVERIFY(window.guideBrowser() == nullptr);
    }
  }

  // The guide found beside the installed program, else in the build tree.
  void guideFolderInstalledOrBuilt() {
    QTemporaryDir root;
    const QString built = guide();
    QCOMPARE(guideFolder(root.path() + QStringLiteral("/bin"), built), QDir::cleanPath(built));
    const QString installed = root.path() + QStringLiteral("/share/help/C/skarnel");
    QVERIFY(QDir().mkpath(installed));
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/bin")));
    for (const QString& page : {QStringLiteral("guide-de.html"), QStringLiteral("guide-en.html")}) {
      QVERIFY(QFile::copy(built + u'/' + page, installed + u'/' + page));
    }
    QCOMPARE(guideFolder(root.path() + QStringLiteral("/bin"), built), QDir::cleanPath(installed));
    QCOMPARE(guideFolder(root.path() + QStringLiteral("/nowhere/bin"), root.path()), QString());
  }

  // Every caption in every language and units fits its control as the
  // window draws it, in the window's own fonts: a button's or box's caption
  // within its designed width, a label clear of every other control.
  void everyCaptionFits() {
    QSettings settings = store();
    MainWindow window(errors_, settings, guide(), QStringLiteral("1.0"));
    TForm1& form = window.form();
    int tightest = 1 << 20;
    QString where;
    QStringList shortOnes;
    for (Language language : {Language::German, Language::English}) {
      for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Imperial}) {
        form.controller().chooseLanguage(language);
        form.controller().chooseUnits(units);
        const auto others = form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (const layout::Control& row : layout::kForm1) {
          const QString name = QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
          auto* widget = form.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
          QVERIFY2(widget != nullptr, qPrintable(name));
          const QString caption = QString::fromUtf8(texts::caption(row, language, units).data());
          const QFontMetrics metrics(widget->font());
          int room = 1 << 20;
          if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), caption);
            QVERIFY2(form.rect().contains(label->geometry()), qPrintable(name + u' ' + caption));
            for (QWidget* other : others) {
              if (other == label || (!other->isVisible() && !other->isVisibleTo(&form))) continue;
              if (qobject_cast<QLabel*>(other) != nullptr) continue;
              QVERIFY2(!label->geometry().intersects(other->geometry()),
                       qPrintable(name + QStringLiteral(" '") + caption + QStringLiteral("' runs into ") + other->objectName()));
              if (other->geometry().top() < label->geometry().bottom() && other->geometry().bottom() > label->geometry().top() &&
                  other->geometry().left() >= label->geometry().right()) {
                room = std::min(room, other->geometry().left() - label->geometry().right() - 1);
              }
            }
            room = std::min(room, form.width() - label->geometry().right() - 1);
          } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(box);
            const int square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).right() + 1;
            room = row.width - square - 4 - metrics.horizontalAdvance(caption);
          } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            if (caption.isEmpty()) continue;
            QCOMPARE(button->text(), caption);
            room = row.width - 6 - metrics.horizontalAdvance(caption);
          } else {
            continue;
          }
          if (room < 0) shortOnes << QStringLiteral("%1 '%2' short by %3 px").arg(name, caption).arg(-room);
          if (language == Language::English && room < tightest) {
            tightest = room;
            where = QStringLiteral("%1 '%2' (%3)").arg(name, caption, units == UnitSystem::Imperial ? "imperial" : "metric");
          }
        }
      }
    }
    QVERIFY2(shortOnes.isEmpty(), qPrintable(shortOnes.join(QStringLiteral("; "))));
    qInfo("tightest English caption: %s, %d px to spare", qPrintable(where), tightest);
    QVERIFY(errors_.messages.isEmpty());
  }
};

}  // namespace skarnel
