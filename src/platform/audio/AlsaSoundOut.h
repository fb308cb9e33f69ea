#pragma once
// The sound card's output through ALSA. Play copies the caller's samples and starts one writer
// thread that writes them `loops` times in periods, recovering from underruns; PlayDone polls
// its flag, and StopPlay ends it within about a period.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AlsaPcm.h"
#include "sound/SoundDevices.h"

namespace velora::platform::audio {

class AlsaSoundOut final : public sound::ISoundOut {
  public:
    explicit AlsaSoundOut(std::string name, std::string configText = {});
    ~AlsaSoundOut() override;

    sound::SoundCall Init() override;
    sound::SoundCall Play(std::span<const std::int16_t> values, int loops, int channels,
                          std::uint32_t rate) override;
    bool PlayDone() override;
    sound::SoundCall StopPlay() override;

  private:
    void Write(int loops);

    std::string m_name;
    std::string m_configText;
    Pcm m_pcm;
    PcmFormat m_format;
    std::vector<std::int16_t> m_buffer;
    std::thread m_writer;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{true};
    int m_error = 0;  // written by the writer before m_done
};

}  // namespace velora::platform::audio
