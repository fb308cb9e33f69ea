// Autoscale of a full store (4396 points in each of 19 columns that are on): the frame alone,
// and the whole command with its redraw into a 1280 x 960 picture.

#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <cmath>

#include "FullStore.h"
#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "graph/GraphView.h"
#include "graph/Scaling.h"

namespace {

using namespace velora;

void BM_AutoscaleFrameFullStore(benchmark::State& bs) {
    core::AppState state;
    FillFullStoreWithSines(state);
    const graph::TextMeasure text = graph::TextMeasure::ForFont(state.Graphics.Font);
    const graph::AutoscaleRequest request{1, state.Store.PointCount, 1, graph::ScaleBothAxes};
    for (auto _ : bs) {
        graph::AutoscaleResult r = graph::ComputeAutoscale(state, request, text);
        benchmark::DoNotOptimize(r.Frame);
    }
}
BENCHMARK(BM_AutoscaleFrameFullStore)->Unit(benchmark::kMicrosecond);

void BM_AutoscaleAndRedrawFullStore(benchmark::State& bs) {
    FullGraph g;
    for (auto _ : bs) {
        graph::AutoscaleAll(g.state);
        benchmark::DoNotOptimize(g.picture.constBits());
    }
}
BENCHMARK(BM_AutoscaleAndRedrawFullStore)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QGuiApplication>(argc, argv);
}
