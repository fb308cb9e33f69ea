#pragma once
// The sound card's two measurement modes that play tones: the amplitude of a tone measured over
// time or distance (kind 27, then the cycle's display step) and the frequency sweep (kind 44,
// which draws its own points and stops its tone at the end of the run).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sound/SoundDevices.h"
#include "sound/ToneState.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::sound {

inline constexpr std::uint16_t AcquireFrequencySweep = 44;
// The recording's first samples are the device settling, not sound.
inline constexpr int SettlingSamples = 20;

class ToneRuns {
  public:
    ToneRuns(core::AppState& state, ISoundIn& in, ISoundOut& out);
    ToneRuns(const ToneRuns&) = delete;
    ToneRuns& operator=(const ToneRuns&) = delete;

    void InstallDevices(ISoundIn& in, ISoundOut& out);
    ToneState Tones;

    // The output asked once; false (with SoundOutMessage) when it cannot play.
    bool EnsureOutput();
    // After the dialog's OK: the amplitude run prepared. False when the tone cannot be played
    // (the message has been shown).
    bool PrepareAmplitude(core::MeasurementCycle& cycle);
    void AmplitudeTick(core::MeasurementCycle& cycle);
    // The sweep started; false when the output failed (the message has been shown).
    bool StartSweep(core::MeasurementCycle& cycle);
    void SweepTick(core::MeasurementCycle& cycle);
    // Inside the end of a sweep run: the tone stops.
    void EndSweep();
    // Releases the output when a dialog that played closes.
    void ReleaseOutput();
    // The generators' playback: a running one is stopped first. False when it cannot play
    // (SoundOutMessage says why).
    bool PlayLoop(std::span<const std::int16_t> values, int loops, int channels);
    void StopPlaying();
    // The generators' graph in place of the data on it: unsaved data are asked about at the
    // first tone of a dialog, and the answer holds until the dialog closes (ReleaseOutput). A
    // refusal keeps the data; the tone still plays.
    void ShowGeneratedIfAllowed(std::span<const double> values);

    // Records count samples at 22050/s and waits for them on the clock, at most the recording's
    // time and half a second: a recording that does not complete by then is stopped.
    std::optional<std::vector<std::int16_t>> Record(int count);

  private:
    void PlayOnce(const std::vector<std::int16_t>& tone);

    core::AppState& m_state;
    ISoundIn* m_in;
    ISoundOut* m_out;
    bool m_outReady = false;
    std::optional<bool> m_mayShow;     // asked once while a dialog is open
    std::vector<std::int16_t> m_tone;  // the amplitude mode's tone
};

// The amplitude and sweep kinds into the cycle, and the tone settings' defaults whenever the
// connection test accepts the sound card.
void InstallToneKinds(core::AppState& state, core::MeasurementCycle& cycle, ToneRuns& runs);

// The generators' graph: the values against t/s at 22050 samples/s, autoscaled.
void ShowGenerated(core::AppState& state, std::span<const double> values);

}  // namespace velora::sound
