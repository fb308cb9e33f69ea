#include "core/MultiCycle.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"
#include "core/NumberText.h"
#include "core/StoreOperations.h"

namespace velora::core {

namespace {

std::int64_t StepMsOf(const RunState& run) {
    return 50 * static_cast<std::int64_t>(std::max<std::int32_t>(1, run.IntervalTicks));
}

// The longest reply time-out of the run's instruments, in whole seconds.
int LongestTimeout(const AppState& state, const MultiPorts& ports) {
    int timeout = 0;
    for (int i = 0; i < ports.Count; ++i) {
        const int port = ports.Ports[static_cast<std::size_t>(i)];
        timeout = std::max<int>(timeout, state.Serial.ApparatusSlots[port].timeoutSeconds);
    }
    return timeout;
}

// The first port of the run whose line hung up, or -1. The ports chosen for the run leave out
// closed ones, and a hung-up port is closed.
int LostRunPort(const AppState& state, std::uint16_t kind) {
    const auto& serial = state.Serial;
    auto lost = [&](int port) {
        return port >= 0 && port < ComPortCount && serial.PortTable[port].Lost != 0;
    };
    if (kind == AcquireTwoInstruments) {
        for (int port : {serial.PortA, serial.PortB}) {
            if (lost(port))
                return port;
        }
        return -1;
    }
    for (int port = 0; port < ComPortCount; ++port) {
        if (serial.MultiSelected[port] && lost(port))
            return port;
    }
    return -1;
}

}  // namespace

QString MultiRunMessage(const AppState& state) {
    const double interval = state.Run.Interval;
    const int decimals = interval >= 1.0 ? 0 : (interval >= 0.5 ? 1 : 2);
    QString text = QStringLiteral("Måler hvert ") +
                   FixedText(interval, decimals, state.Config.DecimalSeparator) +
                   QStringLiteral(" s, indtil n = ") + IntegerText(state.Store.MaxPoints);
    if (state.Run.SaveContinuously)
        text += QStringLiteral(", data gemmes løbende.");
    return text;
}

bool IsMultiKind(std::uint16_t kind) {
    return kind == AcquireTwoInstruments || kind == AcquireSeveralInstruments;
}

MultiPorts ChosenMultiPorts(const AppState& state, std::uint16_t kind) {
    MultiPorts p;
    const auto& serial = state.Serial;
    const bool simulation = state.Shell.SimulationOn != 0;
    auto usable = [&](int port) {
        return port >= 0 && port < ComPortCount && (simulation || serial.PortTable[port].Open);
    };
    if (kind == AcquireTwoInstruments) {
        for (int port : {serial.PortA, serial.PortB}) {
            if (usable(port))
                p.Ports[static_cast<std::size_t>(p.Count++)] = port;
        }
        return p;
    }
    for (int port = 0; port < ComPortCount; ++port) {
        if (serial.MultiSelected[port] && usable(port))
            p.Ports[static_cast<std::size_t>(p.Count++)] = port;
    }
    return p;
}

void MultiCycle::Start(AppState& state, MeasurementCycle& cycle) {
    auto& run = state.Run;
    auto& store = state.Store;
    run.TimeOrigin = -run.Interval;
    store.PointCount = 0;
    store.ShownCount = 0;
    store.TableRowCount = 0;
    run.Paused = false;
    store.ReadingInvalid = 0;
    run.ReadingFailed = false;
    run.Busy = false;
    run.ReplyTaken = true;
    run.StoppedByUser = false;
    // The graph shows every instrument against t; the x-y graph shows one curve.
    const MultiPorts ports = ChosenMultiPorts(state, run.AcquisitionKind);
    for (int i = 2; i <= ports.Count && i <= ColumnCount && !run.XYGraphRun; ++i)
        store.ColumnOn[i] = 1;
    state.TableData.MessageText = MultiRunMessage(state);
    run.StartClock(state.Clock().NowMs());
    run.StartLineWatch(run.RunStartMs);
    run.TimerEnabled = true;
    Tick(state, cycle);
}

void MultiCycle::Tick(AppState& state, MeasurementCycle& cycle) {
    auto& run = state.Run;
    const MultiPorts ports = ChosenMultiPorts(state, state.Run.AcquisitionKind);
    const bool simulation = state.Shell.SimulationOn != 0;
    for (int i = 0; i < ports.Count && !simulation && m_source != nullptr; ++i)
        m_source->SlotWatchLine(state, ports.Ports[static_cast<std::size_t>(i)]);
    // A row missing an instrument's column is no row: a lost line ends the run.
    if (cycle.EndIfLineLost(state, LostRunPort(state, run.AcquisitionKind)))
        return;
    if (ports.Count == 0 || (!simulation && m_source == nullptr))
        return;
    const std::int64_t now = state.Clock().NowMs();
    if (cycle.Hooks().ShowIntervalBar) {
        const std::int64_t step = StepMsOf(run);
        const std::int64_t passed = std::clamp<std::int64_t>(now + step - run.NextDueMs, 0, step);
        cycle.Hooks().ShowIntervalBar(state, static_cast<int>(100 * passed / step), run.Paused);
    }
    if (run.Busy)
        return;
    // The replies to the previous request are served before a new one goes out, so a one-tick
    // interval still stores its rows.
    if (!run.ReplyTaken && Ready(state, ports)) {
        Serve(state, cycle, ports);
        if (!run.TimerEnabled)
            return;
    }
    if (now >= run.NextDueMs) {
        // Only a timed run's first request is its time zero; rows taken by hand set their own.
        run.AnchorAtFirstRequest(now);
        Request(state, cycle, now, ports);
    }
}

void MultiCycle::TakeRow(AppState& state, MeasurementCycle& cycle) {
    auto& run = state.Run;
    const MultiPorts ports = ChosenMultiPorts(state, state.Run.AcquisitionKind);
    const bool simulation = state.Shell.SimulationOn != 0;
    if (run.Busy || ports.Count == 0 || (!simulation && m_source == nullptr))
        return;
    const std::int64_t now = state.Clock().NowMs();
    // The first row is the time zero of the rows taken by hand.
    if (state.Store.TableRowCount == 0 && state.Store.PointCount == 0)
        run.RunStartMs = now;
    const int timeout = LongestTimeout(state, ports);
    run.NextDueMs = now;
    Request(state, cycle, now, ports);
    const std::int64_t deadline = now + 1000 * static_cast<std::int64_t>(std::max(timeout, 1));
    while (!Ready(state, ports) && state.Clock().NowMs() < deadline)
        state.Clock().BusyWaitMs(1);
    // A silent instrument leaves its reply unread; the next press discards what came late.
    if (Ready(state, ports))
        Serve(state, cycle, ports);
}

void MultiCycle::Request(AppState& state, MeasurementCycle& cycle, std::int64_t now,
                         const MultiPorts& ports) {
    auto& run = state.Run;
    run.Busy = true;
    if (!run.ReplyTaken)
        cycle.NoteReading(state, false, now, 1000LL * LongestTimeout(state, ports));
    const std::int64_t step = StepMsOf(run);
    run.NextDueMs += step;
    if (run.NextDueMs <= now)
        run.NextDueMs += step * ((now - run.NextDueMs) / step + 1);
    run.TimeOrigin = static_cast<double>(now - run.RunStartMs) / 1000.0;
    run.RequestMs = now;
    if (state.Shell.SimulationOn == 0) {
        // An interval in which some instrument stayed silent stored no row; what the others
        // answered then is stale now.
        const bool unanswered = !run.ReplyTaken;
        for (int i = 0; i < ports.Count; ++i) {
            const int port = ports.Ports[static_cast<std::size_t>(i)];
            if (unanswered)
                m_source->SlotDiscard(state, port);
            m_source->SlotSend(state, port);
        }
    }
    run.ReplyTaken = false;
    run.ReadingFailed = false;
    run.Busy = false;
}

bool MultiCycle::Ready(AppState& state, const MultiPorts& ports) {
    if (state.Shell.SimulationOn)
        return true;
    for (int i = 0; i < ports.Count; ++i) {
        if (!m_source->SlotReady(state, ports.Ports[static_cast<std::size_t>(i)]))
            return false;
    }
    return true;
}

void MultiCycle::Serve(AppState& state, MeasurementCycle& cycle, const MultiPorts& ports) {
    auto& run = state.Run;
    auto& store = state.Store;
    run.ReplyTaken = true;
    run.Busy = true;
    const bool simulation = state.Shell.SimulationOn != 0;
    const bool several = run.AcquisitionKind == AcquireSeveralInstruments;
    // The instruments' values, then the second values of those that have one.
    std::array<double, 2 * ComPortCount> values{};
    std::size_t count = static_cast<std::size_t>(ports.Count);
    // Every slot is read, so that no reply stays behind; a row needs all of them.
    bool all = true;
    for (int i = 0; i < ports.Count; ++i) {
        const bool second = (run.SecondValueMask & (1u << i)) != 0;
        double v = 0.0;
        double v2 = 0.0;
        if (simulation) {
            v = static_cast<double>(store.TableRowCount) + (several ? i + 1 : 0);
            v2 = static_cast<double>(store.TableRowCount);
        } else {
            const Reading r =
                m_source->SlotReceive(state, ports.Ports[static_cast<std::size_t>(i)]);
            // A meter whose second value is missing from the reply gives no row either: its
            // column would hold a value that was never measured.
            if (r.Status != ReadingStatus::Value || (second && !r.HasSecond))
                all = false;
            v = r.Value * r.UnitScale;
            v2 = r.Second;
        }
        values[static_cast<std::size_t>(i)] = v;
        if (second)
            values[count++] = v2;
    }
    run.ReadingFailed = !all;
    if (!simulation) {
        cycle.NoteReading(state, all, state.Clock().NowMs(), 1000LL * LongestTimeout(state, ports));
    }
    const std::span<const double> row(values.data(), count);
    const std::span<const double> readings = row.first(static_cast<std::size_t>(ports.Count));
    if (all && run.MeterOn && m_hooks.ShowMeterLines)
        m_hooks.ShowMeterLines(state, readings);
    const std::uint32_t k = store.TableRowCount + 1u;
    if (!all || run.Paused || k >= TableRowLimit || k >= LastPointIndex) {
        run.Busy = false;
        return;
    }
    if (run.XYGraphRun && ports.Count >= 2) {
        store.XData[k] = values[0];
        store.YData[1][k] = values[1];
    } else {
        store.XData[k] = run.TimeOrigin * run.XFactor;
        for (int i = 0; i < ports.Count && i < ColumnCount; ++i)
            store.YData[i + 1][k] = values[static_cast<std::size_t>(i)];
    }
    store.TableRowCount = static_cast<std::uint16_t>(k);
    store.PointCount = k;
    store.ShownCount = static_cast<std::uint16_t>(k);
    store.RangeLast = k;
    SetPointCountText(state, k);
    if (m_hooks.WriteRow)
        m_hooks.WriteRow(state, k, run.TimeOrigin * run.XFactor, row);
    if (run.SaveContinuously && m_hooks.AppendRow)
        m_hooks.AppendRow(state, k);
    state.Graph().DrawNewPoint(k, false);
    // The first row is fitted in whatever "Dyn." says (the graph engine decides).
    if ((run.DynamicAutoscale || k == 1) && cycle.Hooks().AutoscaleAfterPoint)
        cycle.Hooks().AutoscaleAfterPoint(state, k);
    run.Busy = false;
    const auto maxPoints = static_cast<std::uint32_t>(std::max<std::int32_t>(store.MaxPoints, 1));
    if (k >= maxPoints) {
        run.TimerEnabled = false;
        cycle.EndRun(state);
    }
}

}  // namespace velora::core
