#pragma once
// Sizes and limits of the measurement store. Every subsystem uses these names.

#include <cstdint>

namespace velora::core {

inline constexpr int StoreCapacity = 4427;    // entries per point array; index 0 is never a point
inline constexpr int TimerPointLimit = 4397;  // the timer reads a new point only below this N
inline constexpr int ReportedPointLimit =
    4396;  // quoted when the store is full; cap for derived counts
inline constexpr int PoissonPointLimit = 30001;   // timer limit for counting histograms
inline constexpr int TableRowLimit = 4397;        // the timer also stops at this many table rows
inline constexpr int ColumnCount = 19;            // y columns: 1 is the main y, 2..19 are extra
inline constexpr int GraphSlotCount = 10;         // "Graf 1".."Graf 10"; slot k shows y column k
inline constexpr int SoundCapacity = 100052;      // 16-bit sound samples, indices 0..100051
inline constexpr int SpectrumCapacity = 8193;     // Fourier arrays, indices 0..8192
inline constexpr int ReceiveBufferSize = 150000;  // serial receive buffer
inline constexpr int DriverBufferSize = 1000;     // scratch buffer of the instrument drivers
inline constexpr int LastPointIndex = StoreCapacity - 1;

}  // namespace velora::core
