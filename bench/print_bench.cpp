// Printing: laying out the table printout of a full table (19 x 4396) and the data printout of a
// full store, and writing them to a PDF file at 600 dpi, and the graph page of a full store (19
// columns of 4396 points) on A4. The fonts are measured on the PDF device, as on a printer.

#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <memory>
#include <vector>

#include "FullStore.h"
#include "NumberLimits.h"
#include "print/PrintCommands.h"
#include "table/TableCommands.h"

namespace {

using namespace velora;

// Holds a QPdfWriter that writes into an in-memory QBuffer, so no file is touched: A4 portrait
// with 5 mm margins at 600 dpi. The buffer is declared before the writer, so the writer is
// destroyed first, while the buffer it writes into still exists.
struct PdfPage {
    QBuffer bytes;
    std::unique_ptr<QPdfWriter> pdf;
    PdfPage() {
        // The buffer must be open for writing before the writer is made on it.
        bytes.open(QIODevice::WriteOnly);
        pdf = std::make_unique<QPdfWriter>(&bytes);
        pdf->setResolution(600);
        pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    }
};

// Fills every table column from 1 up to one below the grid limit: a header cell in row 1 and
// values in rows 1 to ReportedPointLimit. For example, column 2 row 3 holds 2000 + 3 × 0.37 =
// 2001.11. Column 0 is left as it was.
void FillFullTable(core::TableColumns& t) {
    t.ColCount = core::TableGridColumnLimit;
    t.RowCount = 2 + core::ReportedPointLimit;
    for (int c = 1; c < core::TableGridColumnLimit; ++c) {
        t.Cells[c][1] = QStringLiteral("U%1/V").arg(c);
        for (int r = 1; r <= core::ReportedPointLimit; ++r)
            t.ColumnValues[c][r] = c * 1000.0 + r * 0.37;
    }
}

// Both fonts are the application's default font, and every column is 66 wide.
print::PrintEnvironment Environment(const core::AppState& state) {
    print::PrintEnvironment env;
    env.ListingFont = QGuiApplication::font();
    env.MemoFont = QGuiApplication::font();
    env.ColumnWidths.assign(core::TableGridColumnLimit, 66);
    const core::TableColumns& t = state.TableData;
    // The lambda keeps a reference to state.TableData, so state must outlive the returned
    // environment. The row passed in is shifted by one, so row 0 of the printout reads table row
    // 1, and the decimal separator is a comma.
    env.CellText = [&t](int c, int r) { return table::CellDisplayText(t, c, r + 1, u','); };
    return env;
}

void BM_BuildTablePlan(benchmark::State& bs) {
    core::AppState state;
    FillFullTable(state.TableData);
    const auto env = Environment(state);
    // Only the layout is timed; a single writer, made before the loop, serves every pass.
    PdfPage page;
    for (auto _ : bs) {
        const auto plan = print::TablePrintPlan(state, *page.pdf, env, 1, core::ReportedPointLimit);
        benchmark::DoNotOptimize(plan.Pages.size());
    }
}
BENCHMARK(BM_BuildTablePlan)->Unit(benchmark::kMillisecond);

// The cells of the printout with the column's decimals, as the library writes them.
void BM_TablePlanToCharsLimit(benchmark::State& bs) {
    core::AppState state;
    FillFullTable(state.TableData);
    const core::TableColumns& t = state.TableData;
    std::vector<double> numbers;
    // Collects every value column by column, in the order the layout visits them, and formats all
    // of them with column 1's decimals.
    for (int c = 1; c < core::TableGridColumnLimit; ++c) {
        for (int r = 1; r <= core::ReportedPointLimit; ++r)
            numbers.push_back(t.ColumnValues[c][r]);
    }
    RunToCharsLimit(bs, numbers, t.ColumnDecimals[1]);
}
BENCHMARK(BM_TablePlanToCharsLimit)->Unit(benchmark::kMillisecond);

void BM_BuildDataPlan(benchmark::State& bs) {
    core::AppState state;
    FillFullStoreWithSines(state);
    // Switches off columns 2 to ColumnCount, so only column 1 goes into the data printout.
    for (int k = 2; k <= core::ColumnCount; ++k)
        state.Store.ColumnOn[k] = 0;
    const auto env = Environment(state);
    PdfPage page;
    for (auto _ : bs) {
        const auto plan = print::DataPrintPlan(state, *page.pdf, env, 1, core::ReportedPointLimit);
        benchmark::DoNotOptimize(plan.Pages.size());
    }
}
BENCHMARK(BM_BuildDataPlan)->Unit(benchmark::kMillisecond);

void BM_WriteTablePdf(benchmark::State& bs) {
    core::AppState state;
    FillFullTable(state.TableData);
    const auto env = Environment(state);
    for (auto _ : bs) {
        // A new page in every pass, so each pass writes a whole document into an empty buffer; the
        // pages counter keeps the last pass's count.
        PdfPage page;
        const auto r = print::PrintTableOn(state, *page.pdf, env, 1, core::ReportedPointLimit);
        bs.counters["pages"] = r.Pages;
    }
}
BENCHMARK(BM_WriteTablePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteDataPdf(benchmark::State& bs) {
    core::AppState state;
    FillFullStoreWithSines(state);
    for (int k = 2; k <= core::ColumnCount; ++k)
        state.Store.ColumnOn[k] = 0;
    const auto env = Environment(state);
    for (auto _ : bs) {
        PdfPage page;
        const auto r = print::PrintDataOn(state, *page.pdf, env, 1, core::ReportedPointLimit);
        bs.counters["pages"] = r.Pages;
    }
}
BENCHMARK(BM_WriteDataPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintGraphPageFullStore(benchmark::State& bs) {
    FullGraph g;
    g.state.Graphics.Frame = {0, 45, 0, 5, -1, 21, 0, 2};
    // The graph is drawn once with the full frame before the loop, so the print passes start from
    // a drawn view.
    g.view.Redraw();
    const auto env = Environment(g.state);
    for (auto _ : bs) {
        PdfPage page;
        const auto r = print::PrintGraphOn(g.state, *page.pdf, env);
        benchmark::DoNotOptimize(r.Pages);
    }
}
BENCHMARK(BM_PrintGraphPageFullStore)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// A QGuiApplication is needed for QGuiApplication::font and for the font measurements on the PDF
// device.
int main(int argc, char** argv) {
    return RunQtBenchmarks<QGuiApplication>(argc, argv);
}
