#pragma once
// The sound face of the main window: entering it, "Mål", "Stop" and "Spil", the test signals
// played while a single recording runs, and the measurement cycle's tick for a sound run
// (kind 25), which polls the recording and shows it when it is complete. The devices are
// installed by the program (ALSA) or a test (scripted); a window asks for the parameters.

#include <functional>

#include "sound/SoundDevices.h"

namespace velora::core {
class AppState;
}

namespace velora::sound {

class SoundView;

// The samples a recording of maxPoints kept samples asks of the device, and the largest
// maxPoints whose recording fits the store at a rate index (every second sample is kept at
// index 3).
int RecordedSampleCount(int maxPoints, int skip, int rateIndex);
int LargestSoundCount(int skip, int rateIndex);

class SoundFace {
  public:
    SoundFace(core::AppState& state, SoundView& view, ISoundIn& in, ISoundOut& out);
    SoundFace(const SoundFace&) = delete;
    SoundFace& operator=(const SoundFace&) = delete;

    // The devices the program found (both must outlive the face or be replaced first).
    void InstallDevices(ISoundIn& in, ISoundOut& out);
    // Asks the input device (InitSoundIn): SoundInOK and its text.
    void InitSoundIn();
    // Asks the output device once (InitSoundOut): true when it can play.
    bool EnsureSoundOut();
    // The parameter dialog ("Indstil"): true when it was closed with OK. Until a window
    // installs one, nothing asks and the parameters count as not set.
    void SetParameterDialog(std::function<bool()> dialog) { m_dialog = std::move(dialog); }

    // The sound face from "&Mål lyd ..." (variant 1).
    void Enter();
    // "Indstil": the dialog, unless no instrument is chosen or a continuous run goes on.
    void Settings();
    // "Mål": a single recording (with its test signal) or the start of a continuous run.
    void Measure();
    // "Stop": the recording in progress is finished and shown, then the run ends.
    void Stop();
    // The tick of kind 25.
    void CaptureTick();
    // "Spil": plays the samples, or stops a playback that goes on.
    void Play();

  private:
    bool StartTestSignal();
    void StartCapture();
    void ShowRecording(const std::vector<std::int16_t>& recorded);
    void EndRun();
    void StopPlaying();

    core::AppState& m_state;
    SoundView& m_view;
    ISoundIn* m_in;
    ISoundOut* m_out;
    bool m_outReady = false;
    std::function<bool()> m_dialog;
};

}  // namespace velora::sound
