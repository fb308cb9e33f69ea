/*
 * Runs the logger's exchanges on the current port of state. Ask sets the reply length a query
 * needs and restores the normal 5 after it. The two Start functions flush the input, send "R" or
 * "K" and arm a LoggerDownload with the size its reply must have; PollLogger ticks that download
 * once from the port's waiting count and takes the bytes when it is done, and AwaitDownload
 * repeats PollLogger until the download is done or the meter falls silent.
 */
#include "instruments/LoggerSession.h"

#include <algorithm>

#include <span>

#include "acquisition/ProbeExchange.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"

namespace velora::instruments {

namespace {

constexpr std::uint16_t kNormalLength = 5;
constexpr std::uint16_t kMemoryLength = 10;
constexpr std::uint16_t kClockLength = 8;
constexpr int kSetupPauseMs = 400;

QByteArray Ask(core::AppState& state, const char* command, std::uint16_t length) {
    // Set before the query and reset to kNormalLength, 5, afterwards, whatever it was before.
    state.Serial.ExpectedReplyLength = length;
    QByteArray reply = acquisition::QueryReply(state, command);
    state.Serial.ExpectedReplyLength = kNormalLength;
    return reply;
}

}  // namespace

bool LoggerAnswers(core::AppState& state) {
    return !acquisition::QueryReply(state, "s").isEmpty();
}

LoggerSettings ReadLoggerSettings(core::AppState& state) {
    LoggerSettings s;
    // The simulation answers every query with its own word, which is no memory or clock.
    if (state.Shell.SimulationOn)
        return s;
    // The reply to "s" is discarded; it is only sent ahead of "Y" and "t".
    acquisition::QueryReply(state, "s");
    s.Memory = ParseMemoryReply(Ask(state, "Y", kMemoryLength));
    s.Clock = ParseClockReply(Ask(state, "t", kClockLength));
    return s;
}

void SendLoggerSetup(core::AppState& state, const QByteArray& command) {
    acquisition::SerialPort port(state);
    port.SendCommand(state.Serial.CurrentPort, command);
    // The meter gets 400 ms to take the command before anything else is sent.
    port.PauseMs(state.Serial.CurrentPort, kSetupPauseMs);
}

void StartStatusRead(core::AppState& state, LoggerDownload& download, int seriesCount) {
    acquisition::SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    // Flushing first keeps stale bytes from counting toward the expected size, which would end the
    // download early on the wrong bytes.
    port.FlushInput(p, state.Shell.ApparatusNumber);
    port.SendCommand(p, "R");
    download.Start(LoggerPhase::Status, StatusBytes(seriesCount));
}

void StartSeriesRead(core::AppState& state, LoggerDownload& download, int series, int count) {
    acquisition::SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    port.FlushInput(p, state.Shell.ApparatusNumber);
    port.SendCommand(p, SeriesCommand(series));
    download.Start(LoggerPhase::Series, SeriesBytes(count));
}

LoggerPoll PollLogger(core::AppState& state, LoggerDownload& download, bool abort) {
    acquisition::SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    LoggerPoll poll;
    poll.Progress = download.Tick(port.BytesWaiting(p), abort);
    if (poll.Progress.Outcome == LoggerProgress::Kind::Done) {
        // Sized to what Tick counted, then shrunk to what Take returned (0 for a negative count),
        // so Bytes holds only filled bytes.
        poll.Bytes.resize(poll.Progress.Received);
        const auto taken =
            port.Take(p, std::span(reinterpret_cast<std::uint8_t*>(poll.Bytes.data()),
                                   static_cast<std::size_t>(poll.Bytes.size())));
        poll.Bytes.resize(std::max<std::int32_t>(taken, 0));
    } else if (poll.Progress.Outcome == LoggerProgress::Kind::Aborted) {
        // An aborted download may still be arriving, so the port is told to expect late bytes.
        port.ExpectLateBytes(p);
    }
    return poll;
}

std::optional<QByteArray> AwaitDownload(core::AppState& state, LoggerDownload& download) {
    constexpr std::int64_t kPollMs = 50;
    constexpr std::int64_t kLeastSilenceMs = 2000;
    // The apparatus time-out in milliseconds, at least 2000: a 5 s time-out gives 5000 ms, a 1 s
    // one 2000 ms.
    const std::int64_t silenceMs = std::max<std::int64_t>(
        kLeastSilenceMs, 1000 * static_cast<std::int64_t>(state.Serial.Apparatus.timeoutSeconds));
    acquisition::SerialPort port(state);
    auto& clock = state.Clock();
    // seen starts at -1, so the first poll counts as a change even with 0 bytes and restarts the
    // silence clock.
    std::int32_t seen = -1;
    std::int64_t lastChange = clock.NowMs();
    while (true) {
        const bool silent = clock.NowMs() - lastChange > silenceMs;
        // Silence is passed as the abort flag, so a stall longer than silenceMs ends the loop
        // through Tick's Aborted outcome.
        LoggerPoll poll = PollLogger(state, download, silent);
        if (poll.Progress.Outcome == LoggerProgress::Kind::Done)
            return poll.Bytes;
        if (poll.Progress.Outcome == LoggerProgress::Kind::Aborted)
            return std::nullopt;
        // Only a changed byte count restarts the silence clock, so a slow but steady download is
        // never cut off.
        if (poll.Progress.Received != seen) {
            seen = poll.Progress.Received;
            lastChange = clock.NowMs();
        }
        port.PauseMs(state.Serial.CurrentPort, kPollMs);
    }
}

}  // namespace velora::instruments
