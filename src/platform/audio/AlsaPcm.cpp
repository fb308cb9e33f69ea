/*
 * Opens ALSA PCM devices from the system configuration or from supplied configuration text, sets
 * 16-bit interleaved hardware parameters, probes whether a device can record, turns error codes
 * into Danish messages, and moves frames in period-sized pieces. Pcm owns both the handle and the
 * loaded configuration tree and frees them together in Close. Configure fills PcmFormat's
 * PeriodFrames, which TransferFrames and PeriodWaitMs then use for the chunk size and the wait
 * time.
 */
#include "platform/audio/AlsaPcm.h"

#include <algorithm>
#include <cerrno>

#include "core/IntegerText.h"

namespace velora::platform::audio {

namespace {

// ALSA's error handler is variadic C; this one swallows what it is given.
void DropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

int Pcm::Open(const std::string& name, const std::string& configText, snd_pcm_stream_t stream) {
    // Closing first lets one Pcm be reopened without leaking the previous handle or configuration.
    Close();
    SilenceAlsaMessages();
    // Empty text means the system's own files; SND_PCM_NONBLOCK makes a busy device fail at once
    // instead of waiting, and makes later reads and writes return -EAGAIN when nothing is ready.
    if (configText.empty())
        return snd_pcm_open(&m_pcm, name.c_str(), stream, SND_PCM_NONBLOCK);
    // Each step runs only while err is still non-negative; any failure closes whatever was made so
    // far and returns that code.
    int err = snd_config_top(&m_config);
    snd_input_t* input = nullptr;
    if (err >= 0)
        err = snd_input_buffer_open(&input, configText.data(),
                                    static_cast<ssize_t>(configText.size()));
    if (err >= 0) {
        err = snd_config_load(m_config, input);
        snd_input_close(input);
    }
    if (err >= 0)
        err = snd_pcm_open_lconf(&m_pcm, name.c_str(), stream, SND_PCM_NONBLOCK, m_config);
    if (err < 0)
        Close();
    return err;
}

void Pcm::Close() {
    if (m_pcm) {
        snd_pcm_close(m_pcm);
        m_pcm = nullptr;
    }
    if (m_config) {
        snd_config_delete(m_config);
        m_config = nullptr;
    }
}

int Configure(snd_pcm_t* pcm, PcmFormat& format) {
    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_hw_params_alloca(&hw);
    int err = snd_pcm_hw_params_any(pcm, hw);
    if (err >= 0)
        err = snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED);
    if (err >= 0)
        err = snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16_LE);
    if (err >= 0)
        err = snd_pcm_hw_params_set_channels(pcm, hw, format.Channels);
    if (err >= 0)
        err = snd_pcm_hw_params_set_rate(pcm, hw, format.Rate, 0);
    // Periods of about 20 ms keep a stop quick without waking the threads too often.
    snd_pcm_uframes_t period = std::max<snd_pcm_uframes_t>(format.Rate / 50, 64);
    int dir = 0;
    if (err >= 0)
        err = snd_pcm_hw_params_set_period_size_near(pcm, hw, &period, &dir);
    // The device may round both sizes, so the period it actually chose is read back into
    // PeriodFrames after the parameters are applied.
    snd_pcm_uframes_t buffer = period * 4;
    if (err >= 0)
        err = snd_pcm_hw_params_set_buffer_size_near(pcm, hw, &buffer);
    if (err >= 0)
        err = snd_pcm_hw_params(pcm, hw);
    if (err >= 0)
        err = snd_pcm_hw_params_get_period_size(hw, &format.PeriodFrames, &dir);
    if (err >= 0)
        err = snd_pcm_prepare(pcm);
    return err;
}

