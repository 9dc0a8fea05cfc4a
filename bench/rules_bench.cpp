/*
 * Times the rules without a window: a whole play, its five re-seeds and draws alone, and the win
 * percentage turned into text. Each benchmark builds its objects before the timed loop, so their
 * construction is not measured.
 */
#include "estadojogo.h"
#include "estatisticas.h"
#include "fakescreen.h"
#include "generator.h"
#include "play.h"

#include <benchmark/benchmark.h>

namespace {

// One press of "JOGAR" against the in-memory screen, with the real generator and clock.
void onePlay(benchmark::State& state) {
    SystemClock clock;
    DiceGenerator generator(clock);
    EstadoJogo estado;
    FakeScreen screen;
    for (auto _ : state) {
        // The library chooses how many iterations run, so the play count can reach its limit
        // midway; plays and wins restart together to stay in step.
        if (!estado.canCountAnotherPlay()) {
            estado.resetPlays();
            estado.resetWins();
        }
        play(estado, generator, screen);
        screen.log.clear();
        benchmark::DoNotOptimize(screen.verdict.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(onePlay);

// The baseline for the play: five re-seeds and draws alone.
void fiveDraws(benchmark::State& state) {
    SystemClock clock;
    DiceGenerator generator(clock);
    for (auto _ : state) {
        for (int die = 0; die < 5; ++die) {
            generator.reseed();
            benchmark::DoNotOptimize(generator.draw());
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(fiveDraws);

void percentageText(benchmark::State& state) {
    EstadoJogo estado;
    // Only the first of the three plays passes true.
    for (int i = 0; i < 3; ++i) {
        estado.countPlay(i == 0);
    }
    capturarjogadas(estado, "3");
    for (auto _ : state) {
        // The dereference relies on the set-up above having left a percentage to format.
        benchmark::DoNotOptimize(textopercentagem(*percentagemvitorias(estado), ","));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(percentageText);

} // namespace
