// The warning shown when statistics are asked for before any play.
#include "windowunits.h"

#include <array>

using enum Kind;

namespace {

constexpr std::array controls{
    Control{.kind = Label,
            .name = "Label2",
            .caption = "Ainda não foi efectuada uma jogada!",
            .place = {0, 480, 4695, 495},
            .font = arialBold(12.75),
            .background = 0x80000012,
            .foreground = 0x80000018,
            .align = Align::Centre,
            .tabIndex = 1},
    Control{.kind = Label,
            .name = "Label1",
            .caption = "Para consultar as estatísticas tem de efectuar pelo menos uma jogada!",
            .place = {360, 1440, 3855, 735},
            .font = arial(12),
            .background = 0x80000012,
            .foreground = 0x80000016,
            .align = Align::Centre,
            .tabIndex = 0},
};

} // namespace

const WindowDefinition fproibidoDefinition{
    .id = WindowId::fproibido,
    .name = "fproibido",
    .caption = "ATENÇÃO!",
    .background = 0x80000007,
    .foreground = 0x8000000E,
    .width = 4590,
    .height = 3195,
    .controls = controls,
};
