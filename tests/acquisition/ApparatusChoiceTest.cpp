/*
 * Tests ApparatusChoice, the instrument chooser, against the fixture's fake serial ports and a
 * scripted Keithley. Each test builds the fixture's state, memo and dialog, creates a choice
 * (which settles on a current port), picks a list line by number, and connects with Connect or
 * with Accept. It then ends with Finish(true), which keeps the chosen instrument, or
 * Finish(false), which puts the earlier state back. Checks cover memo lines, dialog texts, state
 * fields and which ports stay open; the last test checks TypeAhead on its own.
 */
#include <gtest/gtest.h>

#include "acquisition/ApparatusChoice.h"
#include "acquisition/ProbeFixture.h"

namespace velora::acquisition {
namespace {

// The list number the tests choose; the expectations pair it with the menu caption "&Keithley
// 2000".
constexpr int kKeithley = 33;

class ApparatusChoiceTest : public test::ProbeFixture {
  protected:
    // The meter answers only this version query; the scan-off test relies on an untouched port
    // leaving requests empty.
    ApparatusChoiceTest() { keithley.answers = {{":SYSTem:VERSion?\r", "1991.0\r"}}; }

    // Selects the list line of a number in the unfiltered list.
    static void Choose(ApparatusChoice& choice, int number) {
        const auto& lines = choice.List().Lines;
        // SelectLine takes a position in the list, not an apparatus number, so the number is
        // looked up first; an unlisted number fails the calling test.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].Number == number) {
                choice.SelectLine(static_cast<int>(i));
                return;
            }
        }
        FAIL() << "number " << number << " not listed";
    }

    // Tests speak in COM numbers, while SerialPort counts from 0: COM3 is index 2.
    bool IsOpen(int com) { return SerialPort(state).IsOpen(com - 1); }

    test::ScriptedInstrument keithley;
};

