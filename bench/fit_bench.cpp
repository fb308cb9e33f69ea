// One press of the fit window's "auto" over a full store: 4396 points, four parameters, the
// model a1*exp(-a2*t)+a3*sin(a4*t). Each press starts from the same parameters and steps.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/AppState.h"
#include "expr/FitSearch.h"
#include "expr/FitVerb.h"
#include "expr/ModelFunction.h"

namespace {

constexpr int kPoints = 4396;
constexpr double kTrue[] = {2.5, 0.3, 1.2, 3.1};
constexpr double kStart[] = {2.0, 0.35, 1.0, 3.0};

void BM_AutoFitPress(benchmark::State& bench) {
    velora::core::AppState state;
    std::vector<double> x(kPoints), y(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double t = i * 0.002;
        x[static_cast<std::size_t>(i)] = t;
        // The true curve with a small deterministic ripple as noise.
        y[static_cast<std::size_t>(i)] = kTrue[0] * std::exp(-kTrue[1] * t) +
                                         kTrue[2] * std::sin(kTrue[3] * t) +
                                         0.01 * std::sin(97.0 * t);
    }
    velora::expr::PutGraphPoints(state, x, y);
    auto& m = state.Model;
    m.ModelFormula = QStringLiteral("a1*exp(-a2*t)+a3*sin(a4*t)");
    const auto takesPart = velora::expr::FitParameters(m.ModelFormula);
    for (auto _ : bench) {
        bench.PauseTiming();
        for (int k = 1; k <= 4; ++k) {
            m.ModelParams[k].Value = kStart[k - 1];
            m.ModelSteps[k] = kStart[k - 1] / 10.0;
        }
        velora::expr::ComputeModelValues(state);
        bench.ResumeTiming();
        benchmark::DoNotOptimize(velora::expr::RunAutoSearch(state, takesPart).E);
    }
}
BENCHMARK(BM_AutoFitPress)->Unit(benchmark::kMillisecond);

}  // namespace
