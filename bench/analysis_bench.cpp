// The analysis tools on a full store: the straight-line fit over 4396 points, and "Diff - ln"'s
// derivative with the widest smoothing (20) over every one of the 19 columns. Each runs in a
// plain process and after painting (what a user meets).

#include <benchmark/benchmark.h>

#include <cmath>

#include "PlainAndPainted.h"
#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "graph/LineFit.h"
#include "graph/TransformData.h"

namespace {

using namespace velora;

// A noisy line in column 1 and sines in the others, with their untransformed copies.
void FillStore(core::AppState& state) {
    auto& s = state.Store;
    const int n = core::ReportedPointLimit;
    for (int i = 1; i <= n; ++i) {
        s.XData[i] = s.XRaw[i] = i * 0.01;
        for (int k = 1; k <= core::ColumnCount; ++k) {
            const double y =
                k == 1 ? 3.0 * i * 0.01 + 0.1 * std::sin(i * 7.3) : k + std::sin(i * 0.01 * k);
            s.YData[k][i] = s.YRaw[k][i] = y;
            s.ColumnOn[k] = 1;
        }
    }
    s.PointCount = n;
    core::ResetAnalysisState(state);
}

void FitLineFullStore(benchmark::State& bs) {
    core::AppState state;
    FillStore(state);
    const auto& s = state.Store;
    const graph::LineFitInput in{{s.XData.data(), s.XData.size()},
                                 {s.YData[1].data(), s.YData[1].size()},
                                 {s.PointOn.data(), s.PointOn.size()},
                                 1,
                                 s.PointCount,
                                 0};
    for (auto _ : bs)
        benchmark::DoNotOptimize(graph::FitLine(in).A);
}

void DerivativeWidth20FullStore(benchmark::State& bs) {
    core::AppState state;
    FillStore(state);
    for (auto _ : bs) {
        // Alternate the width so that every pass recomputes the derivative.
        const auto width =
            static_cast<std::uint16_t>(state.Analysis.SmoothingWidth == 20 ? 19 : 20);
        graph::TransformValues(state, core::TransformDerivative, width);
        benchmark::DoNotOptimize(state.Store.YData[19][100]);
    }
}

void RegisterCases(const std::function<std::string(const char*)>& name,
                   const std::function<void()>& enter) {
    benchmark::RegisterBenchmark(name("BM_FitLineFullStore").c_str(), [enter](benchmark::State& s) {
        enter();
        FitLineFullStore(s);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(name("BM_DerivativeWidth20FullStore").c_str(),
                                 [enter](benchmark::State& s) {
                                     enter();
                                     DerivativeWidth20FullStore(s);
                                 })
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    return RunPlainThenPainted(argc, argv, RegisterCases);
}
