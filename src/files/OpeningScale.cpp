/*
 * Decides the frame a file opened from the command line gets by autoscaling its loaded range on
 * both axes. Axis labels are measured with the graph font when a GUI application exists, and
 * otherwise with a fixed width per character.
 */
#include "files/OpeningScale.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "core/AppState.h"

namespace velora::files {

graph::TextMeasure LabelMeasure(const core::AppState& state) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return graph::TextMeasure::ForFont(state.Graphics.Font);
    }
    graph::TextMeasure m;
    // Without a GUI application every character counts as 6 pixels, so a label "12.5" measures 24.
    m.Width = [](const QString& text) { return 6.0 * static_cast<double>(text.size()); };
    return m;
}

std::optional<graph::AutoscaleResult> OpeningAutoscale(const core::AppState& state) {
    const auto& store = state.Store;
    // No frame is computed when start-up autoscaling is off, or when RangeFirst is not below
    // RangeLast (for example a single point, where both are equal).
    if (!state.Run.AutoscaleOnStart || store.RangeFirst >= store.RangeLast)
        return std::nullopt;
    return graph::ComputeAutoscale(
        state, {store.RangeFirst, store.RangeLast, store.GraphStyle, graph::ScaleBothAxes},
        LabelMeasure(state));
}

}  // namespace velora::files
