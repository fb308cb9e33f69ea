#pragma once
// What a counting run keeps between its dialog and its ticks: the dice of the half-life
// simulation, the background that every reading loses, and the sums of the long periods.

#include <cstdint>

namespace velora::simulations {

// CounterFunction: what the counter was set up for.
enum CounterFunctionCode : std::uint16_t {
    CounterNone = 0,
    CounterTimedPeriod = 8,  // counting with a timer period (the half-life run)
};

inline constexpr std::int32_t DiceAtStart = 20000;

// The last bin of a counting histogram (a count above it is not drawn or stored).
inline constexpr std::uint32_t LastCountBin = 4396;

// The acquisition kind of a counter period (named here until the core names it).
inline constexpr std::uint16_t AcquireCounterPeriod = 5;  // the point stamped at mid-period

struct CountingState {
    std::int32_t DiceLeft = DiceAtStart;
    std::uint16_t Background = 0;  // "Baggrund i interval", 0..1000
    std::uint16_t CounterFunction = CounterNone;
    bool SumMode = false;  // a point is the sum of SumPeriods periods
    std::uint16_t SumPeriods = 0;
    // 32 bits: ten periods of 20000 dice sum to about 80600, beyond 16 bits.
    std::uint32_t SumTotal = 0;
    std::uint16_t SumCount = 0;
    bool HistogramRun = false;  // the run collects a counting histogram
};

}  // namespace velora::simulations
