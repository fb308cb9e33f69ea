// The graph from table columns.

#include "table/GraphFromTable.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/RunTexts.h"
#include "core/StoreOperations.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"
#include "table/TableFormat.h"

namespace velora::table {

namespace {

// A failed check. When the message is empty, RunGraphFromTable shows nothing and only moves the
// focus.
GraphCheck Refuse(const QString& message, int kind, GraphControl focus) {
    return {false, message, kind, focus};
}

}  // namespace

bool TableMeasurementMode(const core::AppState& state) {
    // Only the table-measurement modes keep their table after a run.
    return state.TableData.KeepAfterRun;
}

bool RunRewritesTable(const core::AppState& state) {
    // Both must hold: a run is on, and it is not a run that keeps its table.
    return state.Run.TimerEnabled && !TableMeasurementMode(state);
}

// Shows the stop-the-run message itself, so a caller only has to return when this is true.
bool RefusedWhileRunning(core::AppState& state) {
    if (!RunRewritesTable(state))
        return false;
    core::MessageDialog(state, QString::fromUtf8(core::StopRunFirstText), core::KindInformation,
                        core::BtnOK);
    return true;
}

GraphColumnsForm GraphColumnsDefaults(const core::AppState& state) {
    const auto& t = state.TableData;
    GraphColumnsForm f;
    f.XColumn = 1;
    // ColCount is one past the last column in use, so ColCount > 2 means column B exists to be the
    // y column.
    if (t.ColCount > 2)
        f.YColumns = {2};
    f.FirstRow = 1;
    // Rows are capped at the table's capacity, and LastRow is at least 1 even for an empty table.
    f.LastRow = std::max(std::min(t.DataRows(), core::TableDataRowCapacity), 1);
    f.DrawWhileRunning = t.Choices.DrawGraphWhileRunning;
    return f;
}

GraphCheck CheckGraphColumns(const core::TableColumns& t, const GraphColumnsForm& f,
                             bool tableRun) {
    const int rows = std::min(t.DataRows(), core::TableDataRowCapacity);
    const int columns = std::min(t.ColCount, core::TableGridColumnLimit);
    // The checks run in a fixed order (rows, then x, then y), and the first failure decides the
    // control to focus. A valid column c has 1 <= c < min(ColCount, grid limit); for example,
    // ColCount 4 allows columns 1..3.
    if (f.FirstRow < 1 || f.FirstRow > f.LastRow || f.LastRow > rows)
        return Refuse(QString(), core::KindInformation, GraphControl::FirstRow);
    if (f.XColumn < 1 || f.XColumn >= columns)
        return Refuse(QString(), core::KindInformation, GraphControl::XColumn);
    if (t.ColumnIsText[f.XColumn]) {
        return Refuse(QStringLiteral("Xaksen kan ikke være en tekstsøjle"), core::KindInformation,
                      GraphControl::XColumn);
    }
    const int count = static_cast<int>(f.YColumns.size());
    // A table-measurement run needs exactly one y column, and no check of the count or of
    // MaxGraphColumns follows.
    if (tableRun) {
        if (count != 1 || f.YColumns.front() < 1 || f.YColumns.front() >= columns)
            return Refuse(QString(), core::KindInformation, GraphControl::YColumns);
        if (t.ColumnIsText[f.YColumns.front()]) {
            return Refuse(QStringLiteral("Yaksen kan ikke være en tekstsøjle"),
                          core::KindInformation, GraphControl::YColumns);
        }
        return {};
    }
    if (count == 0) {
        return Refuse(QStringLiteral("Ingen valg til Y-aksen!"), core::KindWarning,
                      GraphControl::YColumns);
    }
    // The message gives how many were chosen; for example, 12 columns ends in "du har valgt 12
    // søjler".
    if (count > MaxGraphColumns) {
        return Refuse(QStringLiteral("Vælg højst 10 søjler til y-aksen\n\rdu har valgt ") +
                          core::IntegerText(count) + QStringLiteral(" søjler"),
                      core::KindInformation, GraphControl::YColumns);
    }
    for (const int c : f.YColumns) {
        if (c < 1 || c >= columns)
            return Refuse(QString(), core::KindInformation, GraphControl::YColumns);
        if (t.ColumnIsText[c]) {
            return Refuse(QStringLiteral("En tekstsøjle må ikke valges til Y-aksen!"),
                          core::KindWarning, GraphControl::YColumns);
        }
    }
    return {};
}

void DrawGraphFromTable(core::AppState& state, const GraphColumnsForm& f) {
    auto& store = state.Store;
    const auto& t = state.TableData;
    // Every slot's name and on-flag is cleared first, so a slot that an earlier graph used does
    // not stay shown when fewer columns are drawn now.
    for (int k = 1; k <= core::GraphSlotCount; ++k)
        store.GraphNames[k].clear();
    store.ColumnOn.Fill(0);
    const int points = f.LastRow - f.FirstRow + 1;
    const int count = std::min(static_cast<int>(f.YColumns.size()), MaxGraphColumns);
    // Point i comes from row FirstRow + i - 1, and the raw copies start equal to the data.
    // Example: rows 3..7 give 5 points, with XData[1] from row 3 and XData[5] from row 7.
    for (int i = 1; i <= points; ++i) {
        const int row = f.FirstRow + i - 1;
        store.XData[i] = t.ColumnValues[f.XColumn][row];
        store.XRaw[i] = store.XData[i];
        for (int k = 1; k <= count; ++k) {
            const int c = f.YColumns[static_cast<std::size_t>(k - 1)];
            store.YData[k][i] = t.ColumnValues[c][row];
            store.YRaw[k][i] = store.YData[k][i];
        }
    }
    for (int k = 1; k <= count; ++k) {
        store.ColumnOn[k] = 1;
        store.GraphNames[k] = NameWithoutPrefix(t, f.YColumns[static_cast<std::size_t>(k - 1)]);
    }
    store.PointCount = static_cast<std::uint32_t>(points);

    state.AnalysisHooks().ResetModelFunction();
    store.ActiveGraph = 1;
    store.DataKind = 1;
    // Differentiation is offered only when x rises strictly over all the points.
    state.Analysis.DifferentiationPossible =
        core::XRisesStrictly(store, 1, static_cast<std::uint32_t>(points));
    core::ResetAnalysisState(state);
    store.ShowSpread = 0;
    state.Titration.ShowPk = false;

    store.XName = NameWithoutPrefix(t, f.XColumn);
    state.Analysis.LabelDecimalsX = t.ColumnDecimals[f.XColumn];
    // With several columns the axis is named after the first; its decimals follow one column only.
    store.YName = store.GraphNames[1];
    // With several y columns, the y label decimals are left as they were.
    if (count == 1)
        state.Analysis.LabelDecimalsY = t.ColumnDecimals[f.YColumns.front()];
    // Any y name other than pH switches off the pH indicator colouring.
    if (store.YName != QStringLiteral("pH"))
        store.PhIndicatorColouring = 0;
    auto& files = files::DataFilesOf(state);
    // Both axes' number formats go back to 0 before the axis labels are rebuilt from the new names
    // and decimals.
    files.XNumberFormat = 0;
    files.YNumberFormat = 0;
    core::RebuildAxisLabels(state);

    // The running line is for a table-measurement run, where the dialog offers the box.
    const bool running = f.DrawWhileRunning && TableMeasurementMode(state);
    // Outside table-measurement mode the style is always points, even when the box is ticked.
    store.GraphStyle = running ? core::GraphStyleRunLine : core::GraphStylePoints;
    if (store.XName == QStringLiteral("wave/nm"))
        state.Graphics.AxisType = core::AxisCrossZeroY;
    // The box's state is remembered for the next time the dialog opens.
    state.TableData.Choices.DrawGraphWhileRunning = f.DrawWhileRunning;
    state.Graph().AutoscaleSavedRangeAndRedraw();
    state.Status().ShowMessage(QString());
    core::SetPointCountText(state, store.PointCount);
}

GraphControl RunGraphFromTable(core::AppState& state, const GraphColumnsForm& f) {
    // A refusal returns None: its message has already been shown and the dialog is done.
    if (RefusedWhileRunning(state))
        return GraphControl::None;
    // The stricter one-y-column rules apply only in table-measurement mode.
    const GraphCheck check = CheckGraphColumns(state.TableData, f, TableMeasurementMode(state));
    if (!check.Ok) {
        if (!check.Message.isEmpty())
            core::MessageDialog(state, check.Message, check.Kind, core::BtnOK);
        return check.Focus;
    }
    DrawGraphFromTable(state, f);
    return GraphControl::None;
}

}  // namespace velora::table
