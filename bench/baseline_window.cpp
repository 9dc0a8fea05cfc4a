// The baseline for the game's start: a Qt program that shows one window of the start window's
// size with one label in it, and does nothing else.
#include "firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstFrameLog::startIfAsked(app);
    QWidget window;
    window.setWindowTitle("ZAMBELO");
    window.resize(549, 443);
    QLabel label("Dados...", &window);
    label.move(296, 248);
    window.show();
    return QApplication::exec();
}
