#pragma once
// The sound-level logger's exchanges on the current port: the greeting and settings read when
// the dialog opens, the set-up commands, and the start and the polling of a download. Shared by
// the dialog "Log" and velora-cli logger.

#include <QByteArray>
#include <optional>

#include "instruments/LoggerDownload.h"
#include "instruments/LoggerProtocol.h"

namespace velora::core {
class AppState;
}

namespace velora::instruments {

// "s": false when the meter does not answer.
bool LoggerAnswers(core::AppState& state);

// "s", "Y" and "t" with the reply lengths each needs; the lengths go back to 5 afterwards.
struct LoggerSettings {
    std::optional<LoggerMemory> Memory;
    std::optional<LoggerClock> Clock;
};
LoggerSettings ReadLoggerSettings(core::AppState& state);

// A set-up command and the meter's 0.4 s to take it.
void SendLoggerSetup(core::AppState& state, const QByteArray& command);

// "R" and "K" + series; the download then waits for the bytes they announce.
void StartStatusRead(core::AppState& state, LoggerDownload& download, int seriesCount);
void StartSeriesRead(core::AppState& state, LoggerDownload& download, int series, int count);

// One tick of a download: when done, Bytes holds exactly what had arrived. An abort leaves the
// line to settle before the next request (the meter may still be sending).
struct LoggerPoll {
    LoggerProgress Progress;
    QByteArray Bytes;
};
LoggerPoll PollLogger(core::AppState& state, LoggerDownload& download, bool abort);

// Polls a download until it is done (its bytes) or the meter has sent nothing new for the
// reply time-out (at least 2 s): nothing then, and the line settles before the next request.
// For the command line; the dialog polls from the window's timer instead.
std::optional<QByteArray> AwaitDownload(core::AppState& state, LoggerDownload& download);

}  // namespace velora::instruments
