// The run's life outside the tick: preparation after the parameter dialog, "Mål", "Stop", the
// common end of a run and "Pause". The tick itself is in CycleTick.cpp.

#include "core/MeasurementCycle.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/ModeTable.h"
#include "core/RunTexts.h"
#include "core/StoreOperations.h"

namespace velora::core {

std::int64_t MsToNextTick(AppState& state) {
    constexpr std::int64_t kTickMs = 50;
    const std::int64_t since = state.Clock().NowMs() - state.Run.RunStartMs;
    const std::int64_t into = ((since % kTickMs) + kTickMs) % kTickMs;
    return kTickMs - into;
}

IReadingSource* MeasurementCycle::Source(AppState& state) {
    if (state.Shell.SimulationOn)
        return &m_simulation;
    return m_instrument;
}

std::int64_t MeasurementCycle::StepMs(const AppState& state) const {
    return 50 * static_cast<std::int64_t>(std::max<std::int32_t>(1, state.Run.IntervalTicks));
}

bool MeasurementCycle::PrepareRun(AppState& state) {
    auto& run = state.Run;
    auto& store = state.Store;
    if (!UsableInterval(run.Interval)) {
        store.OperationFailed = 1;
        return false;
    }
    store.OperationFailed = 0;
    EnterMode(state, ModeMeasuring);
    state.TableData.MeasureButtonsShown = false;
    run.TimerEnabled = false;
    run.MeterOn = false;
    run.Busy = false;
    run.ReplyTaken = true;
    run.IntervalTicks = IntervalTicksOf(run.Interval);
    run.TimeOrigin = -run.Interval;
    state.Serial.TimedOut = 0;
    // A count below one would index before the first point when the rolling view scrolls.
    store.MaxPoints = std::clamp<std::int32_t>(store.MaxPoints, 1, ReportedPointLimit);
    if (store.PointCount > 0) {
        store.PointCount = 0;
        store.ShownCount = 0;
        state.Shell.FileName.clear();
        state.Graph().WipeGraphArea();
        state.Graph().DrawEmptyCoordinateSystem();
    }
    // The run's points are in no file until they are saved: closing the program while it runs
    // warns of them, as it does after the run.
    state.Shell.TaskSaved = false;
    if (m_hooks.NewRunData)
        m_hooks.NewRunData(state);
    // The count and the message of the previous data do not belong over an empty graph.
    SetPointCountText(state, 0);
    store.StatusText.clear();
    for (int k = 2; k <= ColumnCount; ++k)
        store.ColumnOn[k] = 0;
    // A single instrument's second value is noted by its readings; the multi-instrument runs
    // had theirs set by their dialog.
    if (!IsMultiKind(run.AcquisitionKind))
        run.SecondValueMask = 0;
    store.ActiveGraph = 1;
    state.AnalysisHooks().ResetModelFunction();
    store.AxisTransform = 0;
    if (!state.Table().KeepTableAfterRun())
        state.Table().ClearTable();

    // The file is asked for before the status text, which says whether data are saved.
    if (run.SaveContinuously) {
        // The multi-instrument runs save their table; their front end starts that file.
        const bool started = IsMultiKind(run.AcquisitionKind) ||
                             (run.Continuous && run.AcquisitionKind == AcquireTimedReading &&
                              m_hooks.StartContinuousSave && m_hooks.StartContinuousSave(state));
        if (!started)
            run.SaveContinuously = false;
    }
    if (run.Continuous) {
        state.Status().ShowMessage(PrepareCountText(state));
        state.Status().ShowMessage(RunStatusText(state));
    } else {
        // A manual run stays prepared; its x values count from here.
        store.MaxPoints = ReportedPointLimit;
        run.RunStartMs = state.Clock().NowMs();
        state.Status().ShowMessage(QStringLiteral("Mål: ny måling"));
    }
    if (m_hooks.PrepareRunAxes)
        m_hooks.PrepareRunAxes(state);
    return true;
}

void MeasurementCycle::StartRun(AppState& state) {
    auto& run = state.Run;
    auto& store = state.Store;
    if (!state.Shell.InstrumentConnected && !state.Shell.SimulationOn) {
        MessageDialog(state, QStringLiteral("Tilslut først et apparat"), KindInformation, BtnOK);
        return;
    }
    if (!run.Continuous) {
        if (IsMultiKind(run.AcquisitionKind)) {
            m_multi.TakeRow(state, *this);
            return;
        }
        // A kind with its own tick takes its one point on the next tick, which stops the timer.
        if (m_runKinds.contains(run.AcquisitionKind)) {
            run.NextDueMs = state.Clock().NowMs();
            run.TimerEnabled = true;
            return;
        }
        ManualPoint(state);
        return;
    }
    if (m_hooks.PrepareRunAxes)
        m_hooks.PrepareRunAxes(state);
    if (IsMultiKind(run.AcquisitionKind)) {
        m_multi.Start(state, *this);
        return;
    }
    run.IntervalTicks = IntervalTicksOf(run.Interval);
    run.TimeOrigin = -run.Interval;
    store.PointCount = 0;
    store.ShownCount = 0;
    run.Paused = false;
    store.ReadingInvalid = 0;
    run.ReadingFailed = false;
    run.Busy = false;
    run.ReplyTaken = true;  // no request is out yet
    run.StoppedByUser = false;
    run.AverageCount = 0;
    run.AverageSum = 0.0;
    run.AverageValid = 0;
    run.WaitingForTrigger = run.TriggerKind != TriggerOff;
    run.TriggerReferencePending = true;
    if (IReadingSource* source = Source(state))
        source->SendStartCommand(state);
    run.StartClock(state.Clock().NowMs());
    run.StartLineWatch(run.RunStartMs);
    if (const auto it = m_runKinds.find(run.AcquisitionKind);
        it != m_runKinds.end() && it->second.Start)
        it->second.Start(state);
    run.TimerEnabled = true;
    // The first request goes out now rather than one timer period later, so the points lie on
    // k * interval from the start instead of all being one tick late.
    if (run.AcquisitionKind == AcquireTimedReading)
        Tick(state);
}

void MeasurementCycle::ManualPoint(AppState& state) {
    auto& run = state.Run;
    auto& store = state.Store;
    if (run.Busy)
        return;
    IReadingSource* source = Source(state);
    if (source == nullptr)
        return;
    run.Busy = true;
    run.TimerEnabled = false;
    const auto limit = static_cast<std::uint32_t>(std::max<std::int32_t>(store.MaxPoints, 1));
    if (store.PointCount >= limit || store.PointCount >= LastPointIndex) {
        state.Status().ShowMessage(QStringLiteral("Der er ikke plads til flere målinger"));
        run.Busy = false;
        return;
    }
    const double x = static_cast<double>(state.Clock().NowMs() - run.RunStartMs) / 1000.0;
    source->SendRequest(state);
    const Reading r = source->ReadReply(state);
    // A reply that did not convert, or an unusable reading, is no point.
    if (r.Status == ReadingStatus::Value) {
        const std::uint32_t n = store.PointCount + 1;
        StorePoint(state, n, x * run.XFactor, ScaledReading(run, r), r);
        store.PointCount = n;
        store.ShownCount = static_cast<std::uint16_t>(n);
        store.RangeLast = n;
        SetPointCountText(state, n);
        if (m_hooks.WriteTableRow)
            m_hooks.WriteTableRow(state, n);
        state.Graph().DrawNewPoint(n, false);
    } else if (PortLost(state, state.Serial.CurrentPort)) {
        state.Status().ShowMessage(LostLineText(state.Serial.CurrentPort));
    }
    run.Busy = false;
}

double ScaledReading(const RunState& run, const Reading& r) {
    return run.YFactor * r.Value * r.UnitScale + run.YOffset;
}

void MeasurementCycle::StorePoint(AppState& state, std::uint32_t index, double x, double y,
                                  const Reading& r) {
    auto& store = state.Store;
    store.XData[index] = x;
    store.YData[1][index] = y;
    if (r.HasSecond) {
        store.YData[2][index] = r.Second;
        state.Run.SecondValueMask |= 1u;
    }
    if (r.HasThird)
        store.YData[3][index] = r.Third;
}

void MeasurementCycle::StopRun(AppState& state) {
    if (m_kindTicks.contains(state.Run.AcquisitionKind)) {
        state.Run.TimerEnabled = false;
        state.Run.Busy = false;
        state.Run.AcquisitionKind = AcquireTimedReading;
        return;
    }
    state.Run.TimerEnabled = false;
    state.Run.StoppedByUser = true;
    if (IsMultiKind(state.Run.AcquisitionKind))
        state.TableData.MessageText = QStringLiteral("Målingerne stoppet");
    EndRun(state);
}

void MeasurementCycle::EndRun(AppState& state) {
    auto& run = state.Run;
    auto& store = state.Store;
    const auto kind = m_runKinds.find(run.AcquisitionKind);
    const bool severalInstruments = IsMultiKind(run.AcquisitionKind);
    run.TimerEnabled = false;
    if (run.MeterOn) {
        run.MeterOn = false;
        if (m_hooks.HideMeter)
            m_hooks.HideMeter(state);
    }
    run.Paused = false;
    run.Busy = false;
    store.ReadingInvalid = 0;
    EnterMode(state, store.YName.contains(QStringLiteral("pH")) ? ModeTitration : ModeAnalysis);
    run.YFactor = 1.0;
    run.YOffset = 0.0;
    IReadingSource* source = Source(state);
    if (source != nullptr)
        source->SendStopCommand(state);
    store.MaxPoints = std::min<std::int32_t>(store.MaxPoints, ReportedPointLimit);
    const auto maxPoints = static_cast<std::uint32_t>(std::max<std::int32_t>(store.MaxPoints, 0));
    store.PointCount = std::min(store.PointCount, maxPoints);
    if (kind != m_runKinds.end() && kind->second.End)
        kind->second.End(state);
    const std::uint32_t n = store.PointCount;
    // "Slet graf" and the analysis tools work on the saved interval: a run that ended left it
    // as it was before the run (empty), so nothing could be deleted.
    SetWholeRange(state, n);
    // A line that hung up is said by the end that noticed it; a box would say it twice.
    if (source != nullptr && !state.Shell.SimulationOn && run.LostText.isEmpty() &&
        source->TimedOut(state) && source->ReportsLostLine(state)) {
        MessageDialog(state, QStringLiteral("forbindelse til apparatet afbrudt"), KindInformation,
                      BtnOK);
    }
    for (std::uint32_t i = 1; i <= n; ++i) {
        store.XRaw[i] = store.XData[i];
        store.YRaw[1][i] = store.YData[1][i];
        for (int k = 2; k <= ColumnCount; ++k) {
            if (store.ColumnOn[k])
                store.YRaw[k][i] = store.YData[k][i];
        }
    }
    store.SavedYName = store.YName;
    store.ShownCount = static_cast<std::uint16_t>(n);
    // A finished curve: the titration model is drawn over it rather than replacing it.
    store.CurveDataReady = n >= 2;
    state.Titration.ShowPk = false;
    if (!(store.OperationFailed && n == 0))
        state.Shell.TaskSaved = false;
    if (m_instrument == nullptr || m_instrument->SaysRunEnd(state))
        state.Status().ShowMessage(QStringLiteral("Målingerne afsluttet"));
    // An instrument's readings, as the table showed them during the run.
    const bool readings = run.AcquisitionKind == AcquireTimedReading;
    run.AcquisitionKind = AcquireTimedReading;
    if (m_hooks.ShowIntervalBar)
        m_hooks.ShowIntervalBar(state, 0, false);
    run.WaitingForTrigger = false;
    state.Shell.RunMode = RunModeTimed;
    // Several instruments wrote their rows into the table as they came; graph 1 copied over
    // them would take the heading of instrument A's column, and the date column with the
    // date and time on.
    if (readings)
        CopyReadingsToTable(state);
    else if (!severalInstruments)
        CopyGraphToTable(state, 1);
    if (run.SaveContinuously && m_hooks.EndContinuousSave)
        m_hooks.EndContinuousSave(state);
    // The run is over: a new table measurement starts from its menu item again.
    state.TableData.MeasureButtonsShown = false;
    if (m_hooks.RunEnded)
        m_hooks.RunEnded(state);
}

void MeasurementCycle::NoteReading(AppState& state, bool answered, std::int64_t now,
                                   std::int64_t timeoutMs) {
    auto& run = state.Run;
    if (answered) {
        run.MissedReadings = 0;
        run.LastAnswerMs = now;
        if (run.SilenceShown) {
            run.SilenceShown = false;
            state.Memo().Append(QString::fromUtf8(AnsweringAgainText));
            state.Status().ShowMessage(IsMultiKind(run.AcquisitionKind) ? MultiRunMessage(state)
                                                                        : RunStatusText(state));
        }
        return;
    }
    ++run.MissedReadings;
    if (run.SilenceShown || run.MissedReadings < SilentReadings ||
        now - run.LastAnswerMs < timeoutMs)
        return;
    run.SilenceShown = true;
    state.Memo().Append(QString::fromUtf8(NotAnsweringText));
    state.Status().ShowMessage(QString::fromUtf8(NotAnsweringText));
}

bool MeasurementCycle::EndIfLineLost(AppState& state, int port) {
    if (!PortLost(state, port))
        return false;
    EndLost(state, LostLineText(port));
    return true;
}

void MeasurementCycle::EndLost(AppState& state, const QString& text) {
    auto& run = state.Run;
    run.LostText = text;
    run.TimerEnabled = false;
    EndRun(state);
    // The layer that noticed it wrote it in the memo; the status line gets it back from the
    // end's own text.
    state.Status().ShowMessage(run.LostText);
}

bool MeasurementCycle::PortLost(const AppState& state, int port) {
    return !state.Shell.SimulationOn && port >= 0 && port < ComPortCount &&
           state.Serial.PortTable[port].Lost != 0;
}

void MeasurementCycle::TogglePause(AppState& state) {
    if (state.Shell.RunMode == RunModeContinuous)
        return;
    state.Run.Paused = !state.Run.Paused;
}

}  // namespace velora::core
