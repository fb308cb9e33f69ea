// Choosing the active graph slot, copying the graph to the table, and the point count text.

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/IntegerText.h"
#include "core/StoreOperations.h"

namespace velora::core {

namespace {
constexpr std::uint16_t kKeepsDecimalsApparatus = 111;  // shows x with 2 and y with 1 decimal
}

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

void CopyGraphToTable(AppState& state, int mode) {
    auto& s = state.Store;
    auto& table = state.Table();
    if (mode == 1 && !table.KeepTableAfterRun())
        table.ClearTable();
    if (state.Shell.ApparatusNumber == kKeepsDecimalsApparatus) {
        state.Analysis.LabelDecimalsX = 2;
        state.Analysis.LabelDecimalsY = 1;
    }
    GraphTableCopy copy;
    copy.X = LogXAxis(s.AxisTransform) ? &s.XRaw : &s.XData;
    copy.Y = LogYAxis(s.AxisTransform) ? &s.YRaw[1] : &s.YData[1];
    copy.YColumn = table.DateTimeColumnsOn() ? 3 : 2;
    copy.XDecimals = state.Analysis.LabelDecimalsX;
    copy.YDecimals = state.Analysis.LabelDecimalsY;
    copy.PointCount = s.PointCount;
    copy.XName = s.XName;
    copy.YName = s.YName;
    table.WriteGraph(copy);
}

void SetPointCountText(AppState& state, std::uint32_t n) {
    state.Status().ShowCount(QStringLiteral("N: ") + IntegerText(n));
}

}  // namespace velora::core
