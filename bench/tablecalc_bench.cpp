// The table's slowest computations on a full table: a formula column with two formula columns to
// its right, and sorting every row of 19 columns; each in a plain process and inside a GUI
// application that has painted, which is what a user meets.

#include <benchmark/benchmark.h>

#include "PlainAndPainted.h"

#include <cmath>

#include "core/AppState.h"
#include "table/FormulaColumns.h"
#include "table/RangeCommands.h"

namespace {

using namespace velora;

void FillFullTable(core::TableColumns& t) {
    for (int c = 1; c <= core::ColumnCount; ++c) {
        for (int r = 1; r <= core::TableDataRowLimit; ++r)
            t.ColumnValues[c][r] = std::sin(0.37 * r * c) * 100.0 + c;
    }
    t.RowCount = core::TableDataRowLimit + 2;
    t.ColCount = core::TableGridColumnLimit;
}

// The formula panel's OK on B: B, then C and D, which have formulas, are computed again.
void FormulaColumnWithTwoToItsRight(benchmark::State& bs) {
    auto state = std::make_unique<core::AppState>();
    auto& t = state->TableData;
    FillFullTable(t);
    t.ColumnFormula[3] = QStringLiteral("2*b+sin(a)");
    t.ColumnFormula[4] = QStringLiteral("sqr(abs(c))+b^2");
    const QString formula = QStringLiteral("a*0.5+exp(-a/1000)");
    for (auto _ : bs) {
        const table::FormulaRun run = table::ApplyColumnFormula(t, state->Formulas, 2, formula);
        if (!run.Ok) {
            bs.SkipWithError("the formula failed");
            break;
        }
    }
    bs.counters["rows"] = core::TableDataRowLimit;
}

// Sorting all rows by a column of pseudo-random keys; each pass sorts the table the last left.
void SortFullTable(benchmark::State& bs) {
    auto state = std::make_unique<core::AppState>();
    auto& t = state->TableData;
    FillFullTable(t);
    int column = 1;
    for (auto _ : bs) {
        table::SortRows(t, {column, 1, core::TableDataRowLimit});
        column = column % core::ColumnCount + 1;
        benchmark::DoNotOptimize(t.ColumnValues[1][1]);
    }
}

void RegisterCases(const std::function<std::string(const char*)>& name,
                   const std::function<void()>& enter) {
    RegisterInContext(name, enter, "BM_FormulaColumnTwoToTheRight", FormulaColumnWithTwoToItsRight)
        ->Unit(benchmark::kMillisecond);
    RegisterInContext(name, enter, "BM_SortFullTable19Columns", SortFullTable)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    return RunPlainThenPainted(argc, argv, RegisterCases);
}
