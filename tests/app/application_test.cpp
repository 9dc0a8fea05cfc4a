// What the program sets up before its first window: Qt's texts, the icon, the pictures decoded
// early for the start window.
#include "application.h"
#include "earlywork.h"
#include "window.h"
#include "windowunits.h"

#include <QApplication>
#include <QIcon>
#include <QTest>
#include <QTranslator>

class ApplicationTest : public QObject {
    Q_OBJECT

  private slots:
    void qtTextsReadInPortugueseAndEveryWindowHasTheIcon() {
        Window window(F1, windowDefinitions());
        QTranslator qtTexts;
        prepareApplication(*qApp, qtTexts);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QString("&Copiar"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"),
                 QString("Seleccionar Tudo"));
        // The icon comes once a window has shown its first frame, not before.
        QVERIFY(QApplication::windowIcon().isNull());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!window.windowIcon().isNull());
        const QIcon icon = QApplication::windowIcon();
        const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        QCOMPARE(icon.availableSizes(), sizes);
        for (const QSize size : sizes) {
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), size);
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // a transparent corner
            QCOMPARE(image.pixelColor(size.width() / 2, size.height() * 6 / 10), QColor(Qt::white));
        }
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        // The menu entry's file name, and the X11 window class its StartupWMClass names.
        QCOMPARE(QGuiApplication::desktopFileName(), QString("io.github.zambelo"));
        QCOMPARE(QCoreApplication::applicationName(), QString("zambelo"));
        QApplication::removeTranslator(&qtTexts);
    }

    // What the program decodes early for its start window is what building that window and
    // showing the icon take: every picture, and nothing decoded besides.
    void theStartWindowAndTheIconTakeEveryEarlyPicture() {
        const QStringList icons{":/icons/16x16/zambelo.png",   ":/icons/32x32/zambelo.png",
                                ":/icons/48x48/zambelo.png",   ":/icons/64x64/zambelo.png",
                                ":/icons/128x128/zambelo.png", ":/icons/256x256/zambelo.png"};
        QCOMPARE(startPictures(F1), QStringList{":/start.jpg"} + icons);

        EarlyWork early(startPictures(F1));
        QTranslator qtTexts;
        prepareApplication(*qApp, qtTexts, &early);
        Window f1(F1, windowDefinitions(), &early);
        QStringList untaken = early.untaken();
        QCOMPARE(untaken.size(), icons.size());
        for (const QString& icon : icons) {
            QVERIFY2(untaken.contains(icon), qPrintable(icon));
        }
        f1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f1));
        QTRY_COMPARE(f1.windowIcon().pixmap(QSize(32, 32)).size(), QSize(32, 32));
        QCOMPARE(early.untaken(), QStringList{});
        QCOMPARE(early.decodedLate(), QStringList{});
        QApplication::removeTranslator(&qtTexts);
    }
};

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
