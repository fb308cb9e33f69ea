// The function lists of the measurement dialogs: which instruments show a list, the lists'
// invariants, and what choosing an entry sets and sends (with the pauses on the fake clock).

#include <set>
#include <vector>

#include "acquisition/FunctionChoice.h"
#include "acquisition/ReplyNormalising.h"
#include "acquisition/SerialFixture.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {
namespace {

using instruments::BuildFrame;
using instruments::FunctionEntryOf;
using instruments::FunctionLabelKindOf;
using instruments::FunctionListOf;

// Each number from 0 to 200 is checked against the two sets. Numbers in setOn expect
// SetOnInstrument, numbers in lists expect List, and every other number expects Hidden. The sets
// share no number, and a set-on number must have no function list. Because the range runs past the
// highest listed number, numbers with no table entry are also checked to be Hidden and listless.
TEST(FunctionListsTest, LabelKindsFollowTheInstruments) {
    const std::set<int> setOn = {2,  12, 17, 22, 25, 26, 31,  62,  64,  67,  68,
                                 74, 75, 89, 95, 96, 97, 124, 128, 129, 136, 138};
    const std::set<int> lists = {4,  5,  7,  9,  10, 16, 21, 30, 32, 33, 34, 35, 38,  43, 47,
                                 48, 49, 69, 72, 73, 77, 80, 83, 86, 91, 92, 99, 133, 134};
    for (int n = 0; n <= 200; ++n) {
        SCOPED_TRACE(n);
        const FunctionLabelKind expected = setOn.contains(n)   ? FunctionLabelKind::SetOnInstrument
                                           : lists.contains(n) ? FunctionLabelKind::List
                                                               : FunctionLabelKind::Hidden;
        EXPECT_EQ(FunctionLabelKindOf(n), expected);
        EXPECT_EQ(FunctionListOf(n) != nullptr, lists.contains(n));
    }
}

TEST(FunctionListsTest, EveryEntryIsComplete) {
    for (int n = 0; n <= 198; ++n) {
        const FunctionList* found = FunctionListOf(n);
        if (found == nullptr)
            continue;
        SCOPED_TRACE(n);
        const FunctionList& list = *found;
        EXPECT_FALSE(QString::fromUtf16(list.Label).isEmpty());
        ASSERT_FALSE(list.Entries.empty());
        for (const FunctionEntry& e : list.Entries) {
            EXPECT_FALSE(QString::fromUtf16(e.Caption).isEmpty());
            EXPECT_LE(e.Query.size(), 20u);  // the query field's room
            // A minimum interval is either negative or at least 0.05; a value such as 0.02 fails.
            EXPECT_TRUE(e.MinInterval < 0.0 || e.MinInterval >= 0.05);
            // Set-up steps come first; a gap would end the sequence early.
            bool ended = false;
            for (const SetupStep& step : e.Setup) {
                if (step.Kind == SetupKind::None)
                    ended = true;
                else
                    EXPECT_FALSE(ended);
            }
        }
    }
    // List 9 has exactly two entries: entry 1 is chosen further down, so index 2 is past the end.
    // A negative index also gives null, and number 1 has no list, so even its entry 0 is null.
    EXPECT_EQ(FunctionEntryOf(9, 2), nullptr);
    EXPECT_EQ(FunctionEntryOf(9, -1), nullptr);
    EXPECT_EQ(FunctionEntryOf(1, 0), nullptr);
}

// One write to the line, stamped in milliseconds from the moment of the choice.
struct Write {
    std::int64_t AtMs;
    QByteArray Bytes;
};

// The expected result of choosing Entry for instrument Number: the query, minimum interval and y
// name afterwards, and the writes sent.
struct ChoiceCase {
    int Number;
    int Entry;
    QByteArray Query;  // after the choice
    double MinInterval;
    QString YName;
    std::vector<Write> Sent;  // times from the choice
};

// With sendSuffix set to a carriage return, every expected write ends in one. The hook records
// each write relative to start, which every case sets just before its choice.
class FunctionChoiceTest : public test::SerialFixture {
  protected:
    FunctionChoiceTest() {
        state.Serial.Apparatus.sendSuffix = "\r";
        line->onWrite = [this](const QByteArray& bytes) {
            writes.push_back({clock.NowMs() - start, bytes});
        };
    }
    std::int64_t start = 0;
    std::vector<Write> writes;
};

TEST_F(FunctionChoiceTest, AChoiceSetsTheQueryMinimumAndNameAndSendsItsSetUp) {
    const ChoiceCase cases[] = {
        {9, 1, "s", 10.0, QStringLiteral("m/g"), {}},
        {10, 0, "SI", 1.0, QStringLiteral("m/g"), {}},
        {21, 1, "p", 5.0, QStringLiteral("m/g"), {}},
        {7, 0, "r1", 1.0, QStringLiteral("pH/mV"), {}},
        {32, 3, "I4", 1.0, QStringLiteral("y/"), {}},
        {33,
         1,
         ":READ?",
         0.2,
         QStringLiteral("I/A"),
         {{0, "INIT:CONT OFF;:ABORT\r"},
          {100, "SENS:FUNC 'CURR:DC'\r"},
          {200, "CURR:DC:RANG:AUTO ON\r"}}},
        {33,
         7,
         ":READ?",
         2.0,
         QStringLiteral("f/Hz"),
         {{0, "INIT:CONT OFF;:ABORT\r"}, {100, "SENS:FUNC 'FREQ'\r"}}},
        {80, 0, "?RPTA", 1.0, QStringLiteral("ABS"), {{0, "?RNGA   \r"}}},
        {83, 2, "?RPTA", 1.0, QStringLiteral("CONC"), {{0, "?RNGCONC\r"}}},
        {49, 1, "Q", 1.0, QStringLiteral("T/K"), {{0, BuildFrame(150) + "\r"}}},
        {49, 2, "Q", 1.0, QStringLiteral("t/°C"), {{0, BuildFrame(149) + "\r"}}},
        {133, 1, QByteArray("P\x00\xb0", 3), 1.0, QStringLiteral("y/"), {}},
    };
    // Before each case, the query, minimum interval and y name are reset to "Q", 1.0 and "y/". A
    // case that expects these values therefore shows the choice leaving them alone, as with 49's
    // query and 32's name.
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Number << " entry " << c.Entry);
        writes.clear();
        state.Serial.Apparatus.queryCommand = "Q";
        state.Serial.Apparatus.minInterval = 1.0;
        state.Store.YName = QStringLiteral("y/");
        StartStepSettings settings;
        InstrumentMenuValues menus;
        start = clock.NowMs();
        ApplyFunctionChoice(state, state.Serial.Apparatus, c.Number, c.Entry, settings, menus,
                            500.0);
        EXPECT_EQ(settings.FunctionChoice, c.Entry);
        EXPECT_EQ(state.Serial.Apparatus.queryCommand, c.Query);
        EXPECT_EQ(state.Serial.Apparatus.minInterval, c.MinInterval);
        // MinIntervalAfterChoice, given the same prior 1.0, must match what ApplyFunctionChoice
        // stored; for example, 33 entry 1 gives 0.2.
        EXPECT_EQ(MinIntervalAfterChoice(c.Number, c.Entry, 1.0), c.MinInterval);
        EXPECT_EQ(state.Store.YName, c.YName);
        // The count is asserted so that the indexed loop below never reads past c.Sent. Times are
        // compared exactly because the clock is fake: 33 entry 1 spaces its three set-up writes
        // 100 ms apart.
        ASSERT_EQ(writes.size(), c.Sent.size());
        for (std::size_t i = 0; i < writes.size(); ++i) {
            EXPECT_EQ(writes[i].Bytes, c.Sent[i].Bytes);
            EXPECT_EQ(writes[i].AtMs, c.Sent[i].AtMs);
        }
    }
}

