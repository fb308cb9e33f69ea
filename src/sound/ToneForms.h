#pragma once
// The fields of "Lydkort, amplitude" and "Lydkort, sweep" without their widgets: what they show,
// and how OK reads and checks them.

#include <QString>

#include "sound/ToneState.h"

namespace velora::core {
class AppState;
}

namespace velora::sound {

inline constexpr double AmplitudeSmallestInterval = 0.1;
inline constexpr int ToneCountLimit = 4396;

struct AmplitudeForm {
    QString Interval;
    QString Count;
    QString Frequency;
    QString XStart;
    QString XStep;
    bool ToneOn = false;
    bool XInCm = false;
    bool ReturnEach = false;  // "»Retur« for hver måling": a manual run
    bool Autoscale = true;
    bool DateTime = false;
};

enum class AmplitudeField { None, Interval, Count, Frequency, XStart, XStep };

AmplitudeForm LoadAmplitudeForm(const core::AppState& state, const ToneState& tones);
AmplitudeField ApplyAmplitudeForm(core::AppState& state, ToneState& tones,
                                  const AmplitudeForm& form);

struct SweepForm {
    QString Start;
    QString Stop;
    QString Step;
    QString StepTime;
    bool Measure = false;
};

enum class SweepField { None, Start, Stop, Step, StepTime, Count };

SweepForm LoadSweepForm(const core::AppState& state, const ToneState& tones);
// The computed "Antal målinger:" and "Samlet tid, t/s:" ("--" when they cannot be computed).
QString SweepCountText(const SweepForm& form);
QString SweepTotalText(const core::AppState& state, const SweepForm& form);
// OK: a refused field is named; a count above 4396 says "For stort antal målinger".
SweepField ApplySweepForm(core::AppState& state, ToneState& tones, const SweepForm& form);

}  // namespace velora::sound
