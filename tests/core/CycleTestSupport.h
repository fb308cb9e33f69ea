#pragma once
// A state with a measurement cycle installed, a reading source that answers from a script, and
// a tick loop that advances the fake clock and stops when the run ends (bounded).

#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/MeasurementCycle.h"
#include "support/StateFixture.h"

namespace velora::test {

class ScriptedSource final : public core::IReadingSource {
  public:
    void SendRequest(core::AppState&) override {
        m_ready = !Silent;
        ++Requests;
    }
    bool ReplyReady(core::AppState&) override { return m_ready; }
    core::Reading ReadReply(core::AppState&) override {
        m_ready = false;
        core::Reading r;  // Failed once the script is used up
        if (!Script.empty()) {
            r = Script.front();
            Script.pop_front();
        }
        return r;
    }
    static core::Reading Value(double v) {
        core::Reading r;
        r.Status = core::ReadingStatus::Value;
        r.Value = v;
        return r;
    }
    static core::Reading Status(core::ReadingStatus s) {
        core::Reading r;
        r.Status = s;
        return r;
    }
    bool TimedOut(const core::AppState&) const override { return TimedOutAtEnd; }
    void Values(std::initializer_list<double> vs) {
        for (double v : vs)
            Script.push_back(Value(v));
    }

    std::deque<core::Reading> Script;
    int Requests = 0;
    bool Silent = false;         // requests go unanswered: the reply never becomes ready
    bool TimedOutAtEnd = false;  // what TimedOut says (the end of a run asks it)

  private:
    bool m_ready = false;
};

struct TableRow {
    std::uint32_t K;
    double X;
    double Y;
};

class CycleFixture : public StateFixture {
  protected:
    CycleFixture() {
        state.RunControl().Tick.Fill([this](core::AppState& s) { cycle.Tick(s); });
        state.RunControl().StopRun.Fill([this](core::AppState& s) { cycle.StopRun(s); });
        cycle.Hooks().WriteTableRow.Fill([this](core::AppState& s, std::uint32_t k) {
            Rows.push_back({k, s.Store.XData[k], s.Store.YData[1][k]});
        });
        cycle.Hooks().ShowIntervalBar.Fill(
            [this](core::AppState&, int, bool yellow) { LastBarYellow = yellow; });
    }

    // Simulated run with the given interval and count, prepared and started.
    void StartSimulated(double interval, std::int32_t count) {
        state.Shell.SimulationOn = 1;
        state.Run.Interval = interval;
        state.Store.MaxPoints = count;
        ASSERT_TRUE(cycle.PrepareRun(state));
        cycle.StartRun(state);
    }
    void StartScripted(double interval, std::int32_t count) {
        state.Shell.InstrumentConnected = 1;
        cycle.InstallSource(&source);
        state.Run.Interval = interval;
        state.Store.MaxPoints = count;
        ASSERT_TRUE(cycle.PrepareRun(state));
        cycle.StartRun(state);
    }
    // Ticks every 50 ms until the timer stops or maxTicks ran; returns the ticks that ran.
    int RunTicks(int maxTicks) {
        int ticks = 0;
        while (state.Run.TimerEnabled && ticks < maxTicks) {
            clock.AdvanceMs(50);
            state.RunControl().Tick(state);
            ++ticks;
        }
        return ticks;
    }

    core::MeasurementCycle cycle;
    ScriptedSource source;
    std::vector<TableRow> Rows;
    bool LastBarYellow = false;
};

}  // namespace velora::test
