#include "sound/SoundWiring.h"

#include "core/AppState.h"
#include "core/MeasurementCycle.h"

namespace velora::sound {

namespace {

const QString kNoDevice = QStringLiteral("Der er ikke installeret et lydkort");

}  // namespace

SoundParts::SoundParts(core::AppState& state)
    : NoInput(kNoDevice), NoOutput(kNoDevice), View(state), Face(state, View, NoInput, NoOutput) {}

void FillSoundSlots(core::AppState& state, core::MeasurementCycle& cycle, SoundParts& parts) {
    FillSoundViewSlots(state, parts.View);
    cycle.Hooks().CaptureTick.Fill([&parts](core::AppState&) { parts.Face.CaptureTick(); });
    // Asked each time an instrument is chosen, so a card plugged in meanwhile is found.
    state.Sound().CaptureDeviceExists.Fill([&parts, &state] {
        parts.Face.InitSoundIn();
        return state.SoundView.SoundInOK;
    });
}

}  // namespace velora::sound