// The same settings and menus are reused across the three choices. Each choice sets only its own
// field: 72 entry 7 sets Channel 12, 86 entry 2 sets Input 2, and 35 entry 3 sets Channel 4.
TEST_F(FunctionChoiceTest, ChannelsAndInputsGoToTheDecoder) {
    StartStepSettings settings;
    InstrumentMenuValues menus;
    ApplyFunctionChoice(state, state.Serial.Apparatus, 72, 7, settings, menus, 500.0);
    EXPECT_EQ(menus.Channel, 12);
    EXPECT_EQ(state.Store.YName, QStringLiteral("t/°C"));
    ApplyFunctionChoice(state, state.Serial.Apparatus, 86, 2, settings, menus, 500.0);
    EXPECT_EQ(menus.Input, 2);
    ApplyFunctionChoice(state, state.Serial.Apparatus, 35, 3, settings, menus, 500.0);
    EXPECT_EQ(menus.Channel, 4);
}

TEST_F(FunctionChoiceTest, ASensorKeepsItsYTextAndTheSimulationSendsNothing) {
    StartStepSettings settings;
    InstrumentMenuValues menus;
    // With a sensor chosen, the stored y name survives the choice. With simulation on, the set-up
    // write that 80 entry 0 produced above is not sent.
    state.Run.SensorChosen = true;
    state.Store.YName = QStringLiteral("F/N");
    state.Shell.SimulationOn = 1;
    ApplyFunctionChoice(state, state.Serial.Apparatus, 80, 1, settings, menus, 500.0);
    EXPECT_EQ(state.Store.YName, QStringLiteral("F/N"));
    EXPECT_TRUE(writes.empty());
}

