// The statistics window: the player's name, the plays and the percentage won.
#include "accessibility.h"
#include "controlnames.h"
#include "conversions.h"
#include "estatisticas.h"
#include "game.h"
#include "window.h"
#include "windowunits.h"

#include <array>

using enum Kind;

namespace {

// One text for both the llimite line and the announcement, so that what is seen and what is heard
// agree. It quotes the caption of the Reset button in F2 and has to change with it.
constexpr const char* tooManyPlays =
    "As estatísticas só contam até 32767 jogadas: carregue em «Reset» para recomeçar.";

// A plays field that holds no count (the game window was closed) changes nothing; one past
// what the statistics count says so, in place of the figures.
void verEstatisticas(HandlerContext& context) {
    Game& game = Game::of(context);
    // The plays are taken from the text of the tnj field in F2, not from a counter, so whatever
    // that field holds decides the case. The figures further down are read from the state, and so
    // have to come after this call.
    switch (capturarjogadas(game.estado, game.windows.refer(F2).text(names::tnj).toStdString())) {
    case Capture::noCount:
        return;
    case Capture::tooManyPlays:
        // Clearing comes with the message, so that figures from an earlier press do not stand
        // beside a text saying there are none.
        game.screen.clearFigures();
        game.windows.refer(F3).setText(names::llimite, tooManyPlays);
        announce(game.windows.refer(F3), tooManyPlays);
        return;
    case Capture::taken:
        break;
    }
    game.windows.refer(F3).setText(names::Tenome,
                                   QString::fromStdString(game.estado.nomejogador()));
    game.windows.refer(F3).setText(names::tjogadas,
                                   QString::fromStdString(countText(game.estado.njvistas())));
    // The percentage is optional: without a value, pv is emptied instead of keeping an old figure
    // or showing a made-up one.
    const auto percentage = percentagemvitorias(game.estado);
    game.windows.refer(F3).setText(names::pv, percentage ? QString::fromStdString(textopercentagem(
                                                               *percentage, game.decimalSeparator))
                                                         : QString());
    // Takes away the limit message that an earlier press may have left, for instance before a
    // reset brought the plays back in range.
    game.windows.refer(F3).setText(names::llimite, {});
    // Reads the three fields back, so it has to follow the setText() calls above; earlier, it
    // would speak the previous figures.
    announce(game.windows.refer(F3),
             spokenFields(game.windows.refer(F3), {names::Tenome, names::tjogadas, names::pv}));
}

// Locked, since these fields show results and take no input. shrinkToFit is set because a count
// can reach five digits, as in 32767, in a field 1215 twips wide.
constexpr Control figure(const char* name, TwipsRect place, Colour background, int tabIndex,
                         const char* accessible) {
    return {.kind = Field,
            .name = name,
            .place = place,
            .font = arial(20.25),
            .background = background,
            .foreground = highlight,
            .align = Align::Centre,
            .tabIndex = tabIndex,
            .locked = true,
            .shrinkToFit = true,
            .accessibleName = accessible};
}

// The captions end at 1440 + 2415 = 3855, which leaves 225 before the figures at 4080. Each top is
// 120 below that of its figure, 3120 against 3000 for the plays, so the pair has to be moved
// together.
constexpr Control caption(const char* name, const char* text, int top, int tabIndex) {
    return {.kind = Caption,
            .name = name,
            .caption = text,
            .place = {1440, top, 2415, 495},
            .font = arial(18),
            .background = buttonText,
            .foreground = disabledText,
            .tabIndex = tabIndex};
}

// Tab indexes run from 0 to 7 without repeats. Cverestatisticas is the one control here with a
// click handler.
constexpr std::array controls{
    Control{.kind = Field,
            .name = names::Tenome,
            .place = {1080, 1920, 4815, 525},
            .font = arial(18),
            .background = windowFrame,
            .foreground = highlight,
            .align = Align::Centre,
            .tabIndex = 6,
            .locked = true,
            .accessibleName = "Nome do jogador"},
    Control{.kind = Button,
            .name = names::Cverestatisticas,
            .caption = "Ver Estatísticas",
            .place = {2640, 5040, 2055, 495},
            .font = arialBold(11.25),
            .tabIndex = 5,
            .click = verEstatisticas},
    figure(names::pv, {4080, 3960, 1215, 735}, windowFrame, 4, "% de vitórias"),
    figure(names::tjogadas, {4080, 3000, 1215, 750}, buttonText, 2, "Nº de jogadas"),
    caption(names::Label1, "% de vitórias:", 4080, 3),
    caption(names::Lnjogadas, "Nº de jogadas:", 3120, 1),
    Control{.kind = Caption,
            .name = names::le,
            .caption = "Estatísticas",
            .place = {600, 480, 6015, 975},
            .font = arial(36),
            .background = buttonText,
            .foreground = highlightedText,
            .align = Align::Centre,
            .tabIndex = 0},
    // Why the window has no figures past what the statistics count; hidden while it has
    // nothing to say.
    Control{.kind = Caption,
            .name = names::llimite,
            .place = {120, 5580, 6990, 300},
            .font = arial(9),
            .background = buttonText,
            .foreground = disabledText,
            .align = Align::Centre,
            .tabIndex = 7,
            .hidden = true},
};

} // namespace

// The height leaves little room for more: llimite ends at 5580 + 300 = 5880 of 5910, and starts 45
// below the button, which ends at 5040 + 495 = 5535.
const WindowDefinition F3{
    .name = "F3",
    .caption = "ZAMBELO - Estatísticas",
    .background = menuText,
    .foreground = highlightedText,
    .width = 7230,
    .height = 5910,
    .controls = controls,
};
