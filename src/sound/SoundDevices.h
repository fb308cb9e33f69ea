#pragma once
// The sound card as the program sees it: a polled input that records one block of 16-bit mono
// samples, and an output that plays a buffer of 16-bit samples (mono or interleaved stereo) a
// number of times. Calls return at once; the caller asks on its own timer whether a recording
// is complete or a playback has ended. The ALSA devices implement these, tests script them.

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace velora::sound {

// The answer of one device call: the system's text when it failed.
struct SoundCall {
    bool Ok = true;
    QString Message;
};

// What a poll of a recording found.
struct CaptureResult {
    enum class Status { Busy, Done, Failed };
    Status State = Status::Busy;
    QString Message;                    // when Failed
    std::vector<std::int16_t> Samples;  // when Done: every recorded sample, the first first
};

class ISoundIn {
  public:
    virtual ~ISoundIn() = default;
    // Whether the device can record 16-bit mono at 44100, 22050 and 11025 samples/s.
    virtual SoundCall Init() = 0;
    // Starts recording count samples at rate samples/s.
    virtual SoundCall StartCapture(std::uint32_t rate, int count) = 0;
    // Busy until the recording is complete; Done hands the samples over once, and the device is
    // closed again.
    virtual CaptureResult CaptureDone() = 0;
    // Ends a recording in progress at once and closes the device.
    virtual void StopCapture() = 0;
};

class ISoundOut {
  public:
    virtual ~ISoundOut() = default;
    // Whether the device can play at all.
    virtual SoundCall Init() = 0;
    // Plays values (for two channels interleaved left, right) `loops` times at rate frames/s;
    // the values are copied, so the caller's buffer may change at once.
    virtual SoundCall Play(std::span<const std::int16_t> values, int loops, int channels,
                           std::uint32_t rate) = 0;
    // True when the last playback has ended (or none was started).
    virtual bool PlayDone() = 0;
    // Stops a playback at once and closes the device.
    virtual SoundCall StopPlay() = 0;
};

// Asks out once whether it can play (asked is set then) and keeps its answer in ok and message;
// later calls give ok as it stands. True when it can play.
inline bool AskOutputOnce(ISoundOut& out, bool& asked, bool& ok, QString& message) {
    if (!asked) {
        const SoundCall r = out.Init();
        ok = r.Ok;
        message = r.Message;
        asked = true;
    }
    return ok;
}

// The devices of a computer without a sound card: every call fails with the given text.
class NoSoundIn final : public ISoundIn {
  public:
    explicit NoSoundIn(QString message) : m_message(std::move(message)) {}
    SoundCall Init() override { return {false, m_message}; }
    SoundCall StartCapture(std::uint32_t, int) override { return {false, m_message}; }
    CaptureResult CaptureDone() override { return {CaptureResult::Status::Failed, m_message, {}}; }
    void StopCapture() override {}

  private:
    QString m_message;
};

class NoSoundOut final : public ISoundOut {
  public:
    explicit NoSoundOut(QString message) : m_message(std::move(message)) {}
    SoundCall Init() override { return {false, m_message}; }
    SoundCall Play(std::span<const std::int16_t>, int, int, std::uint32_t) override {
        return {false, m_message};
    }
    bool PlayDone() override { return true; }
    SoundCall StopPlay() override { return {}; }

  private:
    QString m_message;
};

}  // namespace velora::sound