// The meter sits on COM3 while COM1 is already open and port 0 is selected. Connecting has to scan
// on to index 2, and Finish(true) then closes every port except the meter's.
TEST_F(ApparatusChoiceTest, AnInstrumentOnAnotherPortIsFoundAndOnlyItsPortStaysOpen) {
    Attach(3, keithley);
    Open(1);
    ApparatusChoice choice(state, memo);
    EXPECT_EQ((choice.OfferedPorts()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(choice.SelectedPort(), 0);
    Choose(choice, kKeithley);
    EXPECT_TRUE(choice.Accept() == false);  // OK connects first and stays open
    EXPECT_TRUE(choice.Connected());
    EXPECT_EQ(choice.Colour(), MemoColour::Green);
    EXPECT_TRUE(memo.Lines().contains(QStringLiteral("Apparat tilsluttet OK")));
    // Zero-based: the scan moved the current port from 0 to COM3, where the meter is attached.
    EXPECT_EQ(state.Serial.CurrentPort, 2);
    EXPECT_TRUE(choice.Accept());
    const InstrumentMenuSetup setup = choice.Finish(true);
    EXPECT_FALSE(IsOpen(1));
    EXPECT_FALSE(IsOpen(2));
    EXPECT_TRUE(IsOpen(3));
    EXPECT_EQ(state.Shell.ApparatusNumber, kKeithley);
    EXPECT_EQ(state.Shell.InstrumentMenuCaption, QStringLiteral("&Keithley 2000"));
    EXPECT_TRUE(state.Shell.InstrumentMenuEnabled);
    EXPECT_TRUE(setup.Items.ViewContinuousVisible);
    EXPECT_TRUE(setup.PanelShown);
    // The meter was told to stop measuring on its own.
    EXPECT_EQ(keithley.requests.back(), QByteArray("INIT:CONT OFF;:ABORT\r"));
}

// With the scan off, only port 0 (COM1) is asked. The meter on COM3 never sees a request, and the
// memo turns red with both hints.
TEST_F(ApparatusChoiceTest, WithTheScanOffOnlyTheCurrentPortIsTried) {
    state.Config.PortScanOff = 1;
    Attach(3, keithley);
    ApparatusChoice choice(state, memo);
    Choose(choice, kKeithley);
    choice.Connect(ConnectTrigger::Ok);
    EXPECT_FALSE(choice.Connected());
    EXPECT_EQ(choice.Colour(), MemoColour::Red);
    EXPECT_TRUE(keithley.requests.empty());
    EXPECT_TRUE(memo.Lines().contains(QStringLiteral("prøv Tænd/Sluk for apparat")));
    EXPECT_TRUE(memo.Lines().contains(QStringLiteral("time out, Keithley 2000 slukket?")));
}

// Fresh state has no current port (-1); constructing the choice makes port 0 current, and
// cancelling must restore -1 as well as closing what it opened.
TEST_F(ApparatusChoiceTest, CancelClosesThePortsItOpenedAndKeepsNoPortCurrentWhenNoneWas) {
    ASSERT_EQ(state.Serial.CurrentPort, -1);
    ApparatusChoice choice(state, memo);
    EXPECT_EQ(state.Serial.CurrentPort, 0);
    choice.SelectPort(2);
    choice.Finish(false);
    EXPECT_EQ(state.Serial.CurrentPort, -1);
    EXPECT_FALSE(IsOpen(1));
    EXPECT_FALSE(IsOpen(3));
}

// Connecting clears the store and marks the task saved. Cancelling must undo all of that and
// reopen COM2 with its earlier line parameters.
TEST_F(ApparatusChoiceTest, CancelPutsBackTheDataTheInstrumentAndItsLine) {
    Attach(1, keithley);
    Open(2);
    // Index 1 is COM2, the port opened above: 1200 baud, even parity, 7 data bits, 1 stop bit.
    SerialPort(state).SetLineParameters(1, 1200, 'E', 7, 1);
    auto& store = state.Store;
    store.PointCount = 10;
    store.XName = QStringLiteral("t/s");
    store.YName = QStringLiteral("pH");
    state.Shell.TaskSaved = false;
    state.Shell.FileName = QStringLiteral("/tmp/titrering.DAT");
    state.Shell.ApparatusNumber = 7;
    state.Shell.InstrumentConnected = 1;
    state.Serial.Apparatus.queryCommand = "r2";
    state.Run.Interval = 5.0;
    // Snapshot taken before the choice exists, so the comparison below covers every apparatus
    // field.
    const core::ApparatusSettings before = state.Serial.Apparatus;
    {
        ApparatusChoice choice(state, memo);
        EXPECT_EQ(choice.SelectedPort(), 1);
        choice.SelectPort(0);
        Choose(choice, kKeithley);
        choice.Connect(ConnectTrigger::Button);
        ASSERT_TRUE(choice.Connected());
        EXPECT_EQ(store.PointCount, 0u);
        EXPECT_TRUE(state.Shell.TaskSaved);
        choice.Finish(false);
    }
    EXPECT_EQ(store.PointCount, 10u);
    EXPECT_EQ(store.XName, QStringLiteral("t/s"));
    EXPECT_EQ(store.YName, QStringLiteral("pH"));
    EXPECT_FALSE(state.Shell.TaskSaved);
    EXPECT_EQ(state.Shell.FileName, QStringLiteral("/tmp/titrering.DAT"));
    EXPECT_EQ(state.Shell.ApparatusNumber, 7);
    EXPECT_EQ(state.Shell.InstrumentConnected, 1);
    EXPECT_EQ(state.Serial.Apparatus, before);
    EXPECT_EQ(state.Run.Interval, 5.0);
    // The earlier current port, COM2, comes back; the last request applied on it repeats the
    // 1200-baud, 7-bit, even-parity line.
    EXPECT_EQ(state.Serial.CurrentPort, 1);
    EXPECT_FALSE(IsOpen(1));
    ASSERT_TRUE(IsOpen(2));
    const acquisition::LineRequest& line = lines[2]->applied.back();
    EXPECT_EQ(line.baudRate, 1200);
    EXPECT_EQ(line.dataBits, std::optional<std::uint8_t>(7));
    EXPECT_EQ(line.parity, std::optional<std::uint8_t>(2));
    EXPECT_EQ(state.Serial.Line.BaudRate, 1200);
}

// An empty scan range offers no ports, yet simulation still connects. The second choice shows the
// confirmation path that Finish(true) takes with unsaved points.
TEST_F(ApparatusChoiceTest, CancelInSimulationPutsBackTooAndOkConnectsWithoutAPort) {
    state.Shell.SimulationOn = 1;
    state.Config.ScanRange.Fill(0);
    state.Store.PointCount = 5;
    state.Shell.TaskSaved = false;
    {
        ApparatusChoice choice(state, memo);
        EXPECT_TRUE(choice.OfferedPorts().empty());
        Choose(choice, kKeithley);
        choice.Connect(ConnectTrigger::Button);
        EXPECT_TRUE(choice.Connected());
        choice.Finish(false);
    }
    EXPECT_EQ(state.Store.PointCount, 5u);
    EXPECT_FALSE(state.Shell.TaskSaved);
    ApparatusChoice choice(state, memo);
    Choose(choice, kKeithley);
    // As in the port case, the first Accept only connects; the memo then holds the simulated
    // connect and the meter's version reply.
    EXPECT_FALSE(choice.Accept());
    EXPECT_TRUE(memo.Lines().contains(QStringLiteral("Apparatet simuleres OK")));
    EXPECT_TRUE(memo.Lines().contains(QStringLiteral("1991.0")));
    EXPECT_TRUE(choice.Accept());
    // OK gives up the five unsaved points only after the question.
    dialog.Answer(core::ResultOK);
    choice.Finish(true);
    EXPECT_TRUE(choice.Confirmed());
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].Text, QStringLiteral("Ønskes alle data slettet?"));
    EXPECT_EQ(state.Store.PointCount, 0u);
    EXPECT_EQ(state.Serial.Probe.PlusReply, 1);
    EXPECT_EQ(state.Shell.ApparatusNumber, kKeithley);
}

