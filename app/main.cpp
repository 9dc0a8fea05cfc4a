#include "application.h"
#include "earlywork.h"
#include "firstframe.h"
#include "game.h"
#include "generator.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstFrameLog::startIfAsked(app);
    const EarlyWork early(startPictures(WindowId::F1));
    QTranslator qtTexts;
    prepareApplication(app, qtTexts);

    SystemClock clock;
    DiceGenerator generator(clock);
    Game game(generator);
    QObject::connect(&game.windows, &Registry::ended, &app, &QCoreApplication::quit);
    game.windows.show(WindowId::F1);
    return QApplication::exec();
}
