#include "controlnames.h"
#include "definition.h"
#include "game.h"
#include "generator.h"
#include "window.h"

#include <QAbstractButton>
#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The baseline for building a window: an empty top-level widget of the same size.
void emptyWidget(benchmark::State& state) {
    for (auto _ : state) {
        QWidget widget;
        widget.resize(549, 443);
        benchmark::DoNotOptimize(widget.winId());
    }
}
BENCHMARK(emptyWidget)->Unit(benchmark::kMicrosecond);

// Building a window from its stored definition, pictures decoded, until it could show.
void buildWindow(benchmark::State& state, const WindowDefinition* definition) {
    for (auto _ : state) {
        Window window(*definition, windowDefinitions());
        benchmark::DoNotOptimize(window.winId());
    }
}
BENCHMARK_CAPTURE(buildWindow, F1, &F1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildWindow, F2, &F2)->Unit(benchmark::kMicrosecond);

// One press of "JOGAR" through the real game window.
void playThroughTheWindow(benchmark::State& state) {
    SystemClock clock;
    DiceGenerator generator(clock);
    Game game(generator);
    auto* jogar = qobject_cast<QAbstractButton*>(game.windows.refer(F2).control(names::jogar));
    for (auto _ : state) {
        if (!game.estado.canCountAnotherPlay()) {
            game.estado.resetPlays();
            game.estado.resetWins();
        }
        jogar->click();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(playThroughTheWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
