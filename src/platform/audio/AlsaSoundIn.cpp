/*
 * Records mono 16-bit samples from an ALSA capture device on a worker thread. StartCapture ends
 * any earlier recording, then opens, configures and starts the device and sizes the buffer to the
 * requested count before it launches Read on the thread. Read fills the buffer and then sets
 * m_done. The caller polls CaptureDone, which returns at once until m_done is set, then joins the
 * thread, closes the device and hands over the samples or an error text. StopCapture raises m_stop
 * and joins, and the destructor calls it, so the thread never outlives the object.
 */
#include "platform/audio/AlsaSoundIn.h"

#include <algorithm>
#include <cerrno>

namespace velora::platform::audio {

AlsaSoundIn::AlsaSoundIn(std::string name, std::string configText)
    : m_name(std::move(name)), m_configText(std::move(configText)) {}

AlsaSoundIn::~AlsaSoundIn() {
    StopCapture();
}

sound::SoundCall AlsaSoundIn::Init() {
    const int err = TryOpen(m_name, m_configText, SND_PCM_STREAM_CAPTURE, true);
    return err < 0 ? sound::SoundCall{false, SoundErrorText(m_name, err)} : sound::SoundCall{};
}

sound::SoundCall AlsaSoundIn::StartCapture(std::uint32_t rate, int count) {
    // Joins any earlier reader first; assigning a new thread to a joinable m_reader would call
    // std::terminate.
    StopCapture();
    m_format = PcmFormat{rate, 1, 0};
    int err = m_pcm.Open(m_name, m_configText, SND_PCM_STREAM_CAPTURE);
    if (err >= 0)
        err = Configure(m_pcm.Handle(), m_format);
    if (err >= 0)
        err = snd_pcm_start(m_pcm.Handle());
    if (err < 0) {
        m_pcm.Close();
        return {false, SoundErrorText(m_name, err)};
    }
    // A negative count gives an empty buffer, e.g. -5 gives 0 samples.
    m_buffer.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    // These are reset before the thread starts so neither side sees the last run's flags.
    m_error = 0;
    m_stop = false;
    m_done = false;
    m_reader = std::thread([this] { Read(); });
    return {};
}

void AlsaSoundIn::Read() {
    snd_pcm_t* pcm = m_pcm.Handle();
    m_error = TransferFrames(pcm, m_format, m_buffer.size(), m_stop,
                             [this, pcm](std::size_t done, std::size_t want) {
                                 return snd_pcm_readi(pcm, m_buffer.data() + done, want);
                             });
    // This store comes after m_error is written, so CaptureDone sees the final error once it reads
    // m_done as true.
    m_done = true;
}

void AlsaSoundIn::Join() {
    if (m_reader.joinable())
        m_reader.join();
}

sound::CaptureResult AlsaSoundIn::CaptureDone() {
    sound::CaptureResult r;
    // Without a thread, no capture is running or it was already collected, so this is reported as
    // an I/O failure.
    if (!m_reader.joinable()) {
        r.State = sound::CaptureResult::Status::Failed;
        r.Message = SoundErrorText(m_name, -EIO);
        return r;
    }
    // Still recording: the default result is returned.
    if (!m_done)
        return r;
    Join();
    m_pcm.Close();
    if (m_error < 0) {
        r.State = sound::CaptureResult::Status::Failed;
        r.Message = SoundErrorText(m_name, m_error);
        return r;
    }
    r.State = sound::CaptureResult::Status::Done;
    r.Samples = std::move(m_buffer);
    m_buffer.clear();
    return r;
}

void AlsaSoundIn::StopCapture() {
    m_stop = true;
    Join();
    m_pcm.Close();
}

}  // namespace velora::platform::audio
