#pragma once
// A download from the sound-level logger watched tick by tick: the bytes are only counted until
// the whole reply has arrived, then read in one piece, so no serial wait blocks the window.

#include <cstdint>

namespace velora::instruments {

// RunState::AcquisitionKind while a download arrives; the dialog counts it in per cent.
inline constexpr std::uint16_t AcquireLoggerDownload = 50;

enum class LoggerPhase : std::uint8_t { Idle, Status, Series };

struct LoggerProgress {
    enum class Kind : std::uint8_t { Waiting, Done, Aborted } Outcome = Kind::Waiting;
    int Percent = 0;
    std::int32_t Received = 0;
};

class LoggerDownload {
  public:
    void Start(LoggerPhase phase, std::int32_t expectedBytes);
    // One tick: waiting is the count of bytes at the port, abort the user's "&Close". Done once
    // every expected byte waits; the download is then idle again.
    LoggerProgress Tick(std::int32_t waiting, bool abort);

    LoggerPhase Phase() const { return m_phase; }
    bool Running() const { return m_phase != LoggerPhase::Idle; }
    std::int32_t ExpectedBytes() const { return m_expected; }

  private:
    LoggerPhase m_phase = LoggerPhase::Idle;
    std::int32_t m_expected = 0;
};

}  // namespace velora::instruments
