/*
 * Checks the game's counters from an empty start, through resets, up to their limits. Plays and
 * wins are counted by one call but reset by two, so each reset is checked for what it leaves
 * alone. At either limit canCountAnotherPlay turns false, and the limit tests ask it both before
 * and after the last countable play.
 */
#include "estadojogo.h"

#include <gtest/gtest.h>

#include <limits>

TEST(EstadoJogo, StartsEmpty) {
    const EstadoJogo estado;
    EXPECT_EQ(estado.nomejogador(), "");
    EXPECT_EQ(estado.njogadas(), 0);
    EXPECT_EQ(estado.nvitorias(), 0);
    EXPECT_EQ(estado.njvistas(), 0);
    EXPECT_TRUE(estado.canCountAnotherPlay());
}

TEST(EstadoJogo, ResetZeroesTheCountsAndKeepsNameAndCapture) {
    EstadoJogo estado;
    estado.acceptName("Ana");
    estado.countPlay(false);
    estado.countPlay(true);
    estado.countPlay(false);
    EXPECT_EQ(estado.njogadas(), 3);
    EXPECT_EQ(estado.nvitorias(), 1);
    estado.captureViewed(3);

    // This leaves the wins alone, so for a moment there is 1 win in 0 plays; a full reset takes
    // both calls.
    estado.resetPlays();
    EXPECT_EQ(estado.njogadas(), 0);
    EXPECT_EQ(estado.nvitorias(), 1);
    estado.resetWins();
    EXPECT_EQ(estado.njogadas(), 0);
    EXPECT_EQ(estado.nvitorias(), 0);
    EXPECT_EQ(estado.nomejogador(), "Ana");
    EXPECT_EQ(estado.njvistas(), 3);

    estado.acceptName(" Rui ");
    EXPECT_EQ(estado.nomejogador(), " Rui ");
}

TEST(EstadoJogo, PlaysCountPast16Bits) {
    EstadoJogo estado;
    for (int i = 0; i < 32768; ++i) {
        estado.countPlay(false);
    }
    EXPECT_EQ(estado.njogadas(), 32768);
    EXPECT_EQ(estado.nvitorias(), 0);
    EXPECT_TRUE(estado.canCountAnotherPlay());
}

TEST(EstadoJogo, NoWinIsCountedBeyond16Bits) {
    EstadoJogo estado;
    // Stops one short of 32767, the largest signed 16-bit value, so that the limit is seen to fall
    // exactly on the next win.
    for (int i = 0; i < 32766; ++i) {
        estado.countPlay(true);
    }
    EXPECT_TRUE(estado.canCountAnotherPlay());
    estado.countPlay(true);
    EXPECT_EQ(estado.nvitorias(), 32767);
    EXPECT_FALSE(estado.canCountAnotherPlay());

    // The wins alone hold the game at its limit, so emptying the plays does not free it.
    estado.resetPlays();
    EXPECT_FALSE(estado.canCountAnotherPlay());
    estado.resetWins();
    EXPECT_TRUE(estado.canCountAnotherPlay());
}

TEST(EstadoJogo, NoPlayIsCountedBeyond32Bits) {
    EstadoJogo estado;
    constexpr auto most = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t i = 0; i < most - 1; ++i) {
        estado.countPlay(false);
    }
    EXPECT_TRUE(estado.canCountAnotherPlay());
    estado.countPlay(false);
    EXPECT_EQ(estado.njogadas(), most);
    EXPECT_FALSE(estado.canCountAnotherPlay());
}
