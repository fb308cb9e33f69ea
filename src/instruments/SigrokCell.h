#pragma once
// The latest reading of a sigrok device: written by the session's thread for every analog
// packet, taken by the measurement cycle at its due times. Only a reading that arrived since the
// previous take is handed out, so a device that sent nothing in an interval gives no point.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

#include "instruments/SigrokUnits.h"

namespace velora::instruments {

struct SigrokReading {
    double Value = 0.0;
    SigrokQuantity Quantity;
    std::optional<int> Digits;  // the meter's resolution, 10^-Digits of the unit
    std::chrono::steady_clock::time_point Arrived;
};

class LatestValueCell {
  public:
    // The session's thread.
    void Put(double value, const SigrokQuantity& quantity,
             std::optional<int> digits = std::nullopt);
    // The session ended without being asked to (the device went away).
    void MarkEnded();

    // The cycle: the newest reading since the previous take, if any.
    std::optional<SigrokReading> TakeNew();
    bool Ended() const;
    // Readings put since the cell was made (for the tests and the dialog's progress).
    std::uint64_t PutCount() const;
    // Forgets what a previous session left: a run starts with nothing new.
    void Reset();

  private:
    mutable std::mutex m_mutex;
    SigrokReading m_latest;
    std::uint64_t m_put = 0;
    std::uint64_t m_taken = 0;
    bool m_ended = false;
};

}  // namespace velora::instruments
