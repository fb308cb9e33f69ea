#pragma once
// "&Graf...": the graph drawn from chosen table columns (an x column and up to ten y columns
// over a range of rows), with the checks of the dialog "Vælg Søjler til graf".

#include <QString>
#include <vector>

namespace velora::core {
class AppState;
class TableColumns;
}  // namespace velora::core

namespace velora::table {

inline constexpr int MaxGraphColumns = 10;

struct GraphColumnsForm {
    int XColumn = 1;
    std::vector<int> YColumns;  // in list order
    int FirstRow = 1;
    int LastRow = 1;
    bool DrawWhileRunning = false;  // "Tegn graf løbende"
};

enum class GraphControl { None, XColumn, YColumns, FirstRow };

struct GraphCheck {
    bool Ok = true;
    QString Message;  // empty: nothing happens, the dialog stays
    int Kind = 0;     // the message's kind
    GraphControl Focus = GraphControl::None;
};

// A table-measurement run takes one y column and the whole table.
bool TableMeasurementMode(const core::AppState& state);

// Any other run writes its points into the graph as they come and the whole table from them
// when it ends: a table edit in between would be lost without a word, and a graph from the
// table would put the table's columns among the run's points.
bool RunRewritesTable(const core::AppState& state);
// The table's changing commands ask this first: while a run rewrites the table it says
// "Stop måling først!" and is true, and the command does nothing.
bool RefusedWhileRunning(core::AppState& state);

// The dialog's start: x column A, y column B, the whole table, the remembered running flag.
GraphColumnsForm GraphColumnsDefaults(const core::AppState& state);

GraphCheck CheckGraphColumns(const core::TableColumns& t, const GraphColumnsForm& f, bool tableRun);

// Copies the checked columns into the graph (XData, YData[1..], names without their prefix
// letter), resets the model and the analysis state, and autoscales and draws.
void DrawGraphFromTable(core::AppState& state, const GraphColumnsForm& f);

// The dialog's OK: the check (with its message) and the graph. The control to focus when the
// check failed, None when the dialog is done: the graph drawn, or refused with the message to
// stop the run first.
GraphControl RunGraphFromTable(core::AppState& state, const GraphColumnsForm& f);

}  // namespace velora::table
