// One evaluation of a typical model function, with the parsed text reused as a fit does, and
// the same expression in muparser as a peer to measure against; each in a plain process and
// inside a GUI application that has painted.

#include <benchmark/benchmark.h>

#include "PlainAndPainted.h"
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

void EvaluateModel(benchmark::State& state) {
    velora::core::FormulaLines lines;
    SetUpLines(lines);
    velora::expr::Evaluator evaluator(lines);
    double t = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluator.Evaluate(velora::core::ModelLine, t).Value);
        t += 0.001;
    }
}

// Parsing the text on every call, for comparison.
void EvaluateModelParsedEachTime(benchmark::State& state) {
    velora::core::FormulaLines lines;
    SetUpLines(lines);
    double t = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velora::expr::Evaluate(lines, velora::core::ModelLine, t).Value);
        t += 0.001;
    }
}

#ifdef VELORA_HAVE_MUPARSER
void MuparserModel(benchmark::State& state) {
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
#endif

void RegisterCases(const std::function<std::string(const char*)>& name,
                   const std::function<void()>& enter) {
    using Case = void (*)(benchmark::State&);
    auto add = [&](const char* n, Case c) {
        benchmark::RegisterBenchmark(name(n).c_str(), [enter, c](benchmark::State& s) {
            enter();
            c(s);
        });
    };
    add("BM_EvaluateModel", EvaluateModel);
    add("BM_EvaluateModelParsedEachTime", EvaluateModelParsedEachTime);
#ifdef VELORA_HAVE_MUPARSER
    add("BM_MuparserModel", MuparserModel);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    return RunPlainThenPainted(argc, argv, RegisterCases);
}
