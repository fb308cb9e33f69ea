// The titration model: the whole curve of 2198 points for an acid with four pK values and the
// ionic-strength correction (the heaviest case the window computes on every change), and a move
// of a pK bar as the window handles it: the curve into the store, its autoscale and the redraw
// of a 1280 x 960 picture with the pK lines.

#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <vector>

#include "core/AppState.h"
#include "graph/GraphView.h"
#include "graph/GraphViewSlots.h"
#include "graph/TitrationCommands.h"
#include "graph/TitrationModel.h"
#include "graph/TitrationOverlay.h"

namespace {

using namespace velora;

core::TitrationSettings FourPkAcid() {
    core::TitrationSettings t;
    t.TitrandKind = core::TitrandOneAcid;
    t.PKsAcid1 = {0, 2.0, 4.5, 7.0, 10.5};
    t.AcidVolume = 25;
    t.BaseVolume = 100;
    t.IonicStrength = true;
    return t;
}

void BM_Curve2198FourPkIonic(benchmark::State& bs) {
    const core::TitrationSettings t = FourPkAcid();
    const std::vector<double> volumes =
        graph::ModelVolumes(t.BaseVolume, graph::DefaultModelPoints);
    std::vector<double> pH(volumes.size());
    // Qt's first paint leaves the vector unit in the state a user's session has.
    QImage warm(64, 64, QImage::Format_RGB32);
    warm.fill(Qt::white);
    for (auto _ : bs) {
        graph::ComputeCurve(t, volumes, pH);
        benchmark::DoNotOptimize(pH.data());
    }
}
BENCHMARK(BM_Curve2198FourPkIonic)->Unit(benchmark::kMillisecond);

void BM_BarMoveWithRedraw(benchmark::State& bs) {
    core::AppState state;
    QImage picture(1280, 960, QImage::Format_RGB32);
    graph::GraphView view(state);
    view.SetPicture(&picture, nullptr);
    view.AddOverlay(graph::DrawTitrationOverlay);
    graph::FillGraphSlots(state, view);
    state.Titration = FourPkAcid();
    state.Titration.ShowPk = true;
    graph::OpenTitrationModel(state);
    graph::ComputeTitrationCurve(state);
    int step = 0;
    for (auto _ : bs) {
        state.Titration.PKsAcid1[3] = 7.0 + 0.01 * (step++ % 50);
        graph::ComputeTitrationCurve(state);
        benchmark::DoNotOptimize(picture.constBits());
    }
    graph::ClearGraphSlots(state);
}
BENCHMARK(BM_BarMoveWithRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QGuiApplication>(argc, argv);
}
