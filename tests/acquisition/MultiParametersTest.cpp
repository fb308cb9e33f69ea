// The two- and several-instrument parameters and choice: the count's range, the smallest
// interval over every instrument after its function choice, what OK sets up, equal ports, and
// what Cancel puts back.

#include "acquisition/MultiChoice.h"
#include "acquisition/MultiParameters.h"
#include "acquisition/SerialFixture.h"
#include "acquisition/SlotReadingSource.h"
#include "core/MultiCycle.h"

namespace velora::acquisition {
namespace {

class MultiParametersTest : public test::StateFixture {
  protected:
    // Simulation mode, and a comma as the decimal separator, so "5,5" and "0,2" are read as
    // decimals and the minimum is printed as "0,25".
    MultiParametersTest() {
        state.Shell.SimulationOn = 1;
        state.Config.DecimalSeparator = u',';
    }
    // Only the number, minimum interval and query command are set; every other slot setting keeps
    // its default.
    void Slot(int port, int number, double minInterval) {
        core::ApparatusSettings s;
        s.apparatus = static_cast<std::uint16_t>(number);
        s.minInterval = minInterval;
        s.queryCommand = "Q";
        state.Serial.ApparatusSlots[port] = s;
    }
    // Two-instrument mode reads ports A and B, here slots 0 and 1.
    void Two(int numberA, double minA, int numberB, double minB) {
        state.Serial.PortA = 0;
        state.Serial.PortB = 1;
        Slot(0, numberA, minA);
        Slot(1, numberB, minB);
    }
    MultiParameterForm Form(const char* time, const char* count) {
        MultiParameterForm f;
        f.Time = QString::fromLatin1(time);
        f.MaxCount = QString::fromLatin1(count);
        return f;
    }
    // OK's effects land in the fixture's state, slot source and settings, which the tests then
    // inspect.
    MultiCheck Apply(bool several, const MultiParameterForm& f) {
        return ApplyMultiParameters(state, several, f, slots, settings);
    }