TEST_F(FunctionChoiceTest, PreparationsSetTheSmallestIntervalOrAskTheInstrument) {
    StartStepSettings settings;
    InstrumentMenuValues menus;
    auto& apparatus = state.Serial.Apparatus;
    // Instrument 29 with an integration time of 4.0 ends with a minimum interval of 5.0.
    state.Shell.ApparatusNumber = 29;
    settings.IntegrationTime = 4.0;
    PrepareInstrument(state, settings, menus);
    EXPECT_EQ(apparatus.minInterval, 5.0);

    state.Shell.ApparatusNumber = 85;
    apparatus.minInterval = 1.0;
    PrepareInstrument(state, settings, menus);
    EXPECT_EQ(apparatus.minInterval, 1.0);  // not dosing
    // Instrument 85 changes its interval only when dosing is passed in: {2.0, true} gives 3.0.
    PrepareInstrument(state, settings, menus, {2.0, true});
    EXPECT_EQ(apparatus.minInterval, 3.0);

    // The DMI4 tells its active function, which names the y axis.
    state.Shell.ApparatusNumber = 136;
    // This hook replaces the write recorder: it answers "F\r" with "3\r" 20 ms later, and that
    // reply becomes the y name pH.
    line->onWrite = [this](const QByteArray& bytes) {
        if (bytes == "F\r")
            line->Arrive(clock.NowMs() + 20, "3\r");
    };
    PrepareInstrument(state, settings, menus);
    EXPECT_EQ(state.Store.YName, QStringLiteral("pH"));
}

TEST(Dmi4FunctionTest, TheActiveFunctionNamesTheYAxis) {
    // A trailing carriage return is tolerated. Replies of 13, non-digits or a fraction give an
    // empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"3\r", "pH"}, {"0", "no dose"}, {"12", "I/A"}, {"13", ""}, {"x", ""}, {"1.5", ""}};
    for (const auto& [reply, name] : cases)
        EXPECT_EQ(Dmi4FunctionYName(QByteArray(reply)), QString::fromUtf8(name)) << reply;
}

}  // namespace
}  // namespace velora::acquisition