// No ports at all: the memo says so at once, and a port instrument is refused with a single
// dialog.
TEST_F(ApparatusChoiceTest, APortInstrumentWithoutPortsIsRefusedAndTheMeterOnItsOwnFailsCleanly) {
    state.Config.ScanRange.Fill(0);
    ApparatusChoice choice(state, memo);
    EXPECT_TRUE(memo.Lines().contains(QStringLiteral("Ingen com-porte ledige")));
    Choose(choice, kKeithley);
    choice.Connect(ConnectTrigger::Button);
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].Text, QStringLiteral("Der er ingen ledige com-porte"));
    EXPECT_FALSE(choice.Connected());
    // Number 3 needs no port of its own but is asked on the current one.
    Choose(choice, 3);
    choice.Connect(ConnectTrigger::Ok);
    EXPECT_FALSE(choice.Connected());
    // The refusal for number 3 goes to the memo; no second dialog is shown.
    EXPECT_EQ(dialog.Shown().size(), 1u);
    EXPECT_TRUE(memo.Lines().contains(QStringLiteral("Der er ingen ledige com-porte")));
}

// Hiding the Keithley drops one of the 136 lines, and SetShowAll brings it back. Each filter
// argument is one more than the label number in its trailing comment.
TEST_F(ApparatusChoiceTest, FiltersHiddenNumbersAndTheEmptyList) {
    state.Config.ApparatusEnabled[kKeithley] = 0;
    ApparatusChoice choice(state, memo);
    const auto numbers = [&choice] {
        std::vector<int> n;
        for (const ChoiceLine& line : choice.List().Lines)
            n.push_back(line.Number);
        return n;
    };
    EXPECT_EQ(choice.List().Lines.size(), 135u);
    const std::vector<int> listed = numbers();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), kKeithley), 0);
    choice.SetShowAll(true);
    EXPECT_EQ(choice.List().Lines.size(), 136u);
    EXPECT_EQ(choice.List().Lines.front().Text, QStringLiteral(" 1: 2001 Scaler-Timer"));

    choice.SetFilter(6);  // " 5: Radiometer Danmark"
    std::vector<int> radiometer = numbers();
    std::sort(radiometer.begin(), radiometer.end());
    EXPECT_EQ(radiometer, (std::vector<int>{11, 41, 42, 45, 46, 47, 48}));

    choice.SetBySubject(true);
    choice.SetFilter(24);  // "23: Vægte"
    EXPECT_EQ(choice.List().Lines.size(), 14u);

    choice.SetBySubject(false);
    choice.SetFilter(2);  // " 1: Atimco": nothing of it is listed
    // An empty list still holds one line, "Intet apparat". Connecting from it only writes the memo
    // line.
    ASSERT_TRUE(choice.List().Empty());
    EXPECT_EQ(choice.List().Lines.front().Text, QStringLiteral("Intet apparat"));
    choice.Connect(ConnectTrigger::Button);
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("Intet apparat i denne menu!")});
}

// Filter 6 gives the same seven Radiometer numbers as in the test above.
TEST_F(ApparatusChoiceTest, TheSettingsListViewIsTheFirstSupplierFilter) {
    state.Config.ApparatusListView = 6;
    ApparatusChoice choice(state, memo);
    EXPECT_EQ(choice.Filter(), 6);
    EXPECT_EQ(choice.List().Lines.size(), 7u);
}

TEST(TypeAheadTest, MovesTowardsTheLetterAndStopsAtTheEnds) {
    ChoiceList list;
    for (const char* name : {" 1: Anemometer", " 2: Bosch", " 3: Brymen", " 4: Cecil", " 5: Kern"})
        list.Lines.push_back({QString::fromLatin1(name), 1});
    struct Case {
        int from;
        char key;
        int to;
    };
    // From 0, 'C' moves forward to Cecil (3). From 4, 'B' moves back to the nearest B, Brymen (2).
    // From Brymen, 'B' stays put. A key with no match ('Z', '0') leaves the position unchanged.
    const std::vector<Case> cases = {
        {0, 'C', 3}, {4, 'B', 2}, {1, 'B', 2}, {2, 'B', 2}, {4, 'Z', 4}, {0, '0', 0}, {3, 'K', 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key) + " from " + std::to_string(c.from));
        EXPECT_EQ(TypeAhead(list, c.from, QChar::fromLatin1(c.key)), c.to);
    }
}

}  // namespace
}  // namespace velora::acquisition
