// One mouse move during a drag over a full store (19 columns of 4396 points): the tool machine,
// the two not-xor figures on the 1280 x 960 picture and the readout text; never a redraw. The
// rectangle's rubber band and the line tool's segment.

#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include <QGuiApplication>

#include "FullStore.h"
#include "graph/MouseTools.h"
#include "graph/ToolFigures.h"

namespace {

using namespace velora;

void Drag(benchmark::State& bs, std::uint8_t tool) {
    FullGraph g;
    g.state.Graphics.Frame = {0, 45, 0, 5, -1, 21, 0, 2};
    g.view.Redraw();
    g.state.Tools.MouseTool = tool;
    const graph::PlotScale& scale = g.view.Scale();
    graph::DrawToolFigures(g.picture, graph::PressOnPicture(g.state, scale, g.picture.size(),
                                                            {Qt::LeftButton, {}, {100, 100}})
                                          .Figures);
    int i = 0;
    for (auto _ : bs) {
        // The pointer wanders over most of the picture and back.
        const int k = i++ % 800;
        const QPoint q(200 + k, 150 + k / 2);
        const graph::ToolStep step =
            graph::MoveOnPicture(g.state, scale, g.picture, {Qt::LeftButton, {}, q});
        graph::DrawToolFigures(g.picture, step.Figures);
        benchmark::DoNotOptimize(g.picture.constBits());
    }
}

void BM_DragMoveRectangleFullStore(benchmark::State& bs) {
    Drag(bs, core::MouseToolRectangle);
}
BENCHMARK(BM_DragMoveRectangleFullStore)->Unit(benchmark::kMicrosecond);

void BM_DragMoveLineFullStore(benchmark::State& bs) {
    Drag(bs, core::MouseToolLine);
}
BENCHMARK(BM_DragMoveLineFullStore)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QGuiApplication>(argc, argv);
}
