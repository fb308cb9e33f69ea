// The two- and several-instrument runs (kinds 24 and 37) on the fake clock: a row only when every
// instrument answered with a value, the simulation's values, the end at the row limit, and the
// manual row of "»Retur« for hver måling".

#include <array>
#include <deque>
#include <set>
#include <vector>

#include "core/ISlotReadingSource.h"
#include "core/MeasurementCycle.h"
#include "support/CreepingClock.h"
#include "support/StateFixture.h"

namespace velora::core {
namespace {

// Per port a queue of readings; a silent port never has its reply ready.
class ScriptedSlots final : public ISlotReadingSource {
  public:
    void SlotSend(AppState&, int port) override { Sent.push_back(port); }
    bool SlotReady(AppState&, int port) override { return !Silent.contains(port); }
    Reading SlotReceive(AppState&, int port) override {
        auto& q = Script[static_cast<std::size_t>(port)];
        Reading r;
        if (!q.empty()) {
            r = q.front();
            q.pop_front();
        }
        return r;
    }
    void SlotDiscard(AppState&, int port) override { Discarded.push_back(port); }

    static Reading Value(double v) {
        Reading r;
        r.Status = ReadingStatus::Value;
        r.Value = v;
        return r;
    }

    std::array<std::deque<Reading>, ComPortCount> Script;
    std::set<int> Silent;
    std::vector<int> Sent;
    std::vector<int> Discarded;
};

struct Row {
    std::uint32_t K;
    double T;
    std::vector<double> Values;
};

class MultiCycleTest : public test::StateFixture {
  protected:
    MultiCycleTest() {
        state.RunControl().Tick.Fill([this](AppState& s) { cycle.Tick(s); });
        cycle.Multi().InstallSource(&slots);
        cycle.Multi().Hooks().WriteRow.Fill(
            [this](AppState&, std::uint32_t k, double t, std::span<const double> v) {
                Rows.push_back({k, t, {v.begin(), v.end()}});
            });
        state.TableData.KeepAfterRun = true;
    }

    void Start(std::uint16_t kind, double interval, std::int32_t count) {
        state.Shell.InstrumentConnected = 1;
        state.Run.AcquisitionKind = kind;
        state.Run.Interval = interval;
        state.Store.MaxPoints = count;
        ASSERT_TRUE(cycle.PrepareRun(state));
        cycle.StartRun(state);
    }
    void Ticks(int n) {
        for (int i = 0; i < n && state.Run.TimerEnabled; ++i) {
            clock.AdvanceMs(50);
            state.RunControl().Tick(state);
        }
    }
    void TwoOn(int a, int b) {
        state.Serial.PortA = a;
        state.Serial.PortB = b;
        state.Serial.PortTable[a].Open = 1;
        state.Serial.PortTable[b].Open = 1;
    }

