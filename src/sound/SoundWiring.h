#pragma once
// The logic half of the sound subsystem's wiring: the sound view and face with the devices of a
// computer without a sound card until the program installs its own, and the slots they answer
// (the spectrum, the rebuild from a spectrum, the block redraw, the page keys, the sound card's
// presence, and the measurement cycle's tick for a sound run).

#include "sound/SoundDevices.h"
#include "sound/SoundFace.h"
#include "sound/SoundView.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::sound {

struct SoundParts {
    explicit SoundParts(core::AppState& state);
    SoundParts(const SoundParts&) = delete;
    SoundParts& operator=(const SoundParts&) = delete;

    NoSoundIn NoInput;
    NoSoundOut NoOutput;
    SoundView View;
    SoundFace Face;
};

void FillSoundSlots(core::AppState& state, core::MeasurementCycle& cycle, SoundParts& parts);

}  // namespace velora::sound
