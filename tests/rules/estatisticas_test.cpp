/*
 * Checks the statistics drawn from the game's record: when they are available, how the shown play
 * count is captured, and how the share of wins is worked out and written. A capture has to come
 * before a percentage, because the wins are divided by the captured count and not by the running
 * one.
 */
#include "estatisticas.h"

#include "estadojogo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Wins and captured plays, reached through the record's own operations; whether the
// plays were captured.
[[nodiscard]] bool reach(EstadoJogo& estado, int wins, int plays) {
    // The first plays are the won ones: reach(estado, 1, 3) counts won, lost, lost. Wins above
    // plays would not be reached.
    for (int i = 0; i < plays; ++i) {
        estado.countPlay(i < wins);
    }
    return capturarjogadas(estado, std::to_string(plays)) == Capture::taken;
}

struct PercentageCase {
    int wins;
    int plays;
    const char* comma;
};

// GoogleTest finds this by its name and argument type and uses it to describe a failing row.
void PrintTo(const PercentageCase& row, std::ostream* out) {
    *out << row.wins << " of " << row.plays << " plays won, " << row.comma;
}

class Percentage : public testing::TestWithParam<PercentageCase> {};

TEST_P(Percentage, IsRoundedHalfEvenAndWrittenShortest) {
    const auto [wins, plays, comma] = GetParam();
    EstadoJogo estado;
    ASSERT_TRUE(reach(estado, wins, plays));
    const auto p = percentagemvitorias(estado);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(textopercentagem(*p, ","), comma);

    // The table is written with commas, so the expected text for the other separator is made from
    // it. A whole number such as "50" has none and stays the same.
    std::string point = comma;
    for (auto& c : point) {
        c = c == ',' ? '.' : c;
    }
    EXPECT_EQ(textopercentagem(*p, "."), point);
}

// 1 of 32 is exactly 3,125 and goes to the even 3,12, while 3 of 32 is 9,375 and goes to 9,38.
// Zeros at the end are dropped, so 1 of 8 reads 12,5.
INSTANTIATE_TEST_SUITE_P(
    Table, Percentage,
    testing::Values(PercentageCase{1, 2, "50"}, PercentageCase{1, 3, "33,33"},
                    PercentageCase{2, 3, "66,67"}, PercentageCase{1, 7, "14,29"},
                    PercentageCase{1, 8, "12,5"}, PercentageCase{1, 32, "3,12"},
                    PercentageCase{3, 32, "9,38"}, PercentageCase{0, 5, "0"},
                    PercentageCase{5, 5, "100"}, PercentageCase{1, 200, "0,5"},
                    PercentageCase{1, 3000, "0,03"}, PercentageCase{400, 1000, "40"},
                    // Halfway in decimal but not in binary: the exact quotient decides.
                    PercentageCase{1, 4000, "0,02"}, PercentageCase{3, 4000, "0,08"},
                    PercentageCase{5, 4000, "0,12"}, PercentageCase{7, 32000, "0,02"},
                    PercentageCase{1, 32767, "0"}, PercentageCase{32767, 32767, "100"}));

TEST(Statistics, AreAvailableFromTheFirstPlayUntilReset) {
    EstadoJogo estado;
    EXPECT_FALSE(estatisticasdisponiveis(estado));
    estado.countPlay(false);
    EXPECT_TRUE(estatisticasdisponiveis(estado));
    estado.resetPlays();
    estado.resetWins();
    EXPECT_FALSE(estatisticasdisponiveis(estado));
}

TEST(Statistics, CaptureTakesTheShownCountAndTellsWhyItTakesNone) {
    using enum Capture;
    const struct {
        const char* text;
        Capture found;
        int njvistas;
    } cases[] = {
        {"17", taken, 17},
        {"0", taken, 0},
        {"32767", taken, 32767},
        {"2.5", taken, 2},
        {"3.5", taken, 4},
        {"32767.5", tooManyPlays, 9},
        {"32768", tooManyPlays, 9},
        {"40000", tooManyPlays, 9},
        {"2147483647", tooManyPlays, 9},
        {"", noCount, 9},
        {"-1", noCount, 9},
        {"abc", noCount, 9},
        {"1e3", noCount, 9},
    };
    // The 9 captured beforehand shows whether a refused text leaves the old capture alone. Halves
    // go to the even number: 2.5 gives 2, 3.5 gives 4, and 32767.5 would give 32768, one too many.
    for (const auto& c : cases) {
        EstadoJogo estado;
        estado.captureViewed(9);
        EXPECT_EQ(capturarjogadas(estado, c.text), c.found) << '"' << c.text << '"';
        EXPECT_EQ(estado.njvistas(), c.njvistas) << '"' << c.text << '"';
    }
}

TEST(Statistics, PercentageHasNoValueBeforeAnyCapturedPlay) {
    EstadoJogo estado;
    EXPECT_FALSE(percentagemvitorias(estado).has_value());
    estado.countPlay(true);
    // Capturing 0 succeeds, yet leaves nothing to divide by, even with a play counted.
    ASSERT_EQ(capturarjogadas(estado, "0"), Capture::taken);
    EXPECT_FALSE(percentagemvitorias(estado).has_value());
}

TEST(Statistics, TwoViewsInARowGiveTheSameFigures) {
    EstadoJogo estado;
    ASSERT_TRUE(reach(estado, 1, 3));
    const auto first = textopercentagem(*percentagemvitorias(estado), ",");
    ASSERT_EQ(capturarjogadas(estado, "3"), Capture::taken);
    EXPECT_EQ(textopercentagem(*percentagemvitorias(estado), ","), first);
}

} // namespace
