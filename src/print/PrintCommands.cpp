/*
 * Builds the three print plans from the application state and the environment, then renders them.
 * Each Print*On function first builds its plan, then passes it to RenderPlan with a pair of fonts
 * and a RenderJob. For the graph, the job also carries a drawing callback, the picture and the
 * inverted flag. The range helpers choose which rows to print, and EnsurePrintingBase fixes the
 * graph's printed size only once. ReportPrintOutcome turns a failed result into a message dialog.
 */
#include "print/PrintCommands.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"
#include "print/GraphPrint.h"
#include "print/PrintSizes.h"

namespace velora::print {

namespace {

// Used when the device reports a logical resolution of 0 or less.
constexpr double kPrinterDpiFallback = 600.0;

QString DateLineOf(core::AppState& state) {
    return PrintDateLine(state.Clock().WallTime());
}

// The same font both measures the memo lines in the plan and prints them, so the layout matches
// what is printed.
QFont MemoPrintFont(const PrintEnvironment& env) {
    QFont font = env.MemoFont;
    font.setPointSize(PrintMemoPointSize);
    return font;
}

// An empty list makes the plan add no memo lines.
QStringList MemoIfWanted(core::AppState& state) {
    return state.Print.PrintMemo ? state.Memo().Lines() : QStringList();
}

RenderJob JobOf(core::AppState& state) {
    return {std::clamp<int>(state.Print.Copies, 1, core::PrintCopiesLimit), {}, {}, false};
}

}  // namespace

QSize PageOf(const QPagedPaintDevice& device) {
    return {device.width(), device.height()};
}

// Only the first call sets the size, from the page's width alone; later devices with other pages
// keep that size.
void EnsurePrintingBase(core::PrintSettings& print, QSize page) {
    if (print.BaseSet)
        return;
    const QSize base = PrintingBase(page.width());
    print.PrintWidth = static_cast<std::uint16_t>(base.width());
    print.PrintHeight = static_cast<std::uint16_t>(base.height());
    print.BaseSet = true;
}

std::pair<int, int> DataPrintRange(const core::AppState& state) {
    if (state.Marked.RectMarked)
        return {static_cast<int>(state.Marked.First), static_cast<int>(state.Marked.Last)};
    return {static_cast<int>(state.Store.RangeFirst), static_cast<int>(state.Store.RangeLast)};
}

// Selection rows are grid rows, and row 1 is the heading, so grid rows 3 to 7 are data rows 2 to
// 6, clipped to DataRows. A one-row selection, or one that ends at the heading, prints the whole
// table.
std::pair<int, int> TablePrintRange(const core::TableColumns& t, const core::TableRect& s) {
    if (s.Top == s.Bottom || s.Bottom < 2)
        return {1, t.DataRows()};
    return {std::max(s.Top - 1, 1), std::min(s.Bottom - 1, t.DataRows())};
}

PrintPlan GraphPrintPlan(core::AppState& state, QPagedPaintDevice& device,
                         const PrintEnvironment& env) {
    const QSize page = PageOf(device);
    EnsurePrintingBase(state.Print, page);
    GraphPageInput input;
    input.PrintSize = QSize(state.Print.PrintWidth, state.Print.PrintHeight);
    // The picture replaces the graph only when one is shown and the environment supplies it.
    input.Picture = state.Shell.PictureShown != 0 && !env.Picture.isNull();
    input.BoxAxes = state.Graphics.AxisType == core::AxisBox;
    input.Title = state.Store.Title;
    input.DateLine = DateLineOf(state);
    input.Memo = MemoIfWanted(state);
    return BuildGraphPlan(input, page, MeasureFont(MemoPrintFont(env), &device));
}

PrintPlan DataPrintPlan(core::AppState& state, QPagedPaintDevice& device,
                        const PrintEnvironment& env, int first, int last) {
    // The axis labels are rebuilt before the labels and label decimals are read below.
    core::RebuildAxisLabels(state);
    const files::DataFileState& dataFiles = files::DataFilesOf(state);
    DataListing listing;
    // A range given in reverse order is swapped, so first 9 and last 3 print rows 3 to 9.
    listing.First = std::min(first, last);
    listing.Last = std::max(first, last);
    listing.XFormat = dataFiles.XNumberFormat;
    listing.YFormat = dataFiles.YNumberFormat;
    listing.XDecimals = state.Analysis.LabelDecimalsX;
    listing.YDecimals = state.Analysis.LabelDecimalsY;
    listing.FileName = dataFiles.DataFileName;
    listing.DateLine = DateLineOf(state);
    return BuildDataPlan(state.Store, listing, PageOf(device),
                         MeasureFont(env.ListingFont, &device));
}

PrintPlan TablePrintPlan(core::AppState& state, QPagedPaintDevice& device,
                         const PrintEnvironment& env, int first, int last) {
    const QSize page = PageOf(device);
    const int dpi = device.logicalDpiX();
    TableListing listing;
    listing.First = std::min(first, last);
    listing.Last = std::max(first, last);
    listing.ColumnWidths = env.ColumnWidths;
    listing.WidthFactor = TableWidthFactor(page.width(), env.Screen.width(),
                                           dpi > 0 ? dpi : kPrinterDpiFallback, env.ScreenDpi);
    listing.Memo = MemoIfWanted(state);
    listing.FileName = files::DataFilesOf(state).DataFileName;
    listing.OwnerLine = state.Shell.OwnerLine;
    listing.DateLine = DateLineOf(state);
    // Without a cell text function, every cell prints blank.
    const TableCellText cells = env.CellText ? env.CellText : [](int, int) { return QString(); };
    return BuildTablePlan(state.TableData, cells, listing, page,
                          MeasureFont(env.ListingFont, &device));
}

RenderResult PrintGraphOn(core::AppState& state, QPagedPaintDevice& device,
                          const PrintEnvironment& env) {
    const PrintPlan plan = GraphPrintPlan(state, device, env);
    RenderJob job = JobOf(state);
    const double scale = PrintScale(plan.Page, env.Screen);
    // The lambda captures state and env by reference; that is valid because RenderPlan calls it
    // before this function returns.
    job.DrawGraph = [&state, &env, scale](QPainter& painter, QRect rect) {
        DrawPrintedGraph(state, painter, rect, scale, env.Extras);
    };
    job.Picture = env.Picture;
    job.Inverted = state.Print.PrintInverted != 0;
    // The graph's font prints the title, and the memo font prints the memo.
    return RenderPlan(device, plan, {state.Graphics.Font, MemoPrintFont(env)}, job);
}

RenderResult PrintDataOn(core::AppState& state, QPagedPaintDevice& device,
                         const PrintEnvironment& env, int first, int last) {
    const PrintPlan plan = DataPrintPlan(state, device, env, first, last);
    // A listing prints both its roles in the grid's font.
    return RenderPlan(device, plan, {env.ListingFont, env.ListingFont}, JobOf(state));
}

RenderResult PrintTableOn(core::AppState& state, QPagedPaintDevice& device,
                          const PrintEnvironment& env, int first, int last) {
    const PrintPlan plan = TablePrintPlan(state, device, env, first, last);
    return RenderPlan(device, plan, {env.ListingFont, env.ListingFont}, JobOf(state));
}

// Not starting and failing each show their own message and return false; only Printed returns
// true.
bool ReportPrintOutcome(core::AppState& state, const RenderResult& result) {
    switch (result.Outcome) {
        case RenderOutcome::NotStarted:
            core::MessageDialog(state, QStringLiteral("Udskrivningen kunne ikke startes"),
                                core::KindInformation, core::BtnOK);
            return false;
        case RenderOutcome::Failed:
            core::MessageDialog(state, QStringLiteral("Udskrivningen mislykkedes"),
                                core::KindInformation, core::BtnOK);
            return false;
        case RenderOutcome::Printed:
            break;
    }
    return true;
}

}  // namespace velora::print
