// Draws every window as the player first sees it, the game and statistics
// windows after a play, the game window with the keyboard focus on a face box,
// on a digit field and on "JOGAR", and the game window after 123,456 plays, into
// PNG files in the folder given.
#include "controlnames.h"
#include "game.h"
#include "scriptedgenerator.h"
#include "window.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextStream>

namespace {

void save(Window& window, const QDir& folder, const QString& name) {
    window.show();
    QApplication::processEvents();
    window.grab().save(folder.filePath(name + ".png"));
    QTextStream(stdout) << folder.filePath(name + ".png") << '\n';
}

void click(Window& window, const char* button) {
    if (auto* pushButton = qobject_cast<QPushButton*>(window.control(button))) {
        pushButton->click();
    }
}

// Presses Tab in the active window until `control` has the focus.
void tabTo(Window& window, const char* control) {
    window.activateWindow();
    while (!window.isActiveWindow()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    while (QApplication::focusWidget() != window.control(control)) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    folder.mkpath(".");

    ScriptedGenerator dice({5, 2, 3, 4, 1, 6, 6, 1, 1, 1});
    Game game(dice);
    game.decimalSeparator = ",";
    for (const WindowDefinition* definition : windowDefinitions()) {
        save(game.windows.refer(*definition), folder, definition->name);
    }

    game.windows.refer(Fnome).setText(names::Tnome, "Ana Sofia");
    click(game.windows.refer(Fnome), names::Cok);
    click(game.windows.refer(F2), names::jogar);
    save(game.windows.refer(F2), folder, "F2-won");
    click(game.windows.refer(F2), names::jogar);
    click(game.windows.refer(F2), names::jogar);
    save(game.windows.refer(F2), folder, "F2-lost");
    click(game.windows.refer(F3), names::Cverestatisticas);
    save(game.windows.refer(F3), folder, "F3-figures");

    // A long game from a Reset, one play won in four.
    dice.set({5, 1, 1, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
    click(game.windows.refer(F2), names::creset);
    game.windows.refer(Fnome).setText(names::Tnome, "Ana Sofia");
    click(game.windows.refer(Fnome), names::Cok);
    for (int i = 0; i < 123456; ++i) {
        click(game.windows.refer(F2), names::jogar);
    }
    save(game.windows.refer(F2), folder, "F2-123456");
    click(game.windows.refer(F2), names::cestatisticas);
    click(game.windows.refer(F3), names::Cverestatisticas);
    save(game.windows.refer(F3), folder, "F3-123456");

    // The won play again, in a game of its own, its window then gone through by keyboard.
    ScriptedGenerator wonDice({5, 2, 3, 4, 1});
    Game keyboardGame(wonDice);
    Window& f2 = keyboardGame.windows.refer(F2);
    keyboardGame.windows.show(F2);
    click(f2, names::jogar);
    for (const char* control : {names::P2, names::t3, names::jogar}) {
        tabTo(f2, control);
        save(f2, folder, QStringLiteral("F2-focus-%1").arg(control));
    }
    return 0;
}
