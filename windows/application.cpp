#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void prepareApplication(QApplication& app, QTranslator& qtTexts) {
    QApplication::setQuitOnLastWindowClosed(false); // the registry decides when the game ends
    QApplication::setWindowIcon(QIcon(":/zambelo.ico"));
    QCoreApplication::setApplicationName("zambelo"); // the window class the menu entry names
    QGuiApplication::setDesktopFileName("zambelo");
    if (qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Portugal), "qt", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&qtTexts);
    }
}
