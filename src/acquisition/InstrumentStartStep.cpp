// The run-start step of the chosen instrument, as its row in the instrument table names it.

#include "acquisition/InstrumentStartStep.h"

#include "acquisition/StartStepShared.h"
#include "core/AppState.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

bool HasStartStep(int number) {
    return instruments::Instrument(number).Start != nullptr;
}

void InstrumentStartStep(core::AppState& state, graph::RunAxesResult& result,
                         StartStepSettings& settings, InstrumentMenuValues& menus) {
    const instruments::StartStepFn step =
        instruments::Instrument(state.Shell.ApparatusNumber).Start;
    if (!step)
        return;
    StartStepContext context{state, result, settings, menus};
    step(context);
}

}  // namespace velora::acquisition
