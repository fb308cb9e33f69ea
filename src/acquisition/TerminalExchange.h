#pragma once
// The terminal's "&Modtag", "&Dialog" and "S&tatus" on the current port, and the tick of kind 19
// that shows how many bytes wait. Each button stops the tick before it reads, so the tick and a
// button never read the port at the same time.

#include <QString>
#include <cstdint>
#include <functional>

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::acquisition {

struct TerminalSession {
    std::int64_t DialogStartMs = 0;  // "&Dialog" times its exchanges from here
    bool ListNumbers = false;        // "Vis &Datas talværdier"
    int MetraHitMode = 0;
};

// Ends kind 19 (the buttons, and hiding the terminal bar).
void StopTerminalTimer(core::AppState& state);

// "&Modtag": every waiting byte as memo lines, or "buffer tom". showCount gets the count while
// 71 and 112 are still sending.
void TerminalReceive(core::AppState& state, core::IMemoSink& memo, const TerminalSession& session,
                     const std::function<void(int)>& showCount);

// "&Dialog": asks with text (or takes what arrived unasked) and adds the time-stamped line; the
// first exchange into an empty memo writes the header and starts the clock.
void TerminalDialog(core::AppState& state, core::IMemoSink& memo, TerminalSession& session,
                    const QString& text);

// "S&tatus": the count of waiting bytes as a memo line.
void TerminalStatus(core::AppState& state, core::IMemoSink& memo);

// Kind 19's tick: the count of waiting bytes, or -1 while another tick or a reading is busy.
// The timer stops when the terminal bar is hidden.
int TerminalTick(core::AppState& state, bool barVisible);

}  // namespace velora::acquisition
