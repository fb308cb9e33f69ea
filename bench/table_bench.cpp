// The table on the offscreen platform: filling it from a full store and painting the visible
// cells, scrolling to row 4000, and the clipboard's paste and copy of a whole table.

#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include <QApplication>
#include <QPixmap>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/StoreOperations.h"
#include "table/TableCommands.h"
#include "table/TableGridModel.h"
#include "table/TablePaste.h"
#include "table/ui/TableForm.h"

namespace {

using namespace velora;

// x steps by 0.05, and column 1 is a sawtooth that repeats every 97 points: i = 50 gives
// 3.3*50/97, about 1.70, and i = 97 gives 0. RangeLast is set to PointCount, so the range covers
// the whole store.
void FillStore(core::AppState& state) {
    auto& s = state.Store;
    for (int i = 1; i <= core::ReportedPointLimit; ++i) {
        s.XData[i] = 0.05 * i;
        s.YData[1][i] = 3.3 * (i % 97) / 97.0;
    }
    s.PointCount = core::ReportedPointLimit;
    s.RangeLast = s.PointCount;
    s.XName = QStringLiteral("t/s");
    s.YName = QStringLiteral("U/V");
    state.Analysis.LabelDecimalsX = 2;
    state.Analysis.LabelDecimalsY = 3;
}

// Members are built in declaration order, so state exists before form is constructed with it.
// processEvents lets the events from show run before any timing starts.
struct Window {
    core::AppState state;
    table::ui::TableForm form{state};
    Window() {
        FillStore(state);
        form.resize(330, 460);
        form.show();
        QApplication::processEvents();
    }
};

// The end of a run: the table is cleared, filled with 4396 rows and its visible cells painted.
void BM_FillFromFullStoreAndRepaint(benchmark::State& bs) {
    Window w;
    for (auto _ : bs) {
        core::CopyGraphToTable(w.state, 1);
        // grab paints the grid's visible viewport into a pixmap, so each pass includes the repaint
        // as well as the fill.
        const QPixmap painted = w.form.Grid()->viewport()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}
BENCHMARK(BM_FillFromFullStoreAndRepaint)->Unit(benchmark::kMillisecond);

// Jumping between the top and row 4000: only the visible cells are formatted.
void BM_ScrollTo4000AndRepaint(benchmark::State& bs) {
    Window w;
    core::CopyGraphToTable(w.state, 1);
    auto* grid = w.form.Grid();
    auto* model = grid->Model();
    bool down = false;
    // Taken after the first fill, so the counter below counts only cells formatted during the
    // timed scrolling.
    const std::uint64_t before = model->FormattedCells();
    for (auto _ : bs) {
        down = !down;
        // Model indexes start at 0, so index 3999 is row 4000. Each pass alternates between that
        // row and the top.
        grid->scrollTo(model->index(down ? 3999 : 0, 0), QAbstractItemView::PositionAtTop);
        const QPixmap painted = grid->viewport()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    // Cells formatted per pass; for example, 300 cells over 10 iterations gives 30.
    bs.counters["cells_per_paint"] =
        benchmark::Counter(static_cast<double>(model->FormattedCells() - before) /
                           static_cast<double>(bs.iterations()));
}
BENCHMARK(BM_ScrollTo4000AndRepaint)->Unit(benchmark::kMillisecond);

QString FullTableText() {
    // A header line with three names, then one line per data row, split by ';' and using comma
    // decimals. Row 123 gives "123,25;23,125;-0,000123".
    QString text = QStringLiteral("t/s;U/V;I/A\r\n");
    for (int r = 1; r <= core::TableDataRowLimit; ++r) {
        text += core::IntegerText(r) + QStringLiteral(",25;") + core::IntegerText(r % 100) +
                QStringLiteral(",125;-0,000") + core::IntegerText(r) + QStringLiteral("\r\n");
    }
    return text;
}

void BM_PasteFullTable(benchmark::State& bs) {
    core::AppState state;
    const QString text = FullTableText();
    for (auto _ : bs) {
        // The table is reset before each paste, so every paste starts from the same empty table.
        table::ResetTable(state.TableData, false);
        table::PasteText(state, text);
        benchmark::DoNotOptimize(state.TableData.RowCount);
    }
}
BENCHMARK(BM_PasteFullTable)->Unit(benchmark::kMillisecond);

void BM_CopyFullTable19Columns(benchmark::State& bs) {
    core::AppState state;
    auto& t = state.TableData;
    for (int c = 1; c <= core::ColumnCount; ++c) {
        for (int r = 1; r <= core::TableDataRowLimit; ++r)
            t.ColumnValues[c][r] = c * 1.5 + r / 7.0;
    }
    t.RowCount = core::TableDataRowLimit + 2;
    t.ColCount = core::TableGridColumnLimit;
    for (auto _ : bs) {
        // The whole table is copied with ',' and ';', the same two characters the pasted text
        // uses.
        const QString text = table::SelectionText(t, table::SelectAllRect(t), u',', u';');
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_CopyFullTable19Columns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Widgets need a QApplication, so main hands the run to RunQtBenchmarks with that type.
    return RunQtBenchmarks<QApplication>(argc, argv);
}
