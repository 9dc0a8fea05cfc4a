#include "estatisticas.h"

#include "estadojogo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Wins and captured plays, reached through the record's own operations.
void reach(EstadoJogo& estado, int wins, int plays) {
    for (int i = 0; i < plays; ++i) {
        estado.countPlay(i < wins);
    }
    ASSERT_TRUE(capturarjogadas(estado, std::to_string(plays)));
}

struct PercentageCase {
    int wins;
    int plays;
    const char* comma;
};

void PrintTo(const PercentageCase& row, std::ostream* out) {
    *out << row.wins << " of " << row.plays << " plays won, " << row.comma;
}

class Percentage : public testing::TestWithParam<PercentageCase> {};

TEST_P(Percentage, IsRoundedHalfEvenAndWrittenShortest) {
    const auto [wins, plays, comma] = GetParam();
    EstadoJogo estado;
    reach(estado, wins, plays);
    const auto p = percentagemvitorias(estado);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(textopercentagem(*p, ","), comma);

    std::string point = comma;
    for (auto& c : point) {
        c = c == ',' ? '.' : c;
    }
    EXPECT_EQ(textopercentagem(*p, "."), point);
}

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

TEST(Statistics, CaptureTakesTheShownCountAndRefusesWhatIsNoCount) {
    const struct {
        const char* text;
        bool captured;
        int njvistas;
    } cases[] = {
        {"17", true, 17},  {"0", true, 0},    {"32767", true, 32767}, {"2.5", true, 2},
        {"3.5", true, 4},  {"", false, 9},    {"32768", false, 9},    {"-1", false, 9},
        {"abc", false, 9}, {"1e3", false, 9},
    };
    for (const auto& c : cases) {
        EstadoJogo estado;
        estado.captureViewed(9);
        EXPECT_EQ(capturarjogadas(estado, c.text), c.captured) << '"' << c.text << '"';
        EXPECT_EQ(estado.njvistas(), c.njvistas) << '"' << c.text << '"';
    }
}

TEST(Statistics, PercentageHasNoValueBeforeAnyCapturedPlay) {
    EstadoJogo estado;
    EXPECT_FALSE(percentagemvitorias(estado).has_value());
    estado.countPlay(true);
    ASSERT_TRUE(capturarjogadas(estado, "0"));
    EXPECT_FALSE(percentagemvitorias(estado).has_value());
}

TEST(Statistics, TwoViewsInARowGiveTheSameFigures) {
    EstadoJogo estado;
    reach(estado, 1, 3);
    const auto first = textopercentagem(*percentagemvitorias(estado), ",");
    ASSERT_TRUE(capturarjogadas(estado, "3"));
    EXPECT_EQ(textopercentagem(*percentagemvitorias(estado), ","), first);
}

} // namespace
