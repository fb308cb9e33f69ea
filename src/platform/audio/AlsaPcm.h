#pragma once
// What the ALSA input and output share: opening a PCM by name (from the system's configuration,
// or from configuration text of our own, which is how the tests define devices without a
// card), setting 16-bit interleaved frames at a rate, the Danish text of a failed call, and
// keeping ALSA's own messages off stderr.

#include <alsa/asoundlib.h>

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace velora::platform::audio {

// A PCM handle that closes itself.
class Pcm {
  public:
    Pcm() = default;
    ~Pcm() { Close(); }
    Pcm(const Pcm&) = delete;
    Pcm& operator=(const Pcm&) = delete;

    // 0 or a negative ALSA error code. configText, when not empty, is ALSA configuration that
    // defines the name instead of the system's files.
    int Open(const std::string& name, const std::string& configText, snd_pcm_stream_t stream);
    void Close();
    snd_pcm_t* Handle() const { return m_pcm; }

  private:
    snd_pcm_t* m_pcm = nullptr;
    snd_config_t* m_config = nullptr;
};

struct PcmFormat {
    unsigned Rate = 44100;
    unsigned Channels = 1;
    snd_pcm_uframes_t PeriodFrames = 0;  // set by Configure: what the device chose
};

// 16-bit little-endian interleaved frames at exactly the rate; 0 or a negative error code.
int Configure(snd_pcm_t* pcm, PcmFormat& format);

// Opens the device and closes it again: 0, or the error of the open, or -EINVAL when
// recordingRates is set and the device cannot record 16-bit mono at 44100, 22050 and 11025/s.
int TryOpen(const std::string& name, const std::string& configText, snd_pcm_stream_t stream,
            bool recordingRates);

// "Lydkortet »NAME« ..." with the reason in Danish, for the status bar and the messages.
QString SoundErrorText(const std::string& name, int error);

// ALSA prints its own complaints to stderr unless a handler takes them; ours drops them (the
// failed call's code says what went wrong). Safe to call many times.
void SilenceAlsaMessages();

// Moves `frames` frames through io (the read or write of up to `want` frames after the `done`
// first ones) a period at a time, waiting on the device when it is not ready, until all are
// moved or stop is set. An overrun or underrun is recovered (samples lost, not the transfer).
// 0, or the error that ended it.
using FrameIo = std::function<snd_pcm_sframes_t(std::size_t done, std::size_t want)>;
int TransferFrames(snd_pcm_t* pcm, const PcmFormat& format, std::size_t frames,
                   const std::atomic<bool>& stop, const FrameIo& io);

// Milliseconds that a wait for one period lasts at most, so that a stop is seen that soon.
int PeriodWaitMs(const PcmFormat& format);

}  // namespace velora::platform::audio
