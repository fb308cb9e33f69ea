#pragma once
// The autoscale a freshly opened file gets when it brings no frame of its own, for the verbs of
// the command line that open a file without the window.

#include <optional>

#include "graph/Scaling.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

// The label sizes of the graph font when there are fonts (a GUI application), else fixed sizes
// close to those of the default font.
graph::TextMeasure LabelMeasure(const core::AppState& state);

// The autoscaled frame of the loaded points (or its refusal); nullopt when the file had its own
// frame or there is no range to scale.
std::optional<graph::AutoscaleResult> OpeningAutoscale(const core::AppState& state);

}  // namespace velora::files
