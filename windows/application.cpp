#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Every size of the icon, so that the window manager picks rather than scales. Given their
// sizes, the PNG images are decoded only when a window first needs its icon.
QIcon programIcon() {
    QIcon icon;
    for (int side : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/zambelo.png").arg(side), QSize(side, side));
    }
    return icon;
}

} // namespace

void prepareApplication(QApplication& app, QTranslator& qtTexts) {
    QApplication::setQuitOnLastWindowClosed(false); // the registry decides when the game ends
    QApplication::setWindowIcon(programIcon());
    QCoreApplication::setApplicationName("zambelo"); // the window class the menu entry names
    QGuiApplication::setDesktopFileName("zambelo");
    if (qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Portugal), "qt", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&qtTexts);
    }
}
