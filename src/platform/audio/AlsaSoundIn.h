#pragma once
// The sound card's input through ALSA. A recording runs on one reader thread that reads periods
// into the device's own buffer; the GUI thread polls CaptureDone, which joins the thread and
// hands the samples over, so no other thread ever touches the program's state.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AlsaPcm.h"
#include "sound/SoundDevices.h"

namespace velora::platform::audio {

class AlsaSoundIn final : public sound::ISoundIn {
  public:
    // name: the ALSA device ("default", "hw:1", ...); configText: ALSA configuration that
    // defines it instead of the system's (for tests), or empty.
    explicit AlsaSoundIn(std::string name, std::string configText = {});
    ~AlsaSoundIn() override;

    sound::SoundCall Init() override;
    sound::SoundCall StartCapture(std::uint32_t rate, int count) override;
    sound::CaptureResult CaptureDone() override;
    void StopCapture() override;

  private:
    void Read();
    void Join();

    std::string m_name;
    std::string m_configText;
    Pcm m_pcm;
    PcmFormat m_format;
    std::vector<std::int16_t> m_buffer;  // the reader's; the GUI thread takes it after the join
    std::thread m_reader;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    int m_error = 0;  // written by the reader before m_done
};

}  // namespace velora::platform::audio
