/*
 * Tests the send paths of SerialPort against the fixture's scripted line on COM1, index 0. Each
 * test checks three things: what the line recorded as written, the OperationFailed flag in the
 * shared state, and the texts the dialog collected. The line's writeOutcome and hungUp fields
 * script failures. The clock is virtual, so pauses are checked exactly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "acquisition/SerialFixture.h"

namespace velora::acquisition {
namespace {

class SendTest : public test::SerialFixture {};

TEST_F(SendTest, WritesTextWithSuffixOrRefusesAndReports) {
    struct Case {
        const char* name;
        QByteArray text;
        std::optional<WriteOutcome> outcome;  // the line's answer to the write
        bool simulation;
        QByteArray written;
        int failed;  // OperationFailed afterwards (it starts at 1)
        QStringList messages;
    };
    const QByteArray longest(997, 'a');  // + CR LF + the terminating zero = 1000
    const std::vector<Case> cases = {
        {"plain command", "MEAS?", std::nullopt, false, "MEAS?\r\n", 0, {}},
        {"997 characters fit", longest, std::nullopt, false, longest + "\r\n", 0, {}},
        {"998 characters overflow",
         longest + "a",
         std::nullopt,
         false,
         "",
         1,
         {QStringLiteral("Advarsel, sendbuffer overfyldt")}},
        {"simulation writes nothing and keeps the flag", "MEAS?", std::nullopt, true, "", 1, {}},
        {"failed write",
         "MEAS?",
         WriteOutcome{false, 0, 5},
         false,
         "",
         1,
         {QStringLiteral("Fejl nr:  5 i send")}},
        {"short write", "MEAS?", WriteOutcome{true, 3, 0}, false, "MEA", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same line and flag, so a case that never touches
        // OperationFailed, like simulation, still reads 1, and only a whole good write clears it
        // to 0.
        line->written.clear();
        line->writeOutcome = c.outcome;
        state.Shell.SimulationOn = c.simulation;
        state.Store.OperationFailed = 1;
        // Only the messages this case adds are compared, since the dialog keeps every earlier
        // case's texts.
        const auto shownBefore = dialog.Texts().size();

        port.SendCommand(0, c.text);
        EXPECT_EQ(line->written, c.written);
        EXPECT_EQ(state.Store.OperationFailed, c.failed);
        EXPECT_EQ(dialog.Texts().mid(shownBefore), c.messages);
    }
    // The overflow warning is the first message shown across all cases, so this checks its kind.
    EXPECT_EQ(dialog.Shown().at(0).Kind, core::KindWarning);
}

TEST_F(SendTest, SendSlowlyPausesAfterEveryCharacter) {
    std::vector<std::int64_t> times;
    // onWrite runs only on good writes, so each entry is the virtual time of one write.
    line->onWrite = [&](const QByteArray&) { times.push_back(clock.NowMs()); };
    port.SendSlowly(0, 30, "AB");
    EXPECT_EQ(line->written, QByteArray("A\r\nB\r\n"));
    // Two writes, at 0 and 30 ms, and a final clock of 60 mean a 30 ms pause follows every write,
    // the last one included.
    EXPECT_EQ(times, (std::vector<std::int64_t>{0, 30}));
    EXPECT_EQ(clock.NowMs(), 60);
}

TEST_F(SendTest, AFailedWriteIsShownOnceUntilAWriteSucceeds) {
    line->writeOutcome = WriteOutcome{false, 0, 5};
    for (int i = 0; i < 5; ++i)
        port.SendCommand(0, "MEAS?");
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Fejl nr:  5 i send")});
    EXPECT_EQ(state.Store.OperationFailed, 1);

    line->writeOutcome.reset();
    // A good write clears the flag, which also re-arms the message, so the next failure shows a
    // second text.
    port.SendCommand(0, "MEAS?");
    EXPECT_EQ(state.Store.OperationFailed, 0);
    line->writeOutcome = WriteOutcome{false, 0, 5};
    port.SendCommand(0, "MEAS?");
    EXPECT_EQ(dialog.Texts().size(), 2);
}

// An instrument unplugged: its port is closed and marked lost without a message box, whatever
// is asked of it next, and "Tilslut" opens it again once the instrument is back.
TEST_F(SendTest, AHungUpLineIsClosedSilentlyAndReconnectOpensItAgain) {
    struct Step {
        const char* name;
        std::function<void()> call;
    };
    const Step steps[] = {
        {"send", [&] { port.SendCommand(0, "MEAS?"); }},
        {"line parameters", [&] { port.SetLineParameters(0, 9600, 'N', 8, 1); }},
        {"bytes waiting", [&] { port.BytesWaiting(0); }},
        {"reply", [&] { port.ReceiveReply(0); }},
    };
    line->writeOutcome = WriteOutcome{false, 0, 5};
    // Writes and line settings are made to fail as well, so the empty dialog proves a hung-up line
    // is closed silently even when the call itself fails.
    line->lineOutcome = {false, false};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(port.IsOpen(0));
        line->hungUp = true;
        state.Store.OperationFailed = 0;
        step.call();
        EXPECT_FALSE(port.IsOpen(0));
        EXPECT_FALSE(line->open);
        EXPECT_EQ(state.Serial.PortTable[0].Lost, 1);
        EXPECT_EQ(state.Store.OperationFailed, 1);
        step.call();  // a closed port: nothing more happens
        EXPECT_TRUE(dialog.Texts().isEmpty()) << dialog.Texts().join(u'|').toStdString();

        // Still unplugged: "Tilslut" cannot open it.
        devices.setupFails = {QStringLiteral("/dev/ttyUSB0")};
        // setupFails makes Open return SetupFailed for this path, so the reconnect fails and the
        // port stays marked lost.
        EXPECT_FALSE(port.Reconnect(0));
        EXPECT_EQ(state.Serial.PortTable[0].Lost, 1);
        devices.setupFails.clear();
        line->hungUp = false;
        // The closed transport set line->open back to false, so Open accepts the line again.
        EXPECT_TRUE(port.Reconnect(0));
        EXPECT_TRUE(port.IsOpen(0));
        EXPECT_EQ(state.Serial.PortTable[0].Lost, 0);
    }
    // A port that is open and well is left alone, and one closed on purpose is not reopened.
    const auto pumps = line->pumps;
    EXPECT_TRUE(port.Reconnect(0));
    // pumps counts BytesWaiting calls, so an unchanged count shows Reconnect did not poll an open
    // port.
    EXPECT_EQ(line->pumps, pumps);
    port.ClosePort(0);
    EXPECT_FALSE(port.Reconnect(0));
    EXPECT_FALSE(port.IsOpen(0));
}

}  // namespace
}  // namespace velora::acquisition
