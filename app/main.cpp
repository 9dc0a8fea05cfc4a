#include "definition.h"
#include "game.h"
#include "generator.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // the windows decide when the game ends
    app.setWindowIcon(QIcon(":/zambelo.ico"));
    QGuiApplication::setDesktopFileName("zambelo");

    // Qt's own texts (the fields' context menus) in European Portuguese.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Portugal), "qt", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTexts);
    }

    SystemClock clock;
    DiceGenerator generator(clock);
    Game game(generator);
    QObject::connect(&game.windows, &Registry::ended, &app, &QCoreApplication::quit);
    game.windows.show(WindowId::F1);
    return QApplication::exec();
}
