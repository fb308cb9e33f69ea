// One evaluation of a typical model function, with the parsed text reused as a fit does, and
// the same expression in muparser as a peer to measure against.

#include <benchmark/benchmark.h>

#include "core/FormulaLines.h"
#include "expr/Evaluator.h"

#ifdef VELORA_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

constexpr char16_t kModel[] = u"a1*exp(-a2*t)+a3*sin(a4*t)";
constexpr double kParams[] = {2.5, 0.3, 1.2, 3.1};

void SetUpLines(velora::core::FormulaLines& lines) {
    for (int k = 1; k <= 4; ++k)
        lines.Line[k].Value = kParams[k - 1];
    lines.Line[velora::core::ModelLine].Text = QString::fromUtf16(kModel);
}

void BM_EvaluateModel(benchmark::State& state) {
    velora::core::FormulaLines lines;
    SetUpLines(lines);
    velora::expr::Evaluator evaluator(lines);
    double t = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluator.Evaluate(velora::core::ModelLine, t).Value);
        t += 0.001;
    }
}
BENCHMARK(BM_EvaluateModel);

// Parsing the text on every call, for comparison.
void BM_EvaluateModelParsedEachTime(benchmark::State& state) {
    velora::core::FormulaLines lines;
    SetUpLines(lines);
    double t = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velora::expr::Evaluate(lines, velora::core::ModelLine, t).Value);
        t += 0.001;
    }
}
BENCHMARK(BM_EvaluateModelParsedEachTime);

#ifdef VELORA_HAVE_MUPARSER
void BM_MuparserModel(benchmark::State& state) {
    double a[4] = {kParams[0], kParams[1], kParams[2], kParams[3]};
    double t = 0.0;
    mu::Parser parser;
    parser.DefineVar("a1", &a[0]);
    parser.DefineVar("a2", &a[1]);
    parser.DefineVar("a3", &a[2]);
    parser.DefineVar("a4", &a[3]);
    parser.DefineVar("t", &t);
    parser.SetExpr("a1*exp(-a2*t)+a3*sin(a4*t)");
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.Eval());
        t += 0.001;
    }
}
BENCHMARK(BM_MuparserModel);
#endif

}  // namespace
