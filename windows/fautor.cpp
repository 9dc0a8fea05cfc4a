// The credits; their "SAIR" ends the program.
#include "controlnames.h"
#include "game.h"
#include "windowunits.h"

#include <array>

using enum Kind;

namespace {

// The sair() handlers of F1 and F2 lead here by showing this window, so leaving the game takes a
// second press.
void sairJogo(HandlerContext& context) {
    Game& game = Game::of(context);
    game.windows.endProcess();
}

// Both colours are parameters because Label5 has its own pair, highlightedText on menuText, while
// the other two lines share buttonHighlight on buttonText.
constexpr Control creditLine(const char* name, const char* caption, TwipsRect place,
                             Colour background, Colour foreground, int tabIndex) {
    return {.kind = Caption,
            .name = name,
            .caption = caption,
            .place = place,
            .font = arial(9.75),
            .background = background,
            .foreground = foreground,
            .tabIndex = tabIndex};
}

constexpr std::array controls{
    Control{.kind = Button,
            .name = names::csair,
            .caption = "SAIR",
            .place = {2400, 3240, 855, 375},
            .font = arialBold(11.25),
            .tabIndex = 3,
            .click = sairJogo},
    creditLine(names::Label5, "Até breve!", {480, 2160, 1095, 255}, menuText, highlightedText, 4),
    creditLine(names::Label4, "Versão 1.0 (2026)", {480, 1440, 2175, 255}, buttonText,
               buttonHighlight, 2),
    creditLine(names::Label3, "Feito em C++ com Qt 6, para Linux.", {480, 1800, 3495, 255},
               buttonText, buttonHighlight, 1),
    Control{.kind = Caption,
            .name = names::Label2,
            .caption = "ZAMBELO - Jogo de Dados",
            .place = {360, 480, 4455, 375},
            .font = {.family = "Arial",
                     .points = 14.25,
                     .italic = true,
                     .underline = true,
                     .standIn = arialStandIn},
            .background = buttonText,
            .foreground = lightEdge,
            .tabIndex = 0},
};

} // namespace

// The widest control, Label2, ends at 360 + 4455 = 4815 of 5670.
const WindowDefinition fautor{
    .name = "fautor",
    .caption = "ZAMBELO - Autor",
    .background = buttonText,
    .foreground = buttonHighlight,
    .width = 5670,
    .height = 4455,
    .controls = controls,
};
