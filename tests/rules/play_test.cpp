/*
 * Runs play() with dice known beforehand and a screen that records what is written to it. The
 * tests cover who wins, the order of the writes, the counts over many plays, when old statistics
 * figures are emptied, and the refusal once no more wins fit. The generator hands out its dice in
 * turn and starts over at the end, so a list of five gives the same throw at every play.
 */
#include "play.h"

#include "estadojogo.h"
#include "estatisticas.h"
#include "fakescreen.h"
#include "scriptedgenerator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct WinCase {
    std::vector<int> dice;
    bool won;
};

// Puts the dice and the expected outcome into GoogleTest's description of a failing row.
void PrintTo(const WinCase& row, std::ostream* out) {
    *out << "dice";
    for (const int die : row.dice) {
        *out << ' ' << die;
    }
    *out << (row.won ? ", won" : ", lost");
}

class WinRule : public testing::TestWithParam<WinCase> {};

TEST_P(WinRule, JudgesThePlayAndShowsEveryDie) {
    const auto& [dice, won] = GetParam();
    EstadoJogo estado;
    ScriptedGenerator generator(dice);
    FakeScreen screen;

    ASSERT_TRUE(play(estado, generator, screen));

    // The generator is reseeded once for each of the five dice, not once for the play.
    EXPECT_EQ(generator.reseeds, 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(screen.digits[k], std::to_string(dice[k]));
        // Faces are numbered from 0, so a die of 5 shows face 4.
        EXPECT_EQ(screen.faces[k], dice[k] - 1);
    }
    EXPECT_EQ(screen.verdict, won ? "Ganhou esta jogada!" : "Perdeu esta jogada!");
    EXPECT_EQ(screen.wins, won ? "1" : "0");
    EXPECT_EQ(screen.playsField, "1");
    EXPECT_EQ(estado.njogadas(), 1);
    EXPECT_EQ(estado.nvitorias(), won ? 1 : 0);
}

// The rows win with at least one 5 and no 6: 2 2 5 2 2 wins, 6 5 5 5 5 loses by its 6, and 4 4 3 2
// 1 loses for want of a 5. The 5 and the 6 stand at different places, so that a rule looking at
// one die alone would fail.
INSTANTIATE_TEST_SUITE_P(
    Dice, WinRule,
    testing::Values(WinCase{{5, 5, 5, 5, 5}, true}, WinCase{{5, 1, 2, 3, 4}, true},
                    WinCase{{1, 2, 3, 4, 5}, true}, WinCase{{2, 2, 5, 2, 2}, true},
                    WinCase{{1, 2, 3, 4, 6}, false}, WinCase{{5, 6, 1, 1, 1}, false},
                    WinCase{{1, 1, 1, 5, 6}, false}, WinCase{{6, 5, 5, 5, 5}, false},
                    WinCase{{6, 6, 6, 6, 6}, false}, WinCase{{1, 1, 1, 1, 1}, false},
                    WinCase{{4, 4, 3, 2, 1}, false}));

TEST(Play, WritesEachDieBeforeThrowingTheNextThenCountsThenChecksFigures) {
    EstadoJogo estado;
    ScriptedGenerator generator({5, 1, 2, 3, 4});
    FakeScreen screen;
    play(estado, generator, screen);
    // The five dice differ in value, so a digit or face written for the wrong die changes the log.
    // The "clear" at the end comes because 1 play differs from the 0 captured at the start.
    const std::vector<std::string> expected = {
        "digit 1 5", "face 1 4",  "digit 2 1", "face 2 0", "digit 3 2", "face 3 1", "digit 4 3",
        "face 4 2",  "digit 5 4", "face 5 3",  "verdict",  "wins 1",    "plays 1",  "clear",
    };
    EXPECT_EQ(screen.log, expected);
}

TEST(Play, CountsAccumulateOverPlays) {
    EstadoJogo estado;
    // Three throws of five: the first and third hold a 5 without a 6 and win, the second has a 6
    // and loses, which gives 2 wins in 3 plays.
    ScriptedGenerator generator({5, 1, 1, 1, 1, 6, 1, 1, 1, 1, 5, 5, 2, 2, 2});
    FakeScreen screen;
    for (int i = 0; i < 3; ++i) {
        play(estado, generator, screen);
    }
    EXPECT_EQ(screen.wins, "2");
    EXPECT_EQ(screen.playsField, "3");
}

