#pragma once
// The instrument's own step when a run's axes are prepared: it may ask the instrument what it
// measures, send start commands, name the axes, load a preset frame, and hand the y column's
// decimals and the headings of the columns after it to the table through the result.

#include "acquisition/Decoded.h"
#include "acquisition/StartStepSettings.h"

namespace velora::core {
class AppState;
}
namespace velora::graph {
struct RunAxesResult;
}

namespace velora::acquisition {

// Runs the step of ApparatusNumber (numbers without one do nothing) on the current port.
void InstrumentStartStep(core::AppState& state, graph::RunAxesResult& result,
                         StartStepSettings& settings, InstrumentMenuValues& menus);

// True when the number has a start step.
bool HasStartStep(int number);

}  // namespace velora::acquisition
