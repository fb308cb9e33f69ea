#pragma once
// "Tid" / "&Ny tid »on the fly«": a new interval typed during a run, applied at the next due
// time by the measurement cycle.

#include <QString>

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

struct NewIntervalTexts {
    QString Value;  // the interval now (the whole group's length while averaging)
    QString Hint;   // " [" + the smallest interval + "..."
};
NewIntervalTexts NewIntervalDialogTexts(const core::AppState& state);

// OK of "Indtast ny tid": false when the text is not a usable interval (the edit box keeps the
// focus). Otherwise the new interval and its averaging wait for the next due time, and the
// status bar says what the run does now.
bool ApplyNewInterval(core::AppState& state, const QString& text);

}  // namespace velora::acquisition
