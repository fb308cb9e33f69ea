// Choosing the active graph slot, copying the graph to the table, and the point count text.

#include <algorithm>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/IntegerText.h"
#include "core/NumberText.h"
#include "core/StoreOperations.h"

namespace velora::core {

namespace {
constexpr std::uint16_t kKeepsDecimalsApparatus = 111;  // shows x with 2 and y with 1 decimal
}

// A k outside 1..GraphSlotCount is ignored. The readout cross is taken off before the slot changes
// and drawn again after it. A slot without a name changes nothing else: the y name, the axis
// labels and the picture stay as they were.
void SelectActiveGraph(AppState& state, int k) {
    if (k < 1 || k > GraphSlotCount)
        return;
    auto& s = state.Store;
    state.Mouse().RemoveReadoutCross();
    s.ActiveGraph = static_cast<std::uint16_t>(k);
    state.Mouse().DrawReadoutCross();
    if (s.GraphNames[k].isEmpty())
        return;
    s.YName = s.GraphNames[k];
    RebuildAxisLabels(state);
    state.Graph().Redraw();
}

namespace {

// Mode 1 clears the table first unless the caller or the table keeps it. The y decimals are never
// fewer than leastYDecimals.
void CopyToTable(AppState& state, int mode, int leastYDecimals, bool keepTable) {
    auto& s = state.Store;
    auto& table = state.Table();
    if (mode == 1 && !keepTable && !table.KeepTableAfterRun())
        table.ClearTable();
    if (state.Shell.ApparatusNumber == kKeepsDecimalsApparatus) {
        state.Analysis.LabelDecimalsX = 2;
        state.Analysis.LabelDecimalsY = 1;
    }
    GraphTableCopy copy;
    // With a log axis the untransformed copies are written, so the table gets the values before
    // the transform.
    copy.X = LogXAxis(s.AxisTransform) ? &s.XRaw : &s.XData;
    copy.Y = LogYAxis(s.AxisTransform) ? &s.YRaw[1] : &s.YData[1];
    // With the date and time columns on, y moves one column right, to column 3.
    copy.YColumn = table.DateTimeColumnsOn() ? 3 : 2;
    copy.XDecimals = state.Analysis.LabelDecimalsX;
    copy.YDecimals = std::max(state.Analysis.LabelDecimalsY, leastYDecimals);
    copy.PointCount = s.PointCount;
    copy.XName = s.XName;
    copy.YName = s.YName;
    table.WriteGraph(copy);
}

}  // namespace

void CopyGraphToTable(AppState& state, int mode) {
    CopyToTable(state, mode, 0, false);
}

void CopyReadingsToTable(AppState& state) {
    const auto& s = state.Store;
    int decimals = 0;
    // Finds the most decimals any reading needs over points 1..min(PointCount, LastPointIndex), so
    // the copy shows no reading with fewer decimals than that.
    for (std::uint32_t i = 1; i <= s.PointCount && i <= static_cast<std::uint32_t>(LastPointIndex);
         ++i)
        decimals = std::max(decimals, ReadingDecimals(s.YData[1][i]));
    // Bit 0 of SecondValueMask keeps the table from being cleared.
    CopyToTable(state, 1, decimals, (state.Run.SecondValueMask & 1u) != 0);
}

void SetPointCountText(AppState& state, std::uint32_t n) {
    state.Status().ShowCount(QStringLiteral("N: ") + IntegerText(n));
}

}  // namespace velora::core
