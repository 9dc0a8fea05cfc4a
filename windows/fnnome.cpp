// The warning shown when "OK!" finds no name.
#include "windowunits.h"

#include <array>

using enum Kind;

namespace {

constexpr std::array controls{
    Control{.kind = Label,
            .name = "Label2",
            .caption = "O nome do jogador não foi inserido.",
            .place = {0, 480, 4935, 495},
            .font = arialBold(12.75),
            .background = 0x80000012,
            .foreground = 0x80000018,
            .align = Align::Centre,
            .tabIndex = 1},
    Control{.kind = Label,
            .name = "Label1",
            .caption = "Tem de inserir o nome do jogador para poder jogar!",
            .place = {360, 1560, 3855, 735},
            .font = arial(12),
            .background = 0x80000012,
            .foreground = 0x80000016,
            .align = Align::Centre,
            .tabIndex = 0},
};

} // namespace

const WindowDefinition fnnomeDefinition{
    .id = WindowId::Fnnome,
    .name = "Fnnome",
    .caption = "ATENÇÃO!",
    .background = 0x80000012,
    .foreground = 0x8000000E,
    .width = 4635,
    .height = 3090,
    .controls = controls,
};
