// The simulated reading: the value is the current point count N, the second value N + 1.
// The cycle applies the probe factor and offset as it does to an instrument's reading.

#include "core/SimulationSource.h"

#include "core/AppState.h"

namespace velora::core {

Reading SimulationSource::ReadReply(AppState& state) {
    m_ready = false;
    Reading r;
    r.Status = ReadingStatus::Value;
    r.Value = static_cast<double>(state.Store.PointCount);
    r.HasSecond = true;
    r.Second = r.Value + 1.0;
    return r;
}

}  // namespace velora::core
