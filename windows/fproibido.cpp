// The warning shown when statistics are asked for before any play.
#include "warninglines.h"
#include "windowunits.h"

namespace {

constexpr auto controls =
    warningLines("Ainda não foi efectuada uma jogada!", 4695,
                 "Para consultar as estatísticas tem de efectuar pelo menos uma jogada!", 1440);

} // namespace

const WindowDefinition fproibido{
    .name = "fproibido",
    .caption = "ATENÇÃO!",
    .background = menuText,
    .foreground = highlightedText,
    .width = 4590,
    .height = 3195,
    .controls = controls,
    .warning = true,
};
