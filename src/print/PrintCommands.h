#pragma once
// The three printouts on a paged device: the graph page as the print button prints it, the
// measured points and the table. The window program passes a QPrinter (or its preview's), the
// command line a QPdfWriter; what only the window knows (the screen, the grid's font and column
// widths, the memo's font, the overlays, the shown picture) comes in the environment.

#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <vector>

#include "graph/GraphRedraw.h"
#include "print/ListingPlans.h"
#include "print/PrintRenderer.h"

namespace velora::core {
class AppState;
struct PrintSettings;
class TableColumns;
struct TableRect;
}  // namespace velora::core

namespace velora::print {

struct PrintEnvironment {
    QSize Screen{1024, 768};
    double ScreenDpi = 96.0;
    QFont ListingFont;  // the table grid's font
    QFont MemoFont;
    std::vector<int> ColumnWidths;  // the grid's, by grid column
    graph::RedrawExtras Extras;     // the screen graph's overlays
    QImage Picture;                 // the shown picture, printed instead of the graph
    TableCellText CellText;         // what a table cell shows
};

inline constexpr int PrintMemoPointSize = 11;

// The device's page in its own pixels.
QSize PageOf(const QPagedPaintDevice& device);

// The printed graph's size from the first printer a print command meets.
void EnsurePrintingBase(core::PrintSettings& print, QSize page);

// "Udskriv data": the marked rectangle's points, else the analysis range.
std::pair<int, int> DataPrintRange(const core::AppState& state);
// "Udskriv tabel": the whole table when the grid's selection is one row, else the selected data
// rows.
std::pair<int, int> TablePrintRange(const core::TableColumns& table,
                                    const core::TableRect& selection);

// The plans, also for a preview.
PrintPlan GraphPrintPlan(core::AppState& state, QPagedPaintDevice& device,
                         const PrintEnvironment& env);
PrintPlan DataPrintPlan(core::AppState& state, QPagedPaintDevice& device,
                        const PrintEnvironment& env, int first, int last);
PrintPlan TablePrintPlan(core::AppState& state, QPagedPaintDevice& device,
                         const PrintEnvironment& env, int first, int last);

// Lays out and prints Copies copies.
RenderResult PrintGraphOn(core::AppState& state, QPagedPaintDevice& device,
                          const PrintEnvironment& env);
RenderResult PrintDataOn(core::AppState& state, QPagedPaintDevice& device,
                         const PrintEnvironment& env, int first, int last);
RenderResult PrintTableOn(core::AppState& state, QPagedPaintDevice& device,
                          const PrintEnvironment& env, int first, int last);

// A print that could not start or failed is told in the message dialog; true when printed.
bool ReportPrintOutcome(core::AppState& state, const RenderResult& result);

}  // namespace velora::print
