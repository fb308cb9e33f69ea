#pragma once
// A profile's exchange once its line and reply settings are applied and its hints written: the
// identification step with the checks the profile asks for, the frame protocol, the exchanges
// of the instruments with a procedure of their own, and the further steps of the instruments
// that need more than one exchange (a faster line, a second try, a mode to set).

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::acquisition {

struct ProbeProfile;

void RunProfile(core::AppState& state, const ProbeProfile& profile, core::IMemoSink& memo);

}  // namespace velora::acquisition
