// The tick of the measurement cycle: the no-room check, the timed reading with its request and
// reply phases, and the display step with the automatic stop and the rolling window.

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/RunTexts.h"
#include "core/StoreOperations.h"

namespace velora::core {

namespace {

bool DisplayedKind(std::uint16_t kind) {
    return kind == AcquireTimedReading || kind == AcquireSoundReading;
}

std::int64_t TimeoutMs(const AppState& state) {
    return 1000LL * state.Serial.Apparatus.timeoutSeconds;
}

std::uint32_t TickLimit(std::uint16_t kind) {
    if (kind == AcquireCountingHistogram)
        return PoissonPointLimit;
    return TimerPointLimit;
}

// A run that keeps its axes may get points the graph cannot show (a balance's 100 g on axes
// of 0..10): it says so once, rather than leave the teacher an empty graph.
void NoteOutsideAxes(AppState& state, double y) {
    auto& run = state.Run;
    const AxisFrame& f = state.Graphics.Frame;
    if (run.OutsideAxesShown || run.DynamicAutoscale || !std::isfinite(y) ||
        (y >= f.ymin && y <= f.ymax)) {
        return;
    }
    run.OutsideAxesShown = true;
    state.Memo().Append(QString::fromUtf8(OutsideAxesText));
    state.Status().ShowMessage(QString::fromUtf8(OutsideAxesText));
}

}  // namespace

void MeasurementCycle::Tick(AppState& state) {
    auto& run = state.Run;
    auto& store = state.Store;
    if (!run.TimerEnabled)
        return;
    // A kind of an instrument's own window stores no points, so a full store does not stop it.
    if (const auto it = m_kindTicks.find(run.AcquisitionKind); it != m_kindTicks.end()) {
        it->second(state);
        return;
    }
    // A recording holds its samples apart from the points: the graph shows one block of them
    // (up to 4396 points) or a spectrum, so the points' limit does not apply.
    if (run.AcquisitionKind == AcquireSoundCapture) {
        m_hooks.CaptureTick(state);
        return;
    }
    if (store.PointCount >= TickLimit(run.AcquisitionKind) ||
        store.TableRowCount >= TableRowLimit) {
        run.TimerEnabled = false;
        MessageDialog(state, NoRoomText(store.PointCount), KindInformation, BtnOK);
        return;
    }
    if (IsMultiKind(run.AcquisitionKind)) {
        m_multi.Tick(state, *this);
        return;
    }
    if (const auto it = m_runKinds.find(run.AcquisitionKind); it != m_runKinds.end()) {
        it->second.Tick(state);
        // A manual reading stops the timer itself and is still shown.
        if (it->second.Displayed && (run.TimerEnabled || !run.Continuous))
            DisplayStep(state);
        return;
    }
    // The other kinds belong to the instruments that use them; they plug in here.
    if (run.AcquisitionKind != AcquireTimedReading)
        return;
    TimedReading(state);
    if (DisplayedKind(run.AcquisitionKind) && run.TimerEnabled)
        DisplayStep(state);
    // After the display step, so the point served this tick is shown, tabled and saved too.
    if (!run.TimerEnabled)
        return;
    if (IReadingSource* source = Source(state)) {
        source->WatchLine(state);
        if (const QString lost = source->LostDevice(state); !lost.isEmpty()) {
            EndLost(state, lost);
            return;
        }
    }
    EndIfLineLost(state, state.Serial.CurrentPort);
}

void MeasurementCycle::InstallKindTick(std::uint16_t kind, std::function<void(AppState&)> tick) {
    if (tick)
        m_kindTicks[kind] = std::move(tick);
    else
        m_kindTicks.erase(kind);
}

void MeasurementCycle::InstallRunKind(std::uint16_t kind, RunKindSteps steps) {
    if (steps.Tick)
        m_runKinds[kind] = std::move(steps);
    else
        m_runKinds.erase(kind);
}

void MeasurementCycle::ShowIntervalBar(AppState& state, std::int64_t now) {
    if (!m_hooks.ShowIntervalBar)
        return;
    const auto& run = state.Run;
    const std::int64_t step = StepMs(state);
    std::int64_t passed = now + step - run.NextDueMs;
    std::int64_t whole = step;
    if (run.Averaging && run.AverageEvery > 0) {
        passed += step * run.AverageCount;
        whole *= run.AverageEvery;
    }
    const auto percent = static_cast<int>(std::clamp<std::int64_t>(100 * passed / whole, 0, 100));
    m_hooks.ShowIntervalBar(state, percent, run.Paused || state.Store.ReadingInvalid != 0);
}

void MeasurementCycle::TimedReading(AppState& state) {
    auto& run = state.Run;
    IReadingSource* source = Source(state);
    if (source == nullptr)
        return;
    const std::int64_t now = state.Clock().NowMs();
    ShowIntervalBar(state, now);
    if (run.Busy)
        return;
    if (now >= run.NextDueMs) {
        // A tick at or after the due time must not drop the reply to the previous request:
        // serve it first, or a one-tick interval would never store a point.
        if (!run.ReplyTaken && source->ReplyReady(state)) {
            ServeReply(state, now);
            if (!run.TimerEnabled)
                return;
        }
        RequestPhase(state, now);
    } else if (!run.ReplyTaken && source->ReplyReady(state)) {
        ServeReply(state, now);
    }
}

void MeasurementCycle::RequestPhase(AppState& state, std::int64_t now) {
    auto& run = state.Run;
    run.Busy = true;
    run.AnchorAtFirstRequest(now);
    // Due times advance by whole intervals from the start, so a late tick shifts no later point.
    // After a stall longer than an interval the missed due times are given up: serving them one
    // per tick would leave every later point late by the stall.
    const std::int64_t step = StepMs(state);
    run.NextDueMs += step;
    if (run.NextDueMs <= now)
        run.NextDueMs += step * ((now - run.NextDueMs) / step + 1);
    // The previous request went unanswered.
    if (!run.ReplyTaken)
        NoteReading(state, false, now, TimeoutMs(state));
    run.TimeOrigin = static_cast<double>(now - run.RunStartMs) / 1000.0;
    run.RequestMs = now;
    if (IReadingSource* source = Source(state))
        source->SendRequest(state);
    run.ReplyTaken = false;
    run.Busy = false;
    run.ReadingFailed = false;
    if (run.NewIntervalPending && run.AverageCount == 0) {
        run.Interval = run.NewInterval;
        run.IntervalTicks = std::max<std::int32_t>(1, run.NewIntervalTicks);
        run.Averaging = run.NewAveraging;
        run.AverageEvery = run.NewAverageEvery;
        run.NewIntervalPending = false;
    }
}

bool MeasurementCycle::TriggerFires(AppState& state, double value) {
    auto& run = state.Run;
    switch (run.TriggerKind) {
        case TriggerBelow:
            return value <= run.TriggerLevel;
        case TriggerAbove:
            return value >= run.TriggerLevel;
        case TriggerFalling:
        case TriggerRising:
            if (run.TriggerReferencePending) {
                run.TriggerReferencePending = false;
                run.TriggerReference = value;
                return false;
            }
            return run.TriggerKind == TriggerFalling
                       ? value <= run.TriggerReference - run.TriggerLevel
                       : value >= run.TriggerReference + run.TriggerLevel;
        case TriggerClock:
            return run.TriggerTime.isValid() && state.Clock().WallTime() >= run.TriggerTime;
        default:
            return true;
    }
}

int MeasurementCycle::CheckAlarms(AppState& state, double value) {
    const auto& a = state.Graphics.Alarms;
    int action = AlarmActionNone;
    auto take = [&](std::uint16_t what) {
        if (what == AlarmActionTone && m_hooks.AlarmTone)
            m_hooks.AlarmTone(state);
        if (what == AlarmActionStop)
            action = AlarmActionStop;
    };
    if (a.YminAlarmOn && value < a.YminAlarm)
        take(a.YminAlarmAction);
    if (a.YmaxAlarmOn && value > a.YmaxAlarm)
        take(a.YmaxAlarmAction);
    return action;
}

void MeasurementCycle::ServeReply(AppState& state, std::int64_t now) {
    auto& run = state.Run;
    auto& store = state.Store;
    IReadingSource* source = Source(state);
    run.ReplyTaken = true;
    run.Busy = true;
    if (source == nullptr) {
        run.Busy = false;
        return;
    }
    const std::int64_t wait = source->WaitBeforeReadMs();
    if (wait > 0)
        state.Clock().BusyWaitMs(wait);
    const Reading r = source->ReadReply(state);
    run.ExchangeMs = now - run.RequestMs;
    if (r.HasArrival)
        run.TimeOrigin = r.ArrivalSeconds;
    bool failed = r.Status == ReadingStatus::Failed;
    bool invalid = r.Status == ReadingStatus::Invalid;
    run.ReadingFailed = failed;
    NoteReading(state, !failed, now, TimeoutMs(state));
    store.ReadingInvalid = invalid ? 1 : 0;
    double value = failed ? 0.0 : ScaledReading(run, r);

    if (run.WaitingForTrigger && !failed && !invalid && TriggerFires(state, value)) {
        // The run starts at the request of the reading that fired, so that reading is x = 0 and
        // the next one a whole interval later.
        run.WaitingForTrigger = false;
        run.TimeOrigin = 0.0;
        run.RunStartMs = run.RequestMs;
        run.NextDueMs = run.RequestMs + StepMs(state);
    }
    if (run.MeterOn && !failed && m_hooks.ShowMeterValue)
        m_hooks.ShowMeterValue(state, value);
    // A stop asked by an alarm waits until this reading is stored, so the end sees it.
    const bool alarmStop = !failed && !invalid && CheckAlarms(state, value) == AlarmActionStop;

    if (run.Averaging) {
        // The first three readings of a group make the point; only valid readings count.
        run.AverageCount = static_cast<std::uint16_t>(run.AverageCount + 1);
        const bool pointReading = run.AverageCount == 3;
        if (run.AverageCount <= 3 && !failed && !invalid) {
            run.AverageSum += value;
            run.AverageValid = static_cast<std::uint16_t>(run.AverageValid + 1);
        }
        if (run.AverageCount >= std::max<std::uint16_t>(run.AverageEvery, 3))
            run.AverageCount = 0;
        if (!pointReading) {
            run.Busy = false;
            store.ReadingInvalid = 0;
            if (alarmStop)
                StopRun(state);
            return;
        }
        const bool any = run.AverageValid > 0;
        if (any)
            value = run.AverageSum / run.AverageValid;
        run.AverageSum = 0.0;
        run.AverageValid = 0;
        failed = !any;
        invalid = false;
        // Stamped at the middle reading of the three, counted in whole milliseconds so that
        // the time carries no rounding of its own (0.051, not 0.051000000000000004).
        if (r.HasArrival)
            run.TimeOrigin -= static_cast<double>(StepMs(state)) / 1000.0;
        else
            run.TimeOrigin =
                static_cast<double>(run.RequestMs - run.RunStartMs - StepMs(state)) / 1000.0;
    }

    const std::uint32_t n = store.PointCount;
    bool committed = false;
    if (n < LastPointIndex) {
        StorePoint(state, n + 1, run.TimeOrigin * run.XFactor, value, r);
        if (!run.WaitingForTrigger && !failed && !run.Paused && !invalid) {
            store.PointCount = n + 1;
            committed = true;
        }
    }
    if (committed) {
        NoteOutsideAxes(state, store.YData[1][store.PointCount]);
        if (run.ChangeThreshold <= 0.0001) {
            if (run.DynamicAutoscale && m_hooks.AutoscaleAfterPoint) {
                m_hooks.AutoscaleAfterPoint(state, store.PointCount);
            }
        } else if (store.PointCount >= 3) {
            RemoveFlatPoint(state);
        }
    }
    run.Busy = false;
    store.ReadingInvalid = 0;
    if (alarmStop)
        StopRun(state);
}

void MeasurementCycle::RemoveFlatPoint(AppState& state) {
    auto& store = state.Store;
    const double limit = state.Run.ChangeThreshold;
    const std::uint32_t n = store.PointCount;
    const auto& y = store.YData[1];
    if (std::fabs(y[n] - y[n - 1]) >= limit || std::fabs(y[n - 1] - y[n - 2]) >= limit)
        return;
    store.XData[n - 1] = store.XData[n];
    for (int k = 1; k <= 3; ++k)
        store.YData[k][n - 1] = store.YData[k][n];
    store.PointCount = n - 1;
    // The point that moved into the removed one's place has not been shown or tabled yet.
    store.ShownCount = static_cast<std::uint16_t>(std::min<std::uint32_t>(store.ShownCount, n - 2));
}

void MeasurementCycle::DisplayStep(AppState& state) {
    auto& run = state.Run;
    auto& store = state.Store;
    const bool rolling = state.Shell.RunMode == RunModeContinuous;
    if (store.ShownCount < store.PointCount) {
        store.ShownCount = static_cast<std::uint16_t>(store.ShownCount + 1);
        const std::uint32_t k = store.ShownCount;
        SetPointCountText(state, k);
        if (m_hooks.WriteTableRow)
            m_hooks.WriteTableRow(state, k);
        if (run.SaveContinuously && m_hooks.AppendContinuousRow) {
            m_hooks.AppendContinuousRow(state, k);
        }
        state.Graph().DrawNewPoint(k, rolling);
        store.RangeLast = store.PointCount;
        // A redraw during the run (a resize, "Dyn.") draws the points shown so far.
        state.Graphics.PlotFirst = 1;
        state.Graphics.PlotLast = static_cast<std::uint16_t>(store.ShownCount);
    }
    const auto maxPoints = static_cast<std::uint32_t>(std::max<std::int32_t>(store.MaxPoints, 1));
    if (store.PointCount < maxPoints)
        return;
    if (!rolling) {
        run.TimerEnabled = false;
        EndRun(state);
        return;
    }
    RollWindow(state, state.Clock().NowMs());
}

void MeasurementCycle::StartOver(AppState& state, std::int64_t now) {
    auto& store = state.Store;
    store.PointCount = 0;
    store.ShownCount = 0;
    state.Run.TimeOrigin = 0.0;
    state.Run.StartClock(now);
    state.Graph().Redraw();
}

void MeasurementCycle::RollWindow(AppState& state, std::int64_t now) {
    auto& store = state.Store;
    if (state.Run.RestartFlag) {
        StartOver(state, now);
        return;
    }
    // Everything moves one interval back in time, so the newest point stays at the right.
    const std::int64_t step = StepMs(state);
    const double stepSeconds = static_cast<double>(step) / 1000.0 * state.Run.XFactor;
    const std::uint32_t n = store.PointCount;
    for (std::uint32_t i = 1; i + 1 <= n; ++i) {
        store.XData[i] = store.XData[i + 1] - stepSeconds;
        for (int k = 1; k <= 3; ++k)
            store.YData[k][i] = store.YData[k][i + 1];
    }
    state.Run.RunStartMs += step;
    // A request already out was stamped against the old start.
    if (!state.Run.ReplyTaken)
        state.Run.TimeOrigin -= static_cast<double>(step) / 1000.0;
    const auto keep = static_cast<std::uint32_t>(std::max<std::int32_t>(store.MaxPoints, 1) - 1);
    store.PointCount = keep;
    store.ShownCount = static_cast<std::uint16_t>(keep);
    store.RangeFirst = 1;
    store.RangeLast = keep;
    state.Graphics.PlotFirst = 1;
    state.Graphics.PlotLast = static_cast<std::uint16_t>(keep);
    state.Graph().Redraw();
    if (keep >= 1 && store.XData[1] > 2.0 * stepSeconds)
        StartOver(state, now);
}

}  // namespace velora::core