    SlotReadingSource slots;
    StartStepSettings settings;
};

TEST_F(MultiParametersTest, CountsOutsideTheRangeAreRefused) {
    // A time of 2 s is at or above every minimum in play, so only the count decides; port 0 is
    // selected for the several-instrument cases.
    Two(33, 0.2, 10, 1.0);
    state.Serial.MultiSelected[0] = 1;
    const struct {
        bool Several;
        const char* Count;
        bool Ok;
    } cases[] = {{false, "1", true},  {false, "1000", true}, {false, "1001", false},
                 {false, "0", false}, {false, "-5", false},  {false, "5,5", false},
                 {false, "", false},  {true, "1024", true},  {true, "1025", false},
                 {true, "0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Several << " " << c.Count);
        const MultiCheck check = Apply(c.Several, Form("2", c.Count));
        EXPECT_EQ(check.Field, c.Ok ? MultiField::None : MultiField::MaxCount);
    }
}

// A row needs every instrument's reply, so the slower one sets the pace: at the smaller
// minimum the slower instrument would never complete and no row would be stored.
TEST_F(MultiParametersTest, TheTimeMustSuitTheSlowestInstrument) {
    Two(33, 0.2, 9, 2.0);
    MultiParameterForm f = Form("5", "10");
    // The time of 5 s is above the slot's 2.0 but below this function's 10 s, so it is refused on
    // the Time field.
    f.Functions[1] = 1;  // the balance's stable weighing: 10 s
    MultiCheck check = Apply(false, f);
    EXPECT_EQ(check.Field, MultiField::Time);
    EXPECT_EQ(check.MinTimeText, QStringLiteral("mindste tid 10"));
    // The form was refused, so the acquisition kind is still a timed reading.
    EXPECT_EQ(state.Run.AcquisitionKind, core::AcquireTimedReading);  // nothing applied
    f.Time = QStringLiteral("10");
    EXPECT_TRUE(Apply(false, f).Ok());
    EXPECT_EQ(state.Run.Interval, 10.0);

    // Several instruments: the largest minimum, and never below 0.1 s.
    for (int port : {2, 3})
        state.Serial.MultiSelected[port] = 1;
    // Only ports 2 and 3 are selected in this test, so the minimum is max(0.25, 0.05) = 0.25; with
    // slot 2 at 0.01 it would be 0.05, which is raised to the 0.1 floor.
    Slot(2, 25, 0.25);
    Slot(3, 22, 0.05);
    EXPECT_EQ(MultiMinInterval(state, true, Form("1", "5")), 0.25);
    // 0,2 s is below 0.25 and is refused, with the minimum written using the comma.
    EXPECT_EQ(Apply(true, Form("0,2", "5")).MinTimeText, QStringLiteral("mindste tid 0,25"));
    Slot(2, 25, 0.01);
    EXPECT_EQ(MultiMinInterval(state, true, Form("1", "5")), 0.1);
    // Text that is not a number is refused on the Time field.
    EXPECT_EQ(Apply(true, Form("abc", "5")).Field, MultiField::Time);
}

TEST_F(MultiParametersTest, OkSetsTheKindTheRunAndTheTableColumns) {
    Two(33, 0.2, 10, 1.0);
    MultiParameterForm f = Form("1", "5");
    // Function 3 of the first slot is DC voltage, which is why column 4 is headed U/V.
    f.Functions[0] = 3;  // "spænding: DC"
    f.DateTime = true;
    ASSERT_TRUE(Apply(false, f).Ok());
    const auto& run = state.Run;
    EXPECT_EQ(run.AcquisitionKind, core::AcquireTwoInstruments);
    // An interval of 1 s is stored as 20 ticks, i.e. ticks of 50 ms.
    EXPECT_EQ(run.IntervalTicks, 20);
    EXPECT_TRUE(run.Continuous);
    EXPECT_EQ(state.Store.MaxPoints, 5);
    EXPECT_EQ(settings.FunctionChoice, 0);  // the last slot's choice
    const auto& t = state.TableData;
    // With DateTime set, the date and clock columns come before t/s, and the instrument columns
    // follow them.
    EXPECT_EQ(t.Cells[1][1], QStringLiteral("Dato"));
    EXPECT_EQ(t.Cells[2][1], QStringLiteral("kl"));
    EXPECT_EQ(t.Cells[3][1], QStringLiteral("t/s"));
    EXPECT_EQ(t.Cells[4][1], QStringLiteral("U/V"));  // the chosen function's
    EXPECT_EQ(t.ColCount, 6);
    EXPECT_EQ(t.Cells[5][1], QStringLiteral("m/g"));
    EXPECT_TRUE(t.KeepAfterRun);

    // "»Retur« for hver måling": one row per press, up to the store's limit.
    f.ReturnEach = true;
    ASSERT_TRUE(Apply(false, f).Ok());
    EXPECT_FALSE(state.Run.Continuous);
    EXPECT_EQ(state.Store.MaxPoints, core::ReportedPointLimit);
}

class MultiChoiceTest : public test::SerialFixture {
  protected:
    MultiChoiceTest() {
        // One listed device that also exists, so the dialog has a port to offer.
        devices.AddLine(QStringLiteral("/dev/ttyUSB1"));
        devices.existing << QStringLiteral("/dev/ttyUSB1");
    }
};

TEST_F(MultiChoiceTest, EqualPortsAreRefused) {
    state.Shell.SimulationOn = 1;
    MultiChoice choice(state, memo, false);
    ASSERT_TRUE(choice.Usable());
    // Both lines on port 1: refused with the equal-ports text in a message box, and nothing
    // connected.
    EXPECT_FALSE(
        choice.ConnectTwo(1, {QStringLiteral(" 1: a"), 33}, 1, {QStringLiteral(" 2: b"), 10}));
    EXPECT_FALSE(choice.Connected());
    EXPECT_EQ(dialog.Texts(), QStringList{QString::fromUtf16(EqualPortsText)});
}

TEST_F(MultiChoiceTest, ConfirmedInSimulationChoosesTheModeAndCancelPutsEverythingBack) {
    state.Shell.SimulationOn = 1;
    state.Shell.ApparatusNumber = 12;
    state.Serial.CurrentPort = 0;
    state.Serial.Apparatus.queryCommand = "OLD";
    state.Store.PointCount = 7;
    state.Store.YName = QStringLiteral("pH");
    state.Run.Interval = 3.0;
    state.Shell.TaskSaved = false;
    {
        MultiChoice choice(state, memo, false);
        // ConnectTwo fills slot 1 from its line: number 10 and the name without the " 2: " prefix.
        ASSERT_TRUE(choice.ConnectTwo(0, {QStringLiteral(" 1: Keithley"), 33}, 1,
                                      {QStringLiteral(" 2: Mettler"), 10}));
        EXPECT_EQ(state.Serial.ApparatusSlots[1].apparatus, 10);
        EXPECT_EQ(state.Serial.ApparatusSlots[1].displayName, QStringLiteral("Mettler"));
        // Finish(false) is Cancel: the apparatus, query command, data, interval, current port and
        // slot 1 all go back to how they were.
        choice.Finish(false);
    }
    EXPECT_EQ(state.Shell.ApparatusNumber, 12);
    EXPECT_EQ(state.Serial.Apparatus.queryCommand, QByteArray("OLD"));
    // The measured data stay, unsaved as they were.
    EXPECT_EQ(state.Store.PointCount, 7u);
    EXPECT_EQ(state.Store.YName, QStringLiteral("pH"));
    EXPECT_EQ(state.Run.Interval, 3.0);
    EXPECT_FALSE(state.Shell.TaskSaved);
    EXPECT_EQ(state.Serial.CurrentPort, 0);
    EXPECT_EQ(state.Serial.ApparatusSlots[1].apparatus, 0);
    EXPECT_TRUE(port.IsOpen(0));
    EXPECT_FALSE(port.IsOpen(1));  // opened for the dialog

    // OK gives up the seven unsaved points only after the question; Cancel there keeps them.
    {
        MultiChoice choice(state, memo, false);
        ASSERT_TRUE(choice.ConnectTwo(0, {QStringLiteral(" 1: Keithley"), 33}, 1,
                                      {QStringLiteral(" 2: Mettler"), 10}));
        // The delete question is answered Cancel, so Finish(true) fails and the seven points and
        // apparatus 12 stay.
        dialog.Answer(core::ResultCancel);
        EXPECT_FALSE(choice.Finish(true));
    }
    EXPECT_EQ(state.Store.PointCount, 7u);
    EXPECT_EQ(state.Shell.ApparatusNumber, 12);
    MultiChoice choice(state, memo, false);
    ASSERT_TRUE(choice.ConnectTwo(0, {QStringLiteral(" 1: Keithley"), 33}, 1,
                                  {QStringLiteral(" 2: Mettler"), 10}));
    dialog.Answer(core::ResultOK);
    EXPECT_TRUE(choice.Finish(true));
    // The question was asked once per Finish(true), twice in all; only the OK answer clears the
    // store.
    EXPECT_EQ(dialog.Texts().count(QStringLiteral("Ønskes alle data slettet?")), 2);
    EXPECT_EQ(state.Store.PointCount, 0u);
    // OK switches the program to the two-instrument mode: its apparatus number, the instrument
    // menu's caption, and hidden continuous-view and terminal items.
    EXPECT_EQ(state.Shell.ApparatusNumber, core::TwoInstrumentsNumber);
    EXPECT_EQ(state.Shell.InstrumentMenuCaption, QStringLiteral("&Menu for apparater"));
    EXPECT_FALSE(state.Shell.InstrumentItems.ViewContinuousVisible);
    EXPECT_FALSE(state.Shell.InstrumentItems.TerminalVisible);
}

TEST_F(MultiChoiceTest, TooFewPortsWarnAndChangeNothing) {
    // A zero in ScanRange[2] leaves too few ports: the dialog is unusable, warns once, and leaves
    // the apparatus and port 0 as they were.
    state.Config.ScanRange[2] = 0;
    state.Shell.ApparatusNumber = 12;
    MultiChoice choice(state, memo, false);
    EXPECT_FALSE(choice.Usable());
    EXPECT_EQ(dialog.Texts(), QStringList{TooFewPortsText(false)});
    EXPECT_EQ(state.Shell.ApparatusNumber, 12);
    EXPECT_TRUE(port.IsOpen(0));
}

TEST(SeveralMinIntervalTest, TheModeHasItsOwnMinimaElseTheInstruments) {
    // As the name says, 8 and 33 get the several-instrument mode's own minima, while 25 and 9 keep
    // the instruments' own minima.
    EXPECT_EQ(SeveralMinInterval(8), 5.0);
    EXPECT_EQ(SeveralMinInterval(33), 1.0);
    EXPECT_EQ(SeveralMinInterval(25), 0.25);
    EXPECT_EQ(SeveralMinInterval(9), 2.0);
}

}  // namespace
}  // namespace velora::acquisition