// Past what a 16-bit count holds, a play is counted and written as any other.
TEST(Play, The32768thPlayIsCountedAndShown) {
    EstadoJogo estado;
    // A losing throw, as winning ones would be refused after 32767.
    ScriptedGenerator generator({1, 2, 3, 4, 6});
    FakeScreen screen;
    for (int i = 0; i < 32768; ++i) {
        ASSERT_TRUE(play(estado, generator, screen));
        // Keeps the log from growing over all these plays.
        screen.log.clear();
    }
    EXPECT_EQ(screen.playsField, "32768");
    EXPECT_EQ(screen.wins, "0");
    EXPECT_EQ(estado.njogadas(), 32768);
}

// Three plays, capture, Reset, then plays: figures survive exactly while the
// shown play count equals the captured one.
struct StaleCase {
    // Also the number that the play count has to reach again after Reset for the figures to stay.
    int playsBeforeCapture;
    bool clearedByFirstPlayAfterReset;
};

void PrintTo(const StaleCase& row, std::ostream* out) {
    *out << row.playsBeforeCapture << " plays captured, figures "
         << (row.clearedByFirstPlayAfterReset ? "cleared" : "kept")
         << " by the first play after Reset";
}

class StaleFigures : public testing::TestWithParam<StaleCase> {};

TEST_P(StaleFigures, AfterResetAreKeptOnlyWhenTheCountMatches) {
    const auto [playsBeforeCapture, cleared] = GetParam();
    EstadoJogo estado;
    ScriptedGenerator generator({1, 2, 3, 4, 5});
    FakeScreen screen;
    // This throw wins each time, which is why the percentage put on the screen below is 100.
    for (int i = 0; i < playsBeforeCapture; ++i) {
        play(estado, generator, screen);
    }
    ASSERT_EQ(capturarjogadas(estado, screen.plays()), Capture::taken);
    // The capture changes the record and not the screen, so the test writes the figures itself.
    screen.figurePlays = std::to_string(playsBeforeCapture);
    screen.figurePercentage = "100";

    screen.setPlays("0");
    estado.resetPlays();
    estado.resetWins();
    screen.setWins("0");

    // The count is now 1. With 1 captured it matches and the figures stay; with 3 captured it does
    // not and they go.
    play(estado, generator, screen);
    EXPECT_EQ(screen.figurePlays.empty(), cleared);
    EXPECT_EQ(screen.figurePercentage.empty(), cleared);

    // The count is now 2, which matches neither captured count, so the figures are gone in both
    // rows.
    play(estado, generator, screen);
    EXPECT_TRUE(screen.figurePlays.empty());
}

INSTANTIATE_TEST_SUITE_P(Captures, StaleFigures,
                         testing::Values(StaleCase{1, false}, StaleCase{3, true}));

TEST(Play, WithoutResetTheNextPlayEmptiesTheFigures) {
    EstadoJogo estado;
    ScriptedGenerator generator({1, 2, 3, 4, 5});
    FakeScreen screen;
    play(estado, generator, screen);
    EXPECT_TRUE(screen.figurePlays.empty()) << "the first play differs from the initial capture 0";

    for (int i = 0; i < 2; ++i) {
        play(estado, generator, screen);
    }
    // Three plays have been made by now, so 3 is captured and the fourth play no longer matches
    // it.
    capturarjogadas(estado, screen.plays());
    screen.figurePlays = "3";
    screen.figurePercentage = "100";
    play(estado, generator, screen);
    EXPECT_EQ(screen.figurePlays, "");
    EXPECT_EQ(screen.figurePercentage, "");
}

TEST(Play, IsRefusedOnceTheWinsCannotBeCounted) {
    EstadoJogo estado;
    ScriptedGenerator generator({5, 5, 5, 5, 5});
    FakeScreen screen;
    for (int i = 0; i < 32767; ++i) {
        ASSERT_TRUE(play(estado, generator, screen));
    }
    EXPECT_EQ(screen.wins, "32767");
    screen.log.clear();

    // The refusal comes before anything is thrown or shown: the log stays empty and both counts
    // keep their values.
    EXPECT_FALSE(play(estado, generator, screen));
    EXPECT_TRUE(screen.log.empty());
    EXPECT_EQ(estado.nvitorias(), 32767);
    EXPECT_EQ(estado.njogadas(), 32767);
}

} // namespace
