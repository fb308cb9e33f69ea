#include "platform/audio/AlsaSoundOut.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace velora::platform::audio {

namespace {

// A card takes the frames at its rate; a device without a clock of its own (ALSA's file plugin
// in front of the null device) takes them as fast as they come, and a looped tone would fill
// the disk. The writer keeps at most this far ahead of the time since the start.
constexpr double kAheadSeconds = 1.0;

void WaitForRealTime(std::chrono::steady_clock::time_point start, std::size_t written,
                     unsigned rate, const std::atomic<bool>& stop) {
    using namespace std::chrono;
    while (!stop) {
        const double ahead = static_cast<double>(written) / rate -
                             duration<double>(steady_clock::now() - start).count();
        if (ahead <= kAheadSeconds)
            return;
        std::this_thread::sleep_for(
            duration<double>(std::min(ahead - kAheadSeconds + 0.001, 0.02)));
    }
}

}  // namespace

AlsaSoundOut::AlsaSoundOut(std::string name, std::string configText)
    : m_name(std::move(name)), m_configText(std::move(configText)) {}

AlsaSoundOut::~AlsaSoundOut() {
    StopPlay();
}

sound::SoundCall AlsaSoundOut::Init() {
    const int err = TryOpen(m_name, m_configText, SND_PCM_STREAM_PLAYBACK, false);
    return err < 0 ? sound::SoundCall{false, SoundErrorText(m_name, err)} : sound::SoundCall{};
}

sound::SoundCall AlsaSoundOut::Play(std::span<const std::int16_t> values, int loops, int channels,
                                    std::uint32_t rate) {
    StopPlay();
    if (channels < 1 || channels > 2 || rate == 0)
        return {false, SoundErrorText(m_name, -EINVAL)};
    // Whole frames only: a stereo buffer of an odd count loses its last half frame.
    const std::size_t frames = values.size() / static_cast<std::size_t>(channels);
    m_buffer.assign(
        values.begin(),
        values.begin() + static_cast<std::ptrdiff_t>(frames * static_cast<std::size_t>(channels)));
    m_format = PcmFormat{rate, static_cast<unsigned>(channels), 0};
    int err = m_pcm.Open(m_name, m_configText, SND_PCM_STREAM_PLAYBACK);
    if (err >= 0)
        err = Configure(m_pcm.Handle(), m_format);
    if (err < 0) {
        m_pcm.Close();
        return {false, SoundErrorText(m_name, err)};
    }
    m_error = 0;
    m_stop = false;
    m_done = false;
    m_writer = std::thread([this, loops] { Write(loops); });
    return {};
}

void AlsaSoundOut::Write(int loops) {
    snd_pcm_t* pcm = m_pcm.Handle();
    const auto channels = static_cast<std::size_t>(m_format.Channels);
    const int waitMs = PeriodWaitMs(m_format);
    const auto start = std::chrono::steady_clock::now();
    std::size_t written = 0;
    const auto write = [&](std::size_t done, std::size_t want) {
        WaitForRealTime(start, written, m_format.Rate, m_stop);
        const snd_pcm_sframes_t n = snd_pcm_writei(pcm, m_buffer.data() + done * channels, want);
        if (n > 0)
            written += static_cast<std::size_t>(n);
        return n;
    };
    for (int loop = 0; loop < loops && !m_stop && m_error == 0; ++loop)
        m_error = TransferFrames(pcm, m_format, m_buffer.size() / channels, m_stop, write);
    // A sound shorter than the device's start threshold has not started yet.
    if (!m_stop && m_error == 0 && snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED)
        snd_pcm_start(pcm);
    // Let what is in the device's buffer play out, a period at a time so a stop still ends it.
    while (!m_stop && m_error == 0) {
        snd_pcm_sframes_t delay = 0;
        if (snd_pcm_delay(pcm, &delay) < 0 || delay <= 0)
            break;
        snd_pcm_wait(pcm, waitMs);
        if (snd_pcm_state(pcm) != SND_PCM_STATE_RUNNING)
            break;
    }
    m_done = true;
}

bool AlsaSoundOut::PlayDone() {
    return m_done;
}

sound::SoundCall AlsaSoundOut::StopPlay() {
    m_stop = true;
    if (m_writer.joinable())
        m_writer.join();
    if (m_pcm.Handle())
        snd_pcm_drop(m_pcm.Handle());
    m_pcm.Close();
    m_done = true;
    if (m_error < 0) {
        const int error = m_error;
        m_error = 0;
        return {false, SoundErrorText(m_name, error)};
    }
    return {};
}

}  // namespace velora::platform::audio
