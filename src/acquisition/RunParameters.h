#pragma once
// The single-instrument measurement parameters ("Indstilling til måling af (t,f(t)"): what the
// dialog shows when it opens, the checks of its pages and of OK, and applying the result to the
// run. The dialog only moves texts and ticks between its widgets and a RunParameterForm.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

#include "acquisition/SensorList.h"
#include "core/GraphState.h"

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

enum class ParameterPage { Measure = 0, Probes = 1, Trigger = 2 };
enum class ParameterField {
    None,
    Time,
    Threshold,
    MaxCount,
    XFactor,
    YFactor,
    YOffset,
    TriggerLevel
};

inline constexpr char IngenSonde[] = "----- ingen sonde -----";
// The trigger modes in the order of their radio buttons (index = TriggerKind).
inline constexpr const char16_t* TriggerModeNames[] = {u"OFF",      u"Mindre",   u"Større",
                                                       u"Faldende", u"Stigende", u"Ur"};
inline constexpr int TriggerModeCount = 6;

struct RunParameterForm {
    // "Måleparametre:"
    QString Time;
    QString Threshold;
    QString MaxCount;
    bool ReturnEach = false;  // "»Retur« for hver måling"
    bool Autoscale = false;
    bool DateTime = false;  // "Indsæt Dato og tid"
    bool SaveContinuously = false;
    bool Restart = false;  // "Start forfra "
    // "Sonder, akser:"
    QString XName;
    QString XFactor;
    QString YName;
    QString YFactor;
    QString YOffset;
    int SensorIndex = 0;  // 0: no sensor, k: the list's k-th sensor
    // "Trigning:"
    QString TriggerLevel;
    int TriggerKind = 0;
    QTime StartTime;
};

// What the dialog shows besides the fields.
struct RunParameterLayout {
    ParameterPage FirstPage = ParameterPage::Measure;
    bool ThresholdShown = true;
    bool RestartShown = false;
    bool SaveContinuouslyShown = true;
    QString MaxLabel;      // "Max antal målinger: [1..4396]"
    QString MinTimeLabel;  // "mindste tid 0,05"
    int MaxCountLimit = 0;
};

struct ParameterCheck {
    ParameterField Field = ParameterField::None;  // the field that gets the focus
    ParameterPage Page = ParameterPage::Measure;
    bool Ok() const { return Field == ParameterField::None; }
};

// The instrument's smallest interval; one timer tick when it has none.
double EffectiveMinInterval(const core::AppState& state);
// The interval as the time field and the minimum-time label show it.
QString IntervalFieldText(double seconds, double minInterval, QChar decimal);

// Opening the dialog: raises Interval to the smallest interval and cuts MaxPoints to the limit,
// then fills the form from the run state. now gives the start time's default.
RunParameterForm LoadRunParameterForm(core::AppState& state, const std::vector<Sensor>& sensors,
                                      const QTime& now);
RunParameterLayout RunParameterLayoutFor(const core::AppState& state);

// Choosing a sensor (0: none) fills the y text, factor and offset; none restores the
// instrument's own y text with factor 1 and offset 0.
void ChooseSensor(RunParameterForm& form, const std::vector<Sensor>& sensors, int index,
                  const QString& instrumentYName, QChar decimal);
// Checking the trigger page ticks "»Retur« for hver måling" off when a trigger is chosen.
void ChooseTriggerKind(RunParameterForm& form, int kind);

// Leaving a page: the numbers it holds must read.
ParameterCheck CheckProbePage(const RunParameterForm& form);
ParameterCheck CheckTriggerPage(const RunParameterForm& form);

// OK: checks in the dialog's order and, when all pass, applies the parameters to the run and
// the axes. keptFrame is the frame the graph had when the dialog opened ("Autoscale" off keeps
// it). now is the wall clock for the trigger's start time.
ParameterCheck ApplyRunParameters(core::AppState& state, const RunParameterForm& form,
                                  const std::vector<Sensor>& sensors, const QDateTime& now);

// The memo's lines while a trigger waits: "Trigning aktiv:", the condition and the time.
QStringList TriggerMemoLines(const core::AppState& state, const QDateTime& now, QChar decimal);

}  // namespace velora::acquisition
