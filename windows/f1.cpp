// The start window: the start picture and the ways into the game and out.
#include "controlnames.h"
#include "game.h"
#include "windowunits.h"

#include <array>

using enum Kind;

namespace {

// Fnome is shown before F1 is hidden, so the calls do not pass through a state with neither window
// up. F2 follows from there, once ok() has a name.
void comecarJogo(HandlerContext& context) {
    Game& game = Game::of(context);
    game.windows.show(Fnome);
    game.windows.hide(F1);
}

// F1 is not hidden here, unlike in the other two handlers, so the start window stays up beside the
// rules.
void instrucoes(HandlerContext& context) {
    Game& game = Game::of(context);
    game.windows.show(finstrucoes);
}

// Does not end the program itself: fautor takes over, and its own button calls endProcess().
void sair(HandlerContext& context) {
    Game& game = Game::of(context);
    game.windows.show(fautor);
    game.windows.hide(F1);
}

// Places are left, top, width and height in twips. The three buttons share one row with gaps of
// 465: 720 + 1935 = 2655, and C1 starts at 3120. The order of the list is not the tab order, where
// C1 comes first with 0. Label1 has Picture1 as its container, and its place fits within that box:
// 4440 + 1815 = 6255 of 6735.
constexpr std::array controls{
    Control{.kind = Button,
            .name = names::Command2,
            .caption = "Instruções",
            .place = {720, 5760, 1935, 495},
            .font = arialBold(11.25),
            .tabIndex = 4,
            .click = instrucoes},
    Control{.kind = Button,
            .name = names::Command1,
            .caption = "Sair",
            .place = {5520, 5760, 1935, 495},
            .font = arialBold(11.25),
            .tabIndex = 3,
            .click = sair},
    Control{.kind = Picture,
            .name = names::Picture1,
            .place = {720, 0, 6735, 5415},
            .background = buttonText,
            .tabIndex = 1,
            .picture = ":/start.jpg",
            .accessibleName = "Dois dados vermelhos"},
    Control{.kind = Caption,
            .name = names::Label1,
            .caption = "Dados...",
            .place = {4440, 3720, 1815, 615},
            .font = arialBold(15.75),
            .background = windowText,
            .foreground = activeBorder,
            .tabIndex = 2,
            .container = names::Picture1},
    Control{.kind = Button,
            .name = names::C1,
            .caption = "Começar Jogo",
            .place = {3120, 5760, 1935, 495},
            .font = arialBold(11.25),
            .tabIndex = 0,
            .click = comecarJogo},
};

} // namespace

const WindowDefinition F1{
    .name = "F1",
    .caption = "ZAMBELO",
    .background = menuText,
    .foreground = highlightedText,
    .width = 8235,
    .height = 6645,
    .controls = controls,
};
