/*
 * Checks the game's record: its name, its counts of plays and wins, and the captured play count.
 * Plays are counted through countPlay, whose argument tells whether the play was won, and both
 * counts are reset separately. The last tests look at the limits beyond which no further play may
 * be counted.
 */
#include "estadojogo.h"

#include <gtest/gtest.h>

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

    // The two resets are checked one after the other, as neither may touch the other's count.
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
    // These plays are all lost: as many wins would reach the limit for wins first.
    for (int i = 0; i < 32768; ++i) {
        estado.countPlay(false);
    }
    EXPECT_EQ(estado.njogadas(), 32768);
    EXPECT_EQ(estado.nvitorias(), 0);
    EXPECT_TRUE(estado.canCountAnotherPlay());
}

TEST(EstadoJogo, NoWinIsCountedBeyond16Bits) {
    EstadoJogo estado;
    for (int i = 0; i < 32766; ++i) {
        estado.countPlay(true);
    }
    EXPECT_TRUE(estado.canCountAnotherPlay());
    estado.countPlay(true);
    EXPECT_EQ(estado.nvitorias(), 32767);
    EXPECT_FALSE(estado.canCountAnotherPlay());

    estado.resetPlays();
    // The wins alone hold the record full here, so emptying the plays makes no room.
    EXPECT_FALSE(estado.canCountAnotherPlay());
    estado.resetWins();
    EXPECT_TRUE(estado.canCountAnotherPlay());
}

// Each count's edge, written down: the record's own counts reach them only after
// 32767 wins or 2147483647 plays.
TEST(EstadoJogo, NoPlayIsCountedBeyond32Bits) {
    // With 32766 wins one more still fits, giving 32767. At 2147483647 plays nothing fits, however
    // few the wins.
    const struct {
        std::int32_t njogadas;
        std::int16_t nvitorias;
        bool room;
    } cases[] = {
        {0, 0, true},           {32768, 0, true},
        {2147483646, 0, true},  {2147483646, 32766, true},
        {2147483647, 0, false}, {2147483647, 32766, false},
        {40000, 32767, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EstadoJogo::roomForAnotherPlay(c.njogadas, c.nvitorias), c.room)
            << c.njogadas << " plays, " << c.nvitorias << " wins";
    }
}
