// The baseline for the game's start: a Qt program that shows one empty window
// of the start window's size and does nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("ZAMBELO");
    window.resize(549, 443);
    window.show();
    return QApplication::exec();
}
