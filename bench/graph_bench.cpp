// Drawing the graph: a full redraw of a full store (4396 points in each of 19 columns, lines and
// markers) into a 1280 x 960 picture, and one new point of a running measurement.

#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <cmath>

#include "FullStore.h"
#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "graph/GraphView.h"

namespace {

using namespace velora;

// A frame that shows every column whole.
void SetFrame(core::AppState& state) {
    state.Graphics.Frame = {0, 45, 0, 5, -1, 21, 0, 2};
}

void BM_FullRedrawFullStore(benchmark::State& bs) {
    FullGraph g;
    SetFrame(g.state);
    for (auto _ : bs) {
        g.view.Redraw();
        benchmark::DoNotOptimize(g.picture.constBits());
    }
}
BENCHMARK(BM_FullRedrawFullStore)->Unit(benchmark::kMillisecond);

void BM_DrawNewPoint(benchmark::State& bs) {
    FullGraph g;
    SetFrame(g.state);
    g.view.Redraw();
    const auto n = static_cast<std::uint32_t>(bs.range(0));
    for (auto _ : bs)
        g.view.DrawNewPoint(n, true);
}
BENCHMARK(BM_DrawNewPoint)->Arg(10)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QGuiApplication>(argc, argv);
}
