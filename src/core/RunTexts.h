#pragma once
// The texts and small rules of a measurement run: the status texts, the no-room message, the
// interval in ticks and the choice of averaging for an instrument's smallest interval.

#include <QString>
#include <cstdint>

#include "core/NumberText.h"

namespace velora::core {

class AppState;

// An integer right-aligned in width characters.
QString PaddedInteger(long long v, int width);

// The interval in 50 ms ticks: round(20 * seconds), at least 1 (and bounded for absurd input).
std::int32_t IntervalTicksOf(double seconds);
// True for an interval a run can use: finite, positive, at most a week.
bool UsableInterval(double seconds);

struct AveragingChoice {
    bool Averaging = false;
    std::uint16_t AverageEvery = 0;
    double Interval = 0.0;  // the reading step: the smallest interval while averaging
    std::int32_t IntervalTicks = 1;
};
// Averaging when the interval is at least ten smallest intervals and the smallest interval is at
// least one tick; an instrument that does not average (averages false) never does.
AveragingChoice ChooseAveraging(double interval, double minInterval, bool averages);

// "Antal:" with the point count and the interval, written when a run is prepared.
QString PrepareCountText(const AppState& state);
// "Måler indtil n = " maxPoints, with " hvert " shown " sek, " after the first six characters
// (shown written with the given decimals and decimal character) and the endings of a run until
// "Stop", averaging and continuous saving.
QString MeasuringText(std::int32_t maxPoints, double shown, int decimals, QChar decimal,
                      bool untilStop, bool averaging, bool saving);
// "Måler indtil n = ..." with the interval, averaging and continuous saving.
QString RunStatusText(const AppState& state);
// "Der er ikke plads til flere målinger " N ">" 4396.
QString NoRoomText(std::uint32_t n);

// Failed readings in a row before a run says that the instrument does not answer.
inline constexpr std::uint32_t SilentReadings = 3;
inline constexpr char NotAnsweringText[] = "Apparatet svarer ikke";
inline constexpr char AnsweringAgainText[] = "Apparatet svarer igen";
inline constexpr char OutsideAxesText[] = "Målingerne ligger uden for akserne: tryk Auto";
// A command that would change what a run writes, asked for while it runs.
inline constexpr char StopRunFirstText[] = "Stop måling først!";
// "Forbindelsen til apparatet er afbrudt (COM1)": the port index 0..7 whose line hung up.
QString LostLineText(int port);

}  // namespace velora::core