namespace {

bool SupportsMono16(snd_pcm_t* pcm, std::initializer_list<unsigned> rates) {
    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_hw_params_alloca(&hw);
    if (snd_pcm_hw_params_any(pcm, hw) < 0 ||
        snd_pcm_hw_params_test_format(pcm, hw, SND_PCM_FORMAT_S16_LE) < 0 ||
        snd_pcm_hw_params_test_channels(pcm, hw, 1) < 0)
        return false;
    // Every listed rate must pass; one unsupported rate fails the probe.
    return std::all_of(rates.begin(), rates.end(), [&](unsigned rate) {
        return snd_pcm_hw_params_test_rate(pcm, hw, rate, 0) >= 0;
    });
}

}  // namespace

int TryOpen(const std::string& name, const std::string& configText, snd_pcm_stream_t stream,
            bool recordingRates) {
    Pcm probe;
    const int err = probe.Open(name, configText, stream);
    if (err < 0)
        return err;
    // -EINVAL makes SoundErrorText report the format and rate message.
    if (recordingRates && !SupportsMono16(probe.Handle(), {44100, 22050, 11025}))
        return -EINVAL;
    return 0;
}

QString SoundErrorText(const std::string& name, int error) {
    const QString device =
        QStringLiteral("Lydkortet »") + QString::fromStdString(name) + QStringLiteral("« ");
    // ALSA returns negated errno values, hence the negation: -EBUSY becomes the in-use text.
    switch (-error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return device + QStringLiteral("findes ikke");
        case EBUSY:
        case EAGAIN:
            return device + QStringLiteral("bruges af et andet program");
        case EINVAL:
            return device + QStringLiteral(
                                "kan ikke optage eller afspille 16 bits lyd med den "
                                "ønskede hastighed");
        case EACCES:
        case EPERM:
            return device + QStringLiteral("må ikke bruges (adgang nægtet)");
        case EIO:
        case EPIPE:
        case ESTRPIPE:
            return device + QStringLiteral("svarer ikke (fejl under overførslen)");
        default:
            return device + QStringLiteral("kan ikke bruges (fejl ") + core::IntegerText(error) +
                   u')';
    }
}

void SilenceAlsaMessages() {
    snd_lib_error_set_handler(&DropMessage);
}

int TransferFrames(snd_pcm_t* pcm, const PcmFormat& format, std::size_t frames,
                   const std::atomic<bool>& stop, const FrameIo& io) {
    const auto period =
        static_cast<std::size_t>(std::max<snd_pcm_uframes_t>(format.PeriodFrames, 1));
    const int waitMs = PeriodWaitMs(format);
    std::size_t done = 0;
    while (done < frames && !stop) {
        // Asking for at most one period per call means stop is rechecked after at most one period
        // of frames.
        const snd_pcm_sframes_t n = io(done, std::min(period, frames - done));
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // Nothing ready: wait up to one period's time on the device, then try again.
        if (n == -EAGAIN || n == 0) {
            snd_pcm_wait(pcm, waitMs);
            continue;
        }
        // Other negative counts, such as an overrun or underrun (-EPIPE) or a suspend (-ESTRPIPE),
        // go to snd_pcm_recover; the frames lost there are not retried.
        const int recovered = snd_pcm_recover(pcm, static_cast<int>(n), 1);
        if (recovered < 0)
            return recovered;
        // A recovered capture stands prepared; it records again only when started.
        if (snd_pcm_stream(pcm) == SND_PCM_STREAM_CAPTURE)
            snd_pcm_start(pcm);
    }
    return 0;
}

int PeriodWaitMs(const PcmFormat& format) {
    // A rate of 0 would divide by zero, so a fixed 100 ms is used.
    if (format.Rate == 0)
        return 100;
    // Example: 882 frames at 44100/s gives 20 + 1 = 21 ms; the clamp keeps any result between 5
    // and 200 ms.
    const auto ms = static_cast<int>(1000 * format.PeriodFrames / format.Rate) + 1;
    return std::clamp(ms, 5, 200);
}

}  // namespace velora::platform::audio
