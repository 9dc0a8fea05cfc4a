/*
 * Runs one play from the throw to the counts. Each die's digit is written to the screen and read
 * back, so the face and the verdict follow from the displayed text, not from the draw. The play is
 * counted before the counts are shown, since both texts come from the updated state.
 */
#include "play.h"

#include "conversions.h"
#include "estadojogo.h"
#include "gamescreen.h"
#include "generator.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

void throwDie(int die, Generator& generator, GameScreen& screen) {
    generator.reseed();
    const float r = generator.draw();
    // A draw below 1 gives 1 to 6: 0.5 becomes floor(3.0) + 1 = 4.
    const auto v = static_cast<float>(std::floor(static_cast<double>(r) * 6.0) + 1.0);
    screen.setDigit(die, countText(static_cast<int>(v)));
    const double d = lenientNumber(screen.digit(die));
    screen.showFace(die, static_cast<int>(std::lround(d - 1.0)));
}

// At least one 5 and no 6, as the disjunction of one term per die.
bool judge(GameScreen& screen) {
    std::array<double, diceCount> e{};
    for (int die = 1; die <= diceCount; ++die) {
        // A digit that cannot be read becomes NaN, which equals neither 5 nor 6, so that die can
        // neither win nor spoil the play.
        e[die - 1] =
            strictNumber(screen.digit(die)).value_or(std::numeric_limits<double>::quiet_NaN());
    }
    bool won = false;
    for (int k = 0; k < diceCount; ++k) {
        bool term = e[k] == 5.0;
        for (int j = 0; j < diceCount; ++j) {
            if (j != k) {
                term = term && e[j] != 6.0;
            }
        }
        won = won || term;
    }
    return won;
}

} // namespace

bool play(EstadoJogo& estado, Generator& generator, GameScreen& screen) {
    if (!estado.canCountAnotherPlay()) {
        return false;
    }
    for (int die = 1; die <= diceCount; ++die) {
        throwDie(die, generator, screen);
    }

    const bool won = judge(screen);
    screen.setVerdict(won ? wonText : lostText);
    estado.countPlay(won);
    screen.setWins(countText(estado.nvitorias()));
    screen.setPlays(countText(estado.njogadas()));

    const auto shown = strictNumber(screen.plays());
    if (!shown || *shown != static_cast<double>(estado.njvistas())) {
        screen.clearFigures();
    }
    return true;
}
