// The name window.
#include "controlnames.h"
#include "game.h"
#include "window.h"
#include "windowunits.h"

#include <array>

using enum Kind;

namespace {

// Any text that is not empty is a name, exactly as typed.
void ok(HandlerContext& context) {
    // The test is for an empty string alone, so a single space passes as a name.
    Game& game = Game::of(context);
    const QString name = game.windows.refer(Fnome).text(names::Tnome);
    if (name.isEmpty()) {
        game.windows.show(Fnnome);
        return;
    }
    // The name goes to two places, the state and the Tenome field of F3, so F3 has it even before
    // verEstatisticas() fills that field from the state.
    game.estado.acceptName(name.toStdString());
    game.windows.refer(F3).setText(names::Tenome, name);
    game.windows.hide(Fnome);
    game.windows.show(F2);
    // Leaves the field blank for the next player, since Reset in F2 comes back to this window. The
    // name was copied out above.
    game.windows.refer(Fnome).setText(names::Tnome, {});
}

// Tnome gives no colours, so it takes the defaults of its kind. Its accessible name repeats the
// text of Label1, and the two should change together.
constexpr std::array controls{
    Control{.kind = Button,
            .name = names::Cok,
            .caption = "OK!",
            .place = {1440, 2400, 1095, 495},
            .font = arialBold(11.25),
            .tabIndex = 2,
            .click = ok},
    Control{.kind = Field,
            .name = names::Tnome,
            .place = {840, 1440, 2295, 495},
            .font = arial(12),
            .tabIndex = 1,
            .accessibleName = "Insira o seu nome"},
    Control{.kind = Caption,
            .name = names::Label1,
            .caption = "Insira o seu nome:",
            .place = {360, 480, 3255, 615},
            .font = berlinSans(20.25),
            .background = buttonText,
            .foreground = highlightedText,
            .align = Align::Centre,
            .tabIndex = 0},
};

} // namespace

const WindowDefinition Fnome{
    .name = "Fnome",
    .caption = "ZAMBELO",
    .background = menuText,
    .foreground = highlightedText,
    .width = 3990,
    .height = 3765,
    .controls = controls,
};
