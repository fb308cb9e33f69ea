// One press of the fit window's "auto", and one precise fit: N points (the argument; 4396 is a
// full store), four parameters, the model a1*exp(-a2*t)+a3*sin(a4*t). Each press starts from the
// same parameters and steps. The precise fit of all 30 NIST StRD starts, with the digits it
// reaches beside those of 20 presses of "auto" on the same starts (the worst of each as
// counters, every start's on the error stream once). In a plain process and inside a GUI
// application that has painted. Beside them scipy's curve_fit on the precise fit's problem, timed
// by bench/precise_fit_scipy.py in the same run (skipped where scipy is not installed).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PlainAndPainted.h"
#include "core/AppState.h"
#include "expr/FitRun.h"
#include "expr/FitSearch.h"
#include "expr/ModelFunction.h"
#include "expr/PreciseFit.h"
#include "support/NistProblem.h"

namespace {

constexpr double kTrue[] = {2.5, 0.3, 1.2, 3.1};
constexpr double kStart[] = {2.0, 0.35, 1.0, 3.0};

void PutNoisyCurve(velora::core::AppState& state, std::size_t points) {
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
    state.Model.ModelFormula = QStringLiteral("a1*exp(-a2*t)+a3*sin(a4*t)");
}

void AutoFitPress(benchmark::State& bench) {
    velora::core::AppState state;
    PutNoisyCurve(state, static_cast<std::size_t>(bench.range(0)));
    auto& m = state.Model;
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

void PreciseFit(benchmark::State& bench) {
    velora::core::AppState state;
    PutNoisyCurve(state, static_cast<std::size_t>(bench.range(0)));
    auto& m = state.Model;
    for (int k = 1; k <= 4; ++k)
        m.ModelParams[k].Value = kStart[k - 1];
    const auto takesPart = velora::expr::FitParameters(m.ModelFormula);
    int iterations = 0;
    for (auto _ : bench) {
        const auto r = velora::expr::FitStatePrecisely(state, takesPart);
        iterations = r.Iterations;
        benchmark::DoNotOptimize(r.E);
    }
    bench.counters["iterations"] = iterations;
}

// The script's median time of one curve_fit and its function evaluations; every repetition
// starts the script again.
void BM_ScipyCurveFit(benchmark::State& bench) {
    char points[24] = {};
    std::to_chars(points, points + sizeof points - 1, bench.range(0));
    std::string command = VELORA_SCIPY_FIT_SCRIPT " ";
    command.append(points);
    command.append(" 2>&1");
    for (auto _ : bench) {
        std::string line;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
                line += buffer;
            if (pclose(pipe) != 0) {
                bench.SkipWithError(line.c_str());
                break;
            }
        }
        double ms = 0.0;
        double evaluations = 0.0;
        const char* end = line.data() + line.size();
        auto parsed = std::from_chars(line.data(), end, ms);
        if (parsed.ec == std::errc{} && parsed.ptr != end)
            parsed = std::from_chars(parsed.ptr + 1, end, evaluations);
        if (parsed.ec != std::errc{}) {
            std::string why = "no figure from the script: ";
            why.append(line);
            bench.SkipWithError(why.c_str());
            break;
        }
        bench.SetIterationTime(ms / 1e3);
        bench.counters["evaluations"] = evaluations;
    }
}
BENCHMARK(BM_ScipyCurveFit)
    ->Arg(4396)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

struct NistStart {
    const char* name;
    int start;
    velora::test::NistProblem problem;
    velora::expr::PreciseFitInput input;
};

std::vector<NistStart> NistStarts() {
    std::vector<NistStart> out;
    for (const velora::test::NistModel& c : velora::test::NistModels()) {
        const auto p =
            velora::test::ReadNistProblem(QStringLiteral(VELORA_NIST_DIR "/") +
                                          QString::fromLatin1(c.Name) + QStringLiteral(".dat"));
        if (!p)
            continue;
        for (int s = 1; s <= 2; ++s) {
            NistStart n{c.Name, s, *p, {}};
            n.input.Formula = QString::fromUtf16(c.Formula);
            const auto& start = s == 1 ? p->Start1 : p->Start2;
            for (std::size_t k = 0; k < start.size(); ++k) {
                n.input.Start[k] = start[k];
                n.input.TakesPart[k] = true;
            }
            out.push_back(std::move(n));
        }
    }
    for (NistStart& n : out) {
        n.input.T = n.problem.X;
        n.input.Y = n.problem.Y;
    }
    return out;
}

// The log relative error over the parameters and E; 16 for an exact match.
double WorstDigits(const velora::test::NistProblem& p, const std::array<double, 4>& values,
                   double e) {
    auto digits = [](double v, double c) {
        const double r = std::fabs(v - c) / std::fabs(c);
        return r == 0.0 ? 16.0 : std::clamp(-std::log10(r), 0.0, 16.0);
    };
    double worst = digits(e, p.Rss);
    for (std::size_t k = 0; k < p.Certified.size(); ++k)
        worst = std::min(worst, digits(values[k], p.Certified[k]));
    return worst;
}

// 20 presses of "auto" with the window's steps (a tenth of each start).
double AutoDigits(const NistStart& n) {
    velora::core::AppState state;
    velora::expr::PutGraphPoints(state, n.problem.X, n.problem.Y);
    auto& m = state.Model;
    m.ModelFormula = n.input.Formula;
    for (int k = 1; k <= 4; ++k) {
        m.ModelParams[k].Value = n.input.Start[static_cast<std::size_t>(k - 1)];
        m.ModelSteps[k] = m.ModelParams[k].Value / 10.0;
    }
    if (velora::expr::ComputeModelValues(state).Failed)
        return 0.0;
    velora::expr::FitReport r{true, 0.0};
    for (int press = 0; press < 20 && r.Ok; ++press)
        r = velora::expr::RunAutoSearch(state, n.input.TakesPart);
    std::array<double, 4> values{};
    for (int k = 1; k <= 4; ++k)
        values[static_cast<std::size_t>(k - 1)] = m.ModelParams[k].Value;
    return r.Ok ? WorstDigits(n.problem, values, r.E) : 0.0;
}

void PreciseFitNist(benchmark::State& bench) {
    const std::vector<NistStart> starts = NistStarts();
    double worst = 16.0;
    int iterations = 0;
    for (auto _ : bench) {
        worst = 16.0;
        iterations = 0;
        for (const NistStart& n : starts) {
            const auto r = velora::expr::FitPrecisely(n.input);
            iterations += r.Iterations;
            worst = std::min(worst, WorstDigits(n.problem, r.Values, r.E));
        }
    }
    bench.counters["starts"] = static_cast<double>(starts.size());
    bench.counters["iterations"] = iterations;
    bench.counters["worst_digits"] = worst;
    static bool told = false;
    if (told)
        return;
    told = true;
    double autoWorst = 16.0;
    for (const NistStart& n : starts) {
        const auto r = velora::expr::FitPrecisely(n.input);
        const double a = AutoDigits(n);
        autoWorst = std::min(autoWorst, a);
        std::fprintf(stderr,
                     "%-9s start %d: precise %4.1f digits in %3d iterations, auto x20 %4.1f\n",
                     n.name, n.start, WorstDigits(n.problem, r.Values, r.E), r.Iterations, a);
    }
    bench.counters["auto20_worst_digits"] = autoWorst;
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
    benchmark::RegisterBenchmark(name("BM_PreciseFit").c_str(),
                                 [enter](benchmark::State& s) {
                                     enter();
                                     PreciseFit(s);
                                 })
        ->Arg(4396)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("BM_PreciseFitNist").c_str(), [enter](benchmark::State& s) {
        enter();
        PreciseFitNist(s);
    })->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    return RunPlainThenPainted(argc, argv, RegisterCases);
}
