#pragma once
// The connection probe: the number's profile applied to the current port, its identification
// exchange and the steps some instruments need beyond it. Leaves InstrumentConnected (set on
// success only), OperationFailed and the probe's outcome; every line for the user goes to memo.

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::acquisition {

struct ProbeProfile;
struct ProfileLine;

void ProbeApparatus(core::AppState& state, int number, core::IMemoSink& memo);

// Applies a line to the current port (in simulation only as the line last asked for).
void ApplyLine(core::AppState& state, const ProfileLine& line);

}  // namespace velora::acquisition
