// What the program sets up before its first window: Qt's texts and the icon.
#include "application.h"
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
};

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
