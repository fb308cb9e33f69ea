#pragma once
// The sound card's and the sound view's state: the recording settings of the sound face, the
// state of a run of recordings, the last transform's results that the frequency fit reads, and
// the fit's memo table. The samples themselves live in the measurement store.

#include <QString>
#include <array>
#include <cstdint>

namespace velora::core {

// What a tick of a sound run does next (SoundRunState).
enum SoundRunCode : std::uint16_t {
    SoundIdle = 0,
    SoundContinuous = 1,     // a new recording starts as soon as the last one is shown
    SoundLastRecording = 2,  // the recording in progress is shown, then the run ends
};

struct SoundState {
    // Samples per transform: a power of two from the block dialog, the row count that the
    // table's Fourier command hands over, or what a sound file sets.
    std::int32_t FourierBlockSize = 4096;
    // Samples per second of the WAVE file read last, for playing it back; 0 before one.
    std::uint32_t WaveSampleRate = 0;

    // Recording settings of the sound face.
    std::uint16_t RateIndex = 1;  // 0 44100/s, 1 22050/s, 2 11025/s, 3 every second of 11025/s
    std::uint16_t CaptureRate = 11025;
    std::uint16_t SkipSamples = 20;  // the device's first samples are its settling, not sound
    std::uint16_t SampleCountIndex = 0;
    std::uint16_t TestSignal = 0;
    std::uint16_t SoundRunState = SoundIdle;
    std::uint16_t FourierView = 0;  // 1: recordings are shown as their spectrum
    bool SoundParametersSet = false;
    bool CaptureBusy = false;
    std::int64_t CaptureStartMs = 0;

    // The devices' last answers (the system's text when a call failed).
    bool SoundInOK = false;
    QString SoundInMessage;
    bool SoundOutOK = false;
    QString SoundOutMessage;
    std::uint32_t PlayRate = 22050;
    bool Playing = false;

    // The last forward transform and the frequency fits made on it.
    std::uint16_t PeakIndex = 0;
    double SpectrumScale = 0.0;  // a hundredth of the largest amplitude; scales the inverse
    std::uint16_t PeakCount = 0;
    double FirstPeakFrequency = 0.0;
    std::array<std::uint16_t, 12> OvertoneAmplitudes{};  // index 1..11
    double Saturation = 0.0;  // percent of the input range the recording uses
    bool ToneShown = false;   // "Tone" is down: fits name the tone and its deviation
    // Modifier of the window's last key event: 0 none, 1 Shift, 2 Ctrl, 3 Alt (also the scan of
    // the Fourier dialog).
    std::uint16_t ModifierState = 0;
};

}  // namespace velora::core
