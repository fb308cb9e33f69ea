#pragma once
// The measurement cycle's state: what a run was set up with, where its clock stands, and the
// flags of the reading in progress. Times are 64-bit milliseconds of the injected clock.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/CheckedArray.h"
#include "core/GraphState.h"

namespace velora::core {

struct RunState {
    bool TimerEnabled = false;  // TickTimer runs: a measurement is going on
    std::uint16_t AcquisitionKind = AcquireTimedReading;  // AcquisitionKindCode: what a tick does
    bool MeterOn = false;
    bool Paused = false;
    bool DynamicAutoscale = false;  // "Dyn.": rescale when a new point leaves the frame
    // The axes the graph had when the parameter dialog opened: a run that does not autoscale
    // on start goes back to them.
    std::optional<AxisFrame> FrameAtDialog;
    double Interval = 1.0;    // seconds between readings
    bool Averaging = false;   // readings are averaged over the interval
    double TimeOrigin = 0.0;  // seconds since RunStartMs of the reading in progress

    // Timing. IntervalTicks is never below 1, so due times always move on.
    std::int32_t IntervalTicks = 20;  // the interval in 50 ms ticks
    std::int64_t RunStartMs = 0;      // clock at the start of the run (or of the trigger)
    std::int64_t NextDueMs = 0;       // clock at which the next request is due
    std::int64_t RequestMs = 0;       // clock when the current request was sent
    std::int64_t ExchangeMs = 0;      // milliseconds between the last request and its reply
    bool FirstRequestDue = false;     // the run's clock was set and no request has gone out

    // Scaling of x and of the reading (probe calibration; YFactor/YOffset reset after a run).
    double XFactor = 1.0;
    double YFactor = 1.0;
    double YOffset = 0.0;

    bool Continuous = true;  // false: every "Mål" takes one point
    bool ReadingFailed = false;
    bool Busy = false;       // a reading is being served
    bool ReplyTaken = true;  // the reply to the current request has been processed
    bool StoppedByUser = false;
    bool SaveContinuously = false;
    bool RestartFlag = false;  // rolling view: start over instead of scrolling
    // Autoscale at the start of a run ("Autoscale"); every file read sets it, and clears it when
    // the file brings its own axis frame.
    bool AutoscaleOnStart = false;
    bool IndicatorButtonOn = false;  // the measuring face's "Indika": only a run of pH
    double RequestedStep = 1.0;      // the interval the user typed (averaging reads faster)
    // "(&x, y)- Graf ...": a two-instrument run plots the second instrument against the first.
    bool XYGraphRun = false;
    // Bit i set when the i-th instrument gives a second value (a pH meter's temperature): in a
    // multi-instrument run it takes a table column after the instruments' own columns, in a
    // single instrument's run the column after y.
    std::uint8_t SecondValueMask = 0;

    // "Sonder, akser:": a sensor from the sensor list is applied to the y axis.
    bool SensorChosen = false;
    std::int32_t SensorIndex = 0;  // 0 "----- ingen sonde -----", else the list's line
    QString InstrumentYName;       // the y text the sensor replaced

    // Trigger: 0 "OFF", 1 "Mindre", 2 "Større", 3 "Faldende", 4 "Stigende", 5 "Ur".
    bool WaitingForTrigger = false;
    std::uint16_t TriggerKind = 0;
    double TriggerLevel = 0.0;
    bool TriggerReferencePending = true;
    double TriggerReference = 0.0;  // first reading while waiting, for kinds 3 and 4
    QDateTime TriggerTime;

    double ChangeThreshold = 0.0;  // "Bagatelgrænse for tilvækst:"

    // Averaging: the first three readings of every group of AverageEvery make one point.
    std::uint16_t AverageEvery = 0;
    std::uint16_t AverageCount = 0;
    double AverageSum = 0.0;
    std::uint16_t AverageValid = 0;  // valid readings in AverageSum

    // A new interval chosen during the run, applied at the next due time.
    bool NewIntervalPending = false;
    double NewInterval = 0.0;
    std::int32_t NewIntervalTicks = 1;
    bool NewAveraging = false;
    std::uint16_t NewAverageEvery = 0;

    // The instrument's silence: failed readings in a row and when it last answered. After
    // SilentReadings of them over at least its time-out the run says "Apparatet svarer ikke"
    // once (SilenceShown) and goes on; the next answer takes the notice back.
    std::uint32_t MissedReadings = 0;
    std::int64_t LastAnswerMs = 0;
    bool SilenceShown = false;
    // A point came in above or below the axes the run kept (no autoscale): said once per run,
    // so the teacher knows the graph is not empty for want of data.
    bool OutsideAxesShown = false;
    // Why the run ended before its count: the line of an instrument it reads hung up. Empty
    // while the run goes on or when it ended otherwise.
    QString LostText;

    // The run's clock starts now; its first request is due at once.
    void StartClock(std::int64_t now) {
        RunStartMs = NextDueMs = now;
        FirstRequestDue = true;
    }
    // The first request of a run is its time zero: the milliseconds that pass between setting the
    // clock and sending it (a run kind's start, a millisecond boundary) would put the first point
    // just off zero and every later one on a grid that starts before it.
    void AnchorAtFirstRequest(std::int64_t now) {
        if (FirstRequestDue)
            RunStartMs = NextDueMs = now;
        FirstRequestDue = false;
    }

    void StartLineWatch(std::int64_t now) {
        MissedReadings = 0;
        LastAnswerMs = now;
        SilenceShown = false;
        OutsideAxesShown = false;
        LostText.clear();
    }

    // Bookkeeping of the table-measurement modes: which of eight columns are used, and their texts.
    CheckedArray<std::uint8_t, 8> TableModeColumnOn;
    CheckedArray<QString, 8> TableModeColumnText;

    void ClearTableModeBookkeeping() {
        TableModeColumnOn.Fill(0);
        TableModeColumnText.Fill(QString());
    }
};

}  // namespace velora::core