    MeasurementCycle cycle;
    ScriptedSlots slots;
    std::vector<Row> Rows;
};

TEST_F(MultiCycleTest, TwoInstrumentsWriteOneRowPerIntervalUntilTheCount) {
    TwoOn(0, 1);
    for (double v : {1.0, 2.0, 3.0})
        slots.Script[0].push_back(ScriptedSlots::Value(v));
    for (double v : {10.0, 20.0, 30.0})
        slots.Script[1].push_back(ScriptedSlots::Value(v));
    Start(AcquireTwoInstruments, 1.0, 3);
    Ticks(200);
    EXPECT_FALSE(state.Run.TimerEnabled);
    ASSERT_EQ(Rows.size(), 3u);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        EXPECT_EQ(Rows[i].K, i + 1);
        EXPECT_NEAR(Rows[i].T, static_cast<double>(i), 1e-9);
        EXPECT_EQ(Rows[i].Values, (std::vector<double>{1.0 + static_cast<double>(i),
                                                       10.0 * static_cast<double>(i + 1)}));
    }
    EXPECT_EQ(state.Store.TableRowCount, 3);
    EXPECT_EQ(state.Store.PointCount, 3u);
    EXPECT_EQ(state.Store.YData[2][3], 30.0);
    EXPECT_EQ(status.Messages.last(), QStringLiteral("Målingerne afsluttet"));
}

// A row needs every instrument's value: a failed or unusable reply, or a silent instrument,
// holds the row back instead of storing 0 for it.
TEST_F(MultiCycleTest, ARowNeedsEveryInstrumentsValue) {
    struct Case {
        const char* Name;
        Reading Second;
        bool Silent;
    };
    Reading failed;
    failed.Status = ReadingStatus::Failed;
    Reading invalid = ScriptedSlots::Value(7.0);
    invalid.Status = ReadingStatus::Invalid;
    const Case cases[] = {{"failed", failed, false},
                          {"invalid", invalid, false},
                          {"silent", ScriptedSlots::Value(5.0), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Rows.clear();
        slots.Script = {};
        slots.Silent.clear();
        TwoOn(2, 5);
        slots.Script[2] = {ScriptedSlots::Value(1.0), ScriptedSlots::Value(2.0)};
        slots.Script[5] = {c.Second, ScriptedSlots::Value(4.0)};
        if (c.Silent)
            slots.Silent.insert(5);
        slots.Discarded.clear();
        Start(AcquireTwoInstruments, 0.5, 10);
        Ticks(11);  // the first interval and the first tick of the second
        if (c.Silent) {
            EXPECT_TRUE(Rows.empty());
            // What the answering one left of the silent interval is not read as the next reply.
            EXPECT_EQ(slots.Discarded, (std::vector<int>{2, 5}));
        } else {
            ASSERT_EQ(Rows.size(), 1u);
            EXPECT_EQ(Rows[0].Values, (std::vector<double>{2.0, 4.0}));
            EXPECT_NEAR(Rows[0].T, 0.5, 1e-9);
        }
        state.Run.TimerEnabled = false;
    }
}

// Instrument B gives a second value (a pH meter's temperature): the row holds A, B and then
// B's second value; a reply without it holds the row back.
TEST_F(MultiCycleTest, SecondValueFollowsTheInstrumentsValues) {
    TwoOn(0, 1);
    const auto withSecond = [](double v, double t) {
        Reading r = ScriptedSlots::Value(v);
        r.HasSecond = true;
        r.Second = t;
        return r;
    };
    slots.Script[0] = {ScriptedSlots::Value(1.0), ScriptedSlots::Value(2.0)};
    slots.Script[1] = {ScriptedSlots::Value(7.0), withSecond(7.1, 23.4)};
    state.Run.SecondValueMask = 0b10;
    Start(AcquireTwoInstruments, 0.5, 2);
    Ticks(40);
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(Rows[0].Values, (std::vector<double>{2.0, 7.1, 23.4}));
    EXPECT_EQ(state.Store.YData[2][1], 7.1);  // the graph has the instruments' values only
}

TEST_F(MultiCycleTest, SeveralInstrumentsInSimulationHoldTheRowPlusTheirPlace) {
    state.Shell.SimulationOn = 1;
    for (int port : {0, 3, 6})
        state.Serial.MultiSelected[port] = 1;
    Start(AcquireSeveralInstruments, 0.2, 4);
    Ticks(100);
    ASSERT_EQ(Rows.size(), 4u);
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        const double row = static_cast<double>(r);
        EXPECT_EQ(Rows[r].Values, (std::vector<double>{row + 1, row + 2, row + 3}));
    }
    EXPECT_TRUE(slots.Sent.empty());
    // The graph shows each instrument as its own curve.
    EXPECT_TRUE(state.Store.ColumnOn[2]);
    EXPECT_TRUE(state.Store.ColumnOn[3]);
}

TEST_F(MultiCycleTest, TheFirstRowIsTimeZeroThoughTheClockMovedDuringTheStart) {
    test::CreepingClock creeping;
    state.InstallClock(creeping);
    state.Shell.SimulationOn = 1;
    state.Serial.MultiSelected[0] = 1;
    Start(AcquireSeveralInstruments, 0.2, 3);
    for (int i = 0; i < 100 && state.Run.TimerEnabled; ++i) {
        creeping.AdvanceMs(50);
        state.RunControl().Tick(state);
    }
    ASSERT_EQ(Rows.size(), 3u);
    EXPECT_EQ(Rows[0].T, 0.0);
    EXPECT_GE(Rows[1].T, 0.2 - 1e-9);
}

TEST_F(MultiCycleTest, ANonSelectedOrClosedPortIsNotRead) {
    for (int port : {1, 4})
        state.Serial.MultiSelected[port] = 1;
    state.Serial.PortTable[1].Open = 1;
    state.Serial.PortTable[2].Open = 1;  // open but not chosen
    slots.Script[1] = {ScriptedSlots::Value(8.0)};
    Start(AcquireSeveralInstruments, 1.0, 1);
    Ticks(40);
    EXPECT_EQ(slots.Sent, (std::vector<int>{1}));
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(Rows[0].Values, (std::vector<double>{8.0}));
}

TEST_F(MultiCycleTest, ManualModeTakesOneRowPerPress) {
    TwoOn(0, 1);
    slots.Script[0] = {ScriptedSlots::Value(1.0), ScriptedSlots::Value(2.0)};
    slots.Script[1] = {ScriptedSlots::Value(3.0), ScriptedSlots::Value(4.0)};
    state.Run.Continuous = false;
    Start(AcquireTwoInstruments, 1.0, 4396);  // the first press
    clock.AdvanceMs(1500);
    cycle.StartRun(state);
    ASSERT_EQ(Rows.size(), 2u);
    EXPECT_EQ(Rows[1].Values, (std::vector<double>{2.0, 4.0}));
    EXPECT_NEAR(Rows[1].T, 1.5, 1e-9);
    EXPECT_FALSE(state.Run.TimerEnabled);
}

TEST_F(MultiCycleTest, XYGraphPlotsTheSecondAgainstTheFirst) {
    TwoOn(0, 1);
    state.Run.XYGraphRun = true;
    slots.Script[0] = {ScriptedSlots::Value(1.5)};
    slots.Script[1] = {ScriptedSlots::Value(2.5)};
    Start(AcquireTwoInstruments, 1.0, 1);
    Ticks(40);
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(state.Store.XData[1], 1.5);
    EXPECT_EQ(state.Store.YData[1][1], 2.5);
    EXPECT_EQ(Rows[0].T, 0.0);  // the table keeps the time
}

}  // namespace
}  // namespace velora::core
