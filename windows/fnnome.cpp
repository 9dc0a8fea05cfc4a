// The warning shown when "OK!" finds no name.
#include "warninglines.h"
#include "windowunits.h"

namespace {

// Built at compile time, so warningLines() has to stay constexpr.
constexpr auto controls = warningLines("O nome do jogador não foi inserido.", 4935,
                                       "Tem de inserir o nome do jogador para poder jogar!", 1560);

} // namespace

// Comes up over the name window, which ok() leaves open with its field still empty.
const WindowDefinition Fnnome{
    .name = "Fnnome",
    .caption = "ATENÇÃO!",
    .background = buttonText,
    .foreground = highlightedText,
    .width = 4635,
    .height = 3090,
    .controls = controls,
    .warning = true,
};
