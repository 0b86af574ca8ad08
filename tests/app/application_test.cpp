// The application object names its desktop entry and gives its windows the
// program's icon, also where no icon theme holds it.
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QtTest>

#include "application.h"

class ApplicationTest : public QObject {
  Q_OBJECT
 private slots:
  static void namesItsLauncherAndCarriesItsIcon() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.skarnel.Skarnel"));
    QVERIFY(QFile::exists(QStringLiteral(":/icons/io.github.skarnel.Skarnel.svg")));
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    // Drawn, not only named: the SVG support is there to paint it.
    const QPixmap pixmap = icon.pixmap(48, 48);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(48, 48));
    QVERIFY(pixmap.toImage().pixelColor(24, 24).alpha() > 0);
  }
};

int main(int argc, char* argv[]) {
  skarnel::Application application(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
