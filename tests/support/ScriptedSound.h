#pragma once
// Sound devices for tests: an input that records samples given by a function after a set
// number of polls, or fails where it is told to; an output that records what it is asked to
// play.

#include <functional>
#include <optional>
#include <vector>

#include "sound/SoundDevices.h"

namespace velora::test {

class ScriptedSoundIn final : public sound::ISoundIn {
  public:
    struct Start {
        std::uint32_t Rate;
        int Count;
    };

    sound::SoundCall Init() override { return InitAnswer; }
    sound::SoundCall StartCapture(std::uint32_t rate, int count) override {
        Starts.push_back({rate, count});
        m_polls = 0;
        m_recording = StartAnswer.Ok;
        return StartAnswer;
    }
    sound::CaptureResult CaptureDone() override {
        if (!m_recording)
            return {sound::CaptureResult::Status::Failed, QStringLiteral("ingen optagelse"), {}};
        if (FailWhileRecording)
            return {sound::CaptureResult::Status::Failed, *FailWhileRecording, {}};
        if (m_polls++ < PollsUntilDone)
            return {};
        m_recording = false;
        sound::CaptureResult r;
        r.State = sound::CaptureResult::Status::Done;
        for (int i = 0; i < Starts.back().Count; ++i)
            r.Samples.push_back(Sample(i));
        return r;
    }
    void StopCapture() override {
        ++Stops;
        m_recording = false;
    }

    // Recorded sample i (from 0) of every recording: i itself by default.
    std::function<std::int16_t(int)> Sample = [](int i) { return static_cast<std::int16_t>(i); };
    int PollsUntilDone = 1;  // polls that find the recording busy
    sound::SoundCall InitAnswer;
    sound::SoundCall StartAnswer;
    std::optional<QString> FailWhileRecording;
    std::vector<Start> Starts;
    int Stops = 0;

  private:
    int m_polls = 0;
    bool m_recording = false;
};

class ScriptedSoundOut final : public sound::ISoundOut {
  public:
    struct Played {
        std::vector<std::int16_t> Values;
        int Loops;
        int Channels;
        std::uint32_t Rate;
    };

    sound::SoundCall Init() override {
        ++Inits;
        return InitAnswer;
    }
    sound::SoundCall Play(std::span<const std::int16_t> values, int loops, int channels,
                          std::uint32_t rate) override {
        Plays.push_back({{values.begin(), values.end()}, loops, channels, rate});
        return PlayAnswer;
    }
    bool PlayDone() override { return Done; }
    sound::SoundCall StopPlay() override {
        ++Stops;
        return {};
    }

    sound::SoundCall InitAnswer;
    sound::SoundCall PlayAnswer;
    bool Done = false;
    std::vector<Played> Plays;
    int Inits = 0;
    int Stops = 0;
};

}  // namespace velora::test
