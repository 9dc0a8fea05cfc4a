// The game window: five dice, the verdict, the counts and four buttons.
#include "accessibility.h"
#include "controlnames.h"
#include "estatisticas.h"
#include "game.h"
#include "play.h"
#include "window.h"
#include "windowunits.h"

#include <array>

using enum Kind;

namespace {

// "Perdeu esta jogada! Dados: 4, 6, 1, 5, 2"
QString playHeard(Game& game) {
    // Both parts are read back from what the game shows, so this has to run after play(), or the
    // previous throw would be spoken. Dice are numbered from 1 here, unlike the elements of Pd1,
    // which start at 0.
    QStringList dice;
    for (int die = 1; die <= diceCount; ++die) {
        dice.append(QString::fromStdString(game.screen.digit(die)));
    }
    return game.windows.refer(F2).text(names::lgp) + " Dados: " + dice.join(", ");
}

void jogar(HandlerContext& context) {
    Game& game = Game::of(context);
    // Always counted: the button goes disabled with the last play that can be counted.
    play(game.estado, game.generator, game.screen);
    // Asked after the play, because that play may have been the last one that can be counted.
    // Asked before it, the button would stay enabled for one press too many.
    game.windows.refer(F2).setEnabled(names::jogar, game.estado.canCountAnotherPlay());
    announce(game.windows.refer(F2), playHeard(game));
}

// Keeps the window and the state in step: the text of tnj goes with resetPlays() and that of tv
// with resetWins(). Changing one without the other would leave the fields showing counts that the
// state no longer has. The player goes back through Fnome before playing on.
void reset(HandlerContext& context) {
    Game& game = Game::of(context);
    game.windows.hide(F2);
    game.windows.show(Fnome);
    // pnada is a hidden picture box whose definition gives no picture, so copying it into a face
    // box blanks that box.
    for (const char* box : faceBoxes) {
        game.windows.refer(F2).copyPicture(box, names::pnada);
    }
    game.windows.refer(F2).setText(names::tnj, "0");
    game.estado.resetPlays();
    game.windows.refer(F2).setText(names::tv, "0");
    game.estado.resetWins();
    // Has to follow resetPlays(): with the old count still in place, a button disabled at the
    // limit would stay disabled.
    game.windows.refer(F2).setEnabled(names::jogar, game.estado.canCountAnotherPlay());
    // The fields are read here, after both were set to "0", so the zeros are what is spoken. The
    // announcement goes to Fnome because F2 is already hidden.
    announceOnArrival(game.windows.refer(Fnome),
                      spokenFields(game.windows.refer(F2), {names::tnj, names::tv}));
}

// Chooses the window from the state alone. No figures are worked out here; F3 gets them when its
// own button runs verEstatisticas().
void estatisticas(HandlerContext& context) {
    Game& game = Game::of(context);
    game.windows.show(estatisticasdisponiveis(game.estado) ? F3 : fproibido);
}

void sair(HandlerContext& context) {
    Game& game = Game::of(context);
    game.windows.show(fautor);
    game.windows.hide(F2);
}

// The boxes stand 1320 twips apart, from 1320 for p1 to 6600 for P5, at the same left and top as
// the digit fields, so moving a die means changing both. The faces of Pd1 are 825 or 840 wide,
// more than the 735 given here, which is where autoSize matters.
constexpr Control faceBox(const char* name, int left, int tabIndex, const char* accessible) {
    return {.kind = Picture,
            .name = name,
            .place = {left, 1080, 735, 735},
            .background = menuText,
            .tabIndex = tabIndex,
            .autoSize = true,
            .accessibleName = accessible};
}

// Place and background are parameters because the five fields differ: t4 is 645 high where the
// others have 615, and t2 has menuText where the others have windowFrame. The accessible name is
// the same as that of the face box in the same spot.
constexpr Control digitField(const char* name, TwipsRect place, Colour background, int tabIndex,
                             const char* accessible) {
    return {.kind = Field,
            .name = name,
            .place = place,
            .font = arial(20.25),
            .background = background,
            .foreground = highlight,
            .align = Align::Centre,
            .tabIndex = tabIndex,
            .accessibleName = accessible};
}

// The six faces share the name Pd1 and are told apart by index, which is one less than the face:
// index 5 holds face6.bmp and is spoken as "6". They are hidden and lie on one spot, so they are a
// store of pictures and not part of the visible layout. Odd faces measure 825 by 705 and even ones
// 840 by 720.
constexpr Control face(int index, const char* picture, const char* spoken, int width, int height,
                       int tabIndex) {
    return {.kind = Picture,
            .name = names::Pd1,
            .index = index,
            .place = {120, 360, width, height},
            .tabIndex = tabIndex,
            .autoSize = true,
            .hidden = true,
            .picture = picture,
            .pictureText = spoken};
}

// The row has gaps of 225 twips: JOGAR ends at 120 + 1935 = 2055 and Reset starts at 2280. Each
// place is written out by hand, so a wider button means moving those to its right.
constexpr Control button(const char* name, const char* caption, TwipsRect place, int tabIndex,
                         Handler click) {
    return {.kind = Button,
            .name = name,
            .caption = caption,
            .place = place,
            .font = arialBold(11.25),
            .tabIndex = tabIndex,
            .click = click};
}

// Each left is that of the die plus 120, such as 1440 for p1 at 1320. The top of 1920 clears the
// face boxes, which are defined to end at 1080 + 735 = 1815.
constexpr Control dieCaption(const char* name, const char* caption, int left, int tabIndex) {
    return {.kind = Caption,
            .name = name,
            .caption = caption,
            .place = {left, 1920, 615, 255},
            .font = arial(9),
            .background = buttonText,
            .foreground = buttonFace,
            .tabIndex = tabIndex};
}

// Tab indexes run from 0 to 33 with no repeats, so a new control can take 34; the order of the
// list is a different one. The white of lnj and lv, 0x00FFFFFF, is a plain colour and not a system
// role, so it stays white under whichever palette is in use, while their backgrounds follow the
// palette.
constexpr std::array controls{
    faceBox(names::P4, 5280, 33, "Dado 4"),
    faceBox(names::P3, 3960, 32, "Dado 3"),
    Control{.kind = Picture,
            .name = names::pnada,
            .place = {240, 1320, 735, 615},
            .background = menuText,
            .tabIndex = 31,
            .hidden = true},
    faceBox(names::P5, 6600, 30, "Dado 5"),
    digitField(names::t3, {3960, 1080, 735, 615}, windowFrame, 29, "Dado 3"),
    faceBox(names::P2, 2640, 28, "Dado 2"),
    faceBox(names::p1, 1320, 27, "Dado 1"),
    face(5, ":/faces/face6.bmp", "6", 840, 720, 26),
    face(4, ":/faces/face5.bmp", "5", 825, 705, 25),
    face(3, ":/faces/face4.bmp", "4", 840, 720, 24),
    face(2, ":/faces/face3.bmp", "3", 825, 705, 23),
    face(1, ":/faces/face2.bmp", "2", 840, 720, 22),
    face(0, ":/faces/face1.bmp", "1", 825, 705, 21),
    Control{.kind = Picture,
            .name = names::Picture2,
            .place = {5640, 3120, 4335, 3015},
            .tabIndex = 20,
            .picture = ":/falling.jpg",
            .accessibleName = "Dados a cair"},
    Control{.kind = Picture,
            .name = names::Picture1,
            .place = {120, 3360, 2055, 2415},
            .tabIndex = 19,
            .picture = ":/standing.jpg",
            .accessibleName = "Dados translúcidos"},
    button(names::cestatisticas, "Estatísticas", {4440, 6600, 1815, 615}, 18, estatisticas),
    button(names::creset, "Reset", {2280, 6600, 1935, 615}, 17, reset),
    button(names::sair, "SAIR", {6480, 6600, 1935, 615}, 16, sair),
    button(names::jogar, "JOGAR", {120, 6600, 1935, 615}, 15, jogar),
    Control{.kind = Field,
            .name = names::tnj,
            .place = {4560, 4800, 735, 495},
            .font = arial(14.25),
            .background = menuText,
            .foreground = windowBackground,
            .align = Align::Centre,
            .tabIndex = 14,
            .locked = true,
            .shrinkToFit = true,
            .accessibleName = "Nº de jogadas"},
    Control{.kind = Field,
            .name = names::tv,
            .place = {4560, 3840, 735, 495},
            .font = arial(14.25),
            .background = windowFrame,
            .foreground = windowBackground,
            .align = Align::Centre,
            .tabIndex = 12,
            .locked = true,
            .shrinkToFit = true,
            .accessibleName = "Nº de vitórias"},
    digitField(names::t5, {6600, 1080, 735, 615}, windowFrame, 4, "Dado 5"),
    digitField(names::t4, {5280, 1080, 735, 645}, windowFrame, 3, "Dado 4"),
    digitField(names::t2, {2640, 1080, 735, 615}, menuText, 2, "Dado 2"),
    digitField(names::t1, {1320, 1080, 735, 615}, windowFrame, 1, "Dado 1"),
    Control{.kind = Caption,
            .name = names::lnj,
            .caption = "Nº de jogadas:",
            .place = {2640, 4800, 1815, 375},
            .font = arialBold(12.75),
            .background = tooltipText,
            .foreground = 0x00FFFFFF,
            .tabIndex = 13},
    Control{.kind = Caption,
            .name = names::lv,
            .caption = "Nº de vitórias:",
            .place = {2640, 3840, 1815, 375},
            .font = arialBold(12.75),
            .background = buttonText,
            .foreground = 0x00FFFFFF,
            .tabIndex = 11},
    Control{.kind = Caption,
            .name = names::lgp,
            .place = {2640, 2520, 4815, 495},
            .font = arial(15.75),
            .background = menuText,
            .foreground = highlightedText,
            .tabIndex = 10},
    dieCaption(names::d5, "Dado5", 6720, 9),
    dieCaption(names::d4, "Dado4", 5400, 8),
    dieCaption(names::d3, "Dado3", 4080, 7),
    dieCaption(names::d2, "Dado2", 2760, 6),
    dieCaption(names::d1, "Dado1", 1440, 5),
    Control{.kind = Caption,
            .name = names::l1,
            .caption = "Clique em \"JOGAR\" para jogar! ",
            .place = {0, 240, 8415, 615},
            .font = arial(26.25),
            .background = buttonText,
            .foreground = buttonFace,
            .align = Align::Centre,
            .tabIndex = 0},
};

} // namespace

// The size is tied to the button row: SAIR ends at 6480 + 1935 = 8415 of 8490 across, and the row
// ends at 6600 + 615 = 7215 of 7425 down.
const WindowDefinition F2{
    .name = "F2",
    .caption = "ZAMBELO - Jogar",
    .background = buttonText,
    .foreground = highlightedText,
    .width = 8490,
    .height = 7425,
    .controls = controls,
};
