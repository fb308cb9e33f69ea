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

void FillFull(core::AppState& state) {
    FillFullStoreWithSines(state);
    state.Graphics.Frame = {0, 45, 0, 5, -1, 21, 0, 2};
}

void BM_FullRedrawFullStore(benchmark::State& bs) {
    core::AppState state;
    FillFull(state);
    QImage picture(1280, 960, QImage::Format_RGB32);
    graph::GraphView view(state);
    view.SetPicture(&picture, nullptr);
    for (auto _ : bs) {
        view.Redraw();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_FullRedrawFullStore)->Unit(benchmark::kMillisecond);

void BM_DrawNewPoint(benchmark::State& bs) {
    core::AppState state;
    FillFull(state);
    QImage picture(1280, 960, QImage::Format_RGB32);
    graph::GraphView view(state);
    view.SetPicture(&picture, nullptr);
    view.Redraw();
    const auto n = static_cast<std::uint32_t>(bs.range(0));
    for (auto _ : bs) view.DrawNewPoint(n, true);
}
BENCHMARK(BM_DrawNewPoint)->Arg(10)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QGuiApplication>(argc, argv); }
