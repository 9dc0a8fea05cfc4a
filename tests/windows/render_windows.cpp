// Draws every window as the player first sees it, the game and statistics
// windows after a play, and the game window after 123,456 plays, into PNG files
// in the folder given.
#include "game.h"
#include "scriptedgenerator.h"
#include "window.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTextStream>

#include <array>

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

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    folder.mkpath(".");

    ScriptedGenerator dice({5, 2, 3, 4, 1, 6, 6, 1, 1, 1});
    Game game(dice);
    game.decimalSeparator = ",";
    using enum WindowId;
    const std::array<std::pair<WindowId, const char*>, 8> windows{{{F1, "F1"},
                                                                   {Fnome, "Fnome"},
                                                                   {Fnnome, "Fnnome"},
                                                                   {F2, "F2"},
                                                                   {F3, "F3"},
                                                                   {fproibido, "fproibido"},
                                                                   {finstrucoes, "finstrucoes"},
                                                                   {fautor, "fautor"}}};
    for (const auto& [id, name] : windows) {
        save(game.windows.refer(id), folder, name);
    }

    game.windows.refer(Fnome).setText("Tnome", "Ana Sofia");
    click(game.windows.refer(Fnome), "Cok");
    click(game.windows.refer(F2), "jogar");
    save(game.windows.refer(F2), folder, "F2-won");
    click(game.windows.refer(F2), "jogar");
    click(game.windows.refer(F2), "jogar");
    save(game.windows.refer(F2), folder, "F2-lost");
    click(game.windows.refer(F3), "Cverestatisticas");
    save(game.windows.refer(F3), folder, "F3-figures");

    // A long game from a Reset, one play won in four.
    dice.set({5, 1, 1, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
    click(game.windows.refer(F2), "creset");
    game.windows.refer(Fnome).setText("Tnome", "Ana Sofia");
    click(game.windows.refer(Fnome), "Cok");
    for (int i = 0; i < 123456; ++i) {
        click(game.windows.refer(F2), "jogar");
    }
    save(game.windows.refer(F2), folder, "F2-123456");
    click(game.windows.refer(F2), "cestatisticas");
    click(game.windows.refer(F3), "Cverestatisticas");
    save(game.windows.refer(F3), folder, "F3-123456");
    return 0;
}
