// The rules of the game.
#include "controlnames.h"
#include "windowunits.h"

#include <array>

using enum Kind;

namespace {

// Each rule gets a single row 375 twips high, so its text has to fit the given width on one line;
// the widths are set per rule for that.
constexpr Control rule(const char* name, const char* caption, int top, int width, int tabIndex) {
    return {.kind = Caption,
            .name = name,
            .caption = caption,
            .place = {240, top, width, 375},
            .font = arial(12),
            .background = buttonText,
            .foreground = buttonHighlight,
            .tabIndex = tabIndex};
}

// The tops, 480 apart from 2400 to 5280, decide the reading order, not the list or the tab
// indexes: Label7 is read first and Label4 last. One more rule would go at 5760. The texts quote
// the captions JOGAR and "Estatísticas" of F2 and state five dice and the 5 and 6 rule, so they
// have to be changed along with those.
constexpr std::array controls{
    rule(names::Label9, "Pode consultar as estatísticas do jogo, carregando em \"Estatísticas\".",
         4800, 7215, 8),
    rule(names::Label8, "Para pontuar tem de sair o 5 mas não pode sair o 6.", 2880, 6255, 7),
    rule(names::Label7, "\"Lançam-se\" 5 dados.", 2400, 4815, 6),
    rule(names::Label6, "São contabilizadas o N.º de jogadas e o N.º de vitórias.", 4320, 6255, 5),
    rule(names::Label5, "Durante um jogo, pode efectuar as jogadas que desejar.", 3840, 6255, 4),
    rule(names::Label4, "Jogue e divirta-se.", 5280, 2055, 3),
    rule(names::Label3, "Para jogar, clique no botão JOGAR.", 3360, 4815, 2),
    Control{.kind = Caption,
            .name = names::Label2,
            .caption = "O jogo:",
            .place = {240, 1560, 1095, 495},
            .font = arial(14.25),
            .background = buttonText,
            .foreground = tooltipBackground,
            .tabIndex = 1},
    Control{.kind = Caption,
            .name = names::Label1,
            .caption = "Regras / Instruções",
            .place = {0, 240, 7575, 975},
            .font = arial(36),
            .background = tooltipText,
            .foreground = tooltipBackground,
            .align = Align::Centre,
            .tabIndex = 0},
};

} // namespace

// The widest rule ends at 240 + 7215 = 7455 of 7710, and the last row at 5280 + 375 = 5655 of
// 6570.
const WindowDefinition finstrucoes{
    .name = "finstrucoes",
    .caption = "ZAMBELO - Regras e Instruções",
    .background = buttonText,
    .foreground = buttonHighlight,
    .width = 7710,
    .height = 6570,
    .controls = controls,
};
