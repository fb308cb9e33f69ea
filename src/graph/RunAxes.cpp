// PrepareRunAxes: everything about the axes that has to be settled before the first point of a
// run. The instrument-specific part is a step the caller passes in, so this file knows no
// instrument beyond the two whose distance readings start with fixed names.

#include "graph/RunAxes.h"

#include <cmath>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/Codes.h"
#include "core/StoreOperations.h"

namespace velora::graph {

namespace {
constexpr std::uint16_t kSeveralInstruments = 24;  // AcquisitionKind of a multi-instrument run
constexpr std::uint16_t kCountingKind = 9;
}  // namespace

RunAxesResult PrepareRunAxes(core::AppState& state, const RunAxesOptions& options) {
    auto& store = state.Store;
    auto& g = state.Graphics;
    const auto kind = state.Run.AcquisitionKind;
    RunAxesResult result;
    const int offset = options.DateTimeColumns ? 2 : 0;

    if (options.PulleyAxes) {
        store.XName = QStringLiteral("t/s");
        store.YName = QStringLiteral("s/m");
    }
    if (store.GraphStyle == core::GraphStyleCounting && kind != kCountingKind)
        store.GraphStyle = core::GraphStylePoints;
    core::ResetAnalysisState(state);
    if (options.ResponseTime) {
        store.ColumnOn[2] = 1;
        result.Headings.push_back({offset + 3, QStringLiteral("tid/s"), 2});
    }
    g.StartFrame = g.Frame;
    if (state.Shell.RunMode != core::RunModeContinuous) {
        g.Styles.MarkerType[store.ActiveGraph] = 0;
        g.Styles.UpdateShown(store.ActiveGraph);
    }
    if (options.InstrumentStartStep)
        options.InstrumentStartStep(state, result);
    if (options.SensorYName)
        store.YName = *options.SensorYName;

    // The rolling view shows the whole run with room for the labels left of t = 0.
    const double span = (static_cast<double>(store.MaxPoints) + 1) * state.Run.Interval;
    if (state.Shell.RunMode == core::RunModeContinuous &&
        static_cast<double>(store.MaxPoints) * state.Run.Interval > g.Frame.xmax &&
        !state.Run.Averaging) {
        g.Frame.xmax = span;
        g.Frame.xmin = -span / 10;
        g.Frame.xorigin = 0;
        const double unit = 10 * std::nearbyint(span / 100);
        g.Frame.xunit = unit == 0 ? 1 : unit;
    }

    result.IndicatorButtonOn = store.YName == QStringLiteral("pH");
    if (!result.IndicatorButtonOn)
        state.Analysis.IndicatorChoice = 0;
    result.IndicatorButtonDown = state.Analysis.IndicatorChoice != 0;
    state.Run.IndicatorButtonOn = result.IndicatorButtonOn;

    if (kind == kSeveralInstruments && !options.XYGraphRun)
        store.YName.clear();
    core::RebuildAxisLabels(state);
    if (!options.AutoscaleOnStart && options.KeptFrame)
        g.Frame = *options.KeptFrame;
    state.Graph().DrawEmptyCoordinateSystem();

    if (kind != kSeveralInstruments && !options.XYGraphRun) {
        result.Headings.push_back({offset + 2, store.YName, result.YDecimals});
    }
    store.SavedYName = store.YName;
    if (options.DateTimeColumns) {
        result.Headings.push_back({1, QStringLiteral("Dato"), -1});
        result.Headings.push_back({2, QStringLiteral("kl"), -1});
    }
    return result;
}

}  // namespace velora::graph
