// One press of the fit window's "auto": N points (the argument; 4396 is a full store), four
// parameters, the model a1*exp(-a2*t)+a3*sin(a4*t). Each press starts from the same parameters
// and steps. In a plain process and inside a GUI application that has painted.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "PlainAndPainted.h"
#include "core/AppState.h"
#include "expr/FitSearch.h"
#include "expr/FitVerb.h"
#include "expr/ModelFunction.h"

namespace {

constexpr double kTrue[] = {2.5, 0.3, 1.2, 3.1};
constexpr double kStart[] = {2.0, 0.35, 1.0, 3.0};

void AutoFitPress(benchmark::State& bench) {
    const auto points = static_cast<std::size_t>(bench.range(0));
    velora::core::AppState state;
    std::vector<double> x(points), y(points);
    for (std::size_t i = 0; i < points; ++i) {
        // Spread over the same time span whatever the count, so that the fit has the same work.
        const double t = static_cast<double>(i) * 8.79 / static_cast<double>(points);
        x[i] = t;
        // The true curve with a small deterministic ripple as noise.
        y[i] = kTrue[0] * std::exp(-kTrue[1] * t) + kTrue[2] * std::sin(kTrue[3] * t) +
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

void RegisterCases(const std::function<std::string(const char*)>& name,
                   const std::function<void()>& enter) {
    benchmark::RegisterBenchmark(name("BM_AutoFitPress").c_str(),
                                 [enter](benchmark::State& s) {
                                     enter();
                                     AutoFitPress(s);
                                 })
        ->Arg(1000)
        ->Arg(2000)
        ->Arg(4396)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    return RunPlainThenPainted(argc, argv, RegisterCases);
}
