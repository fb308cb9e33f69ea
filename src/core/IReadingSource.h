#pragma once
// What the measurement cycle asks of whatever answers a reading: an instrument on a serial port,
// or the simulation. The cycle sends a request, polls for the reply and reads it once.

#include <QString>
#include <cstdint>

namespace velora::core {

class AppState;

enum class ReadingStatus { Value, Failed, Invalid };

struct Reading {
    ReadingStatus Status = ReadingStatus::Failed;
    double Value = 0.0;      // as the instrument gave it
    double UnitScale = 1.0;  // from the reply's unit letter (10^-3, 10^3, ...)
    bool HasSecond = false;  // further values go to y columns 2 and 3
    double Second = 0.0;
    bool HasThird = false;
    double Third = 0.0;
    // Instruments that send unasked: the point's time is when the reply arrived (seconds since
    // the run's start), not when it was asked for.
    bool HasArrival = false;
    double ArrivalSeconds = 0.0;
};

class IReadingSource {
  public:
    virtual ~IReadingSource() = default;
    virtual void SendRequest(AppState& state) = 0;
    // True once the reply to the last request can be read without waiting.
    virtual bool ReplyReady(AppState& state) = 0;
    // Reads and converts the reply to the last request (it may wait for it, bounded).
    virtual Reading ReadReply(AppState& state) = 0;
    virtual void SendStartCommand(AppState&) {}
    virtual void SendStopCommand(AppState&) {}
    // True when the last exchange ran into the instrument's time-out.
    virtual bool TimedOut(const AppState&) const { return false; }
    // Some instruments need a pause between seeing the reply arrive and reading it.
    virtual std::int64_t WaitBeforeReadMs() const { return 0; }
    // At every tick, also between readings: notices a line that hung up, so a run with a long
    // interval ends on it within a tick instead of at its next request.
    virtual void WatchLine(AppState&) {}
    // False for an instrument whose time-out at a run's end is not a lost line.
    virtual bool ReportsLostLine(const AppState&) const { return true; }
    // False for an instrument whose runs end without "Målingerne afsluttet".
    virtual bool SaysRunEnd(const AppState&) const { return true; }
    // A device that is not on a serial port and went away (unplugged): the text its run ends
    // with; empty while it is there.
    virtual QString LostDevice(const AppState&) const { return {}; }
};

}  // namespace velora::core
