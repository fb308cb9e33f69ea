/*
 * Tests how the terminal sends typed text for each instrument number. TerminalSendPlan builds a
 * plan from the number, the text, the query command and the burette settings, and RunTerminalPlan
 * writes that plan to the scripted line and fills the memo. Write handlers in each test play the
 * instrument and answer on the virtual clock. Further cases cover receive, status and repeated
 * dialogs, which all print into the memo.
 */
#include <gtest/gtest.h>

#include "acquisition/ReplyNormalising.h"
#include "acquisition/SerialFixture.h"
#include "acquisition/TerminalExchange.h"
#include "acquisition/TerminalSend.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {
namespace {

using instruments::BuildFrame;

class TerminalSendTest : public test::SerialFixture {
  protected:
    TerminalSendTest() {
        state.Serial.Apparatus.sendSuffix = "\r";
        state.Serial.Apparatus.queryCommand = "Q";
    }

    // Sends text as the terminal does for number; returns what went out on the line.
    QByteArray SendAs(int number, const QString& text, BuretteSettings burette = {}) {
        line->written.clear();
        state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
        state.Serial.Apparatus.apparatus = static_cast<std::uint16_t>(number);
        const TerminalPlan plan =
            TerminalSendPlan(number, text, {state.Serial.Apparatus.queryCommand, 0, burette});
        RunTerminalPlan(state, plan, memo);
        return line->written;
    }
};

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

TEST_F(TerminalSendTest, EachNumberSendsItsOwnBytes) {
    // The ENQ greeting of 34 is answered at once.
    line->onWrite = [this](const QByteArray& data) {
        // Only number 34 gets the ACK; every other row sees no reply to its writes.
        if (data.startsWith('\x05') && state.Shell.ApparatusNumber == 34)
            line->Arrive(clock.NowMs() + 5, "\x06\r");
    };
    struct Case {
        int number;
        const char* text;
        QByteArray written;
        bool timer;
    };
    // Each frame in the expected bytes is followed by the CR suffix. For 131, G+012 goes out as
    // G12, while non-integer or unknown text sends nothing. timer is true in every row, even for
    // 133 with 5, where nothing is sent.
    const Case cases[] = {
        {12, "MEAS?", "MEAS?\r", true},
        {34, "D",
         "\x05\r"
         "D\r",
         true},
        {49, "x", BuildFrame(128) + "\r", true},
        {72, "", BuildFrame(149) + "\r", true},
        {84, "", Hex("EB925F01") + "\r", true},
        {86, "", Hex("EB92AA") + "\r", true},
        {122, "",
         Hex("23680000") + "\r" + Hex("73A20B0000000042000000000000004200") + "\r" +
             Hex("23560000") + "\r" + Hex("23090000") + "\r",
         true},
        {125, "AB",
         "\x02"
         "AB" +
             QByteArray(5, '\0') + "\x03\r",
         true},
        {131, "P", "P\r", true},
        {131, "G+012", "G12\r", true},
        {131, "S-3", "S-3\r", true},
        {131, "Q", "Q\r", true},
        {131, "G1.5", "", true},  // not an integer: nothing
        {131, "X", "", true},
        {133, "2", Hex("5000B0") + "\r", true},
        {133, "4", Hex("5003AD5000B05001AF") + "\r", true},
        {133, "5", "", true},  // nothing is sent, but the timer runs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.text);
        state.Run.TimerEnabled = false;
        EXPECT_EQ(SendAs(c.number, QString::fromLatin1(c.text)), c.written);
        EXPECT_EQ(state.Run.TimerEnabled, c.timer);
        EXPECT_EQ(state.Run.AcquisitionKind, core::AcquireTerminal);
        // The timer is stopped after each row so the next row starts with it off.
        StopTerminalTimer(state);
    }
}

// For 91 the typed text is not sent. Q goes out, then ENQ, then the block request, and the
// NUL-ended answer to d is acknowledged and lands in the memo.
TEST_F(TerminalSendTest, UvMiniAsksThenRunsItsBlockExchange) {
    line->onWrite = [this](const QByteArray& data) {
        if (data.startsWith('d'))
            line->Arrive(clock.NowMs() + 20, QByteArray("0.512\0", 6));
    };
    // NUL is the terminator, so the reply 0.512 followed by NUL is read as one line.
    state.Serial.Apparatus.terminator = '\0';
    const QByteArray written = SendAs(91, QStringLiteral("ignored"));
    EXPECT_TRUE(written.startsWith("Q\r\x05\r"));
    EXPECT_TRUE(written.contains(QByteArray("d\0\r", 3)));
    EXPECT_TRUE(written.endsWith("\x06\r"));  // the block is acknowledged
    ASSERT_FALSE(memo.Lines().isEmpty());
    EXPECT_TRUE(memo.Lines().back().startsWith(u"0.512"));
}

TEST_F(TerminalSendTest, BuretteDosesWithItsSettingsAndNeverDividesByZero) {
    line->onWrite = [this](const QByteArray& data) {
        if (data.startsWith("Ba0"))
            line->Arrive(clock.NowMs() + 10, "OK\r");
    };
    // A zero first setting, the divisor in the dose worked out below, sends nothing and writes no
    // memo line.
    EXPECT_EQ(SendAs(85, QString(), {0, 100, 200}), "");
    EXPECT_TRUE(memo.Lines().isEmpty());
    // 100 * 250 * 0.001 / 4 = 6.25 -> 6
    const std::int64_t before = clock.NowMs();
    EXPECT_EQ(SendAs(85, QString(), {4, 100, 250}), "Ba06\r");
    EXPECT_EQ(memo.Lines().value(0), QStringLiteral("OK"));
    // The dose waits at least two seconds of virtual time before its reply is read.
    EXPECT_GE(clock.NowMs() - before, 2000);
    EXPECT_FALSE(state.Run.TimerEnabled);  // the burette's send starts no timer
}

TEST_F(TerminalSendTest, ReceiveDialogAndStatusWriteTheMemo) {
    state.Shell.ApparatusNumber = 12;
    TerminalSession session;
    // With no bytes waiting, receive writes only the empty-buffer line.
    TerminalReceive(state, memo, session, {});
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("buffer tom")});

    memo.Clear();
    // Two numbers of four characters, each followed by CR LF, make 12 bytes, which status reports.
    line->Arrive(clock.NowMs(), "12.5\r\n13.0\r\n");
    TerminalStatus(state, memo);
    EXPECT_EQ(memo.Lines().back(), QStringLiteral("bytes ind: 12"));
    state.Run.AcquisitionKind = core::AcquireTerminal;
    state.Run.TimerEnabled = true;
    TerminalReceive(state, memo, session, {});
    EXPECT_FALSE(state.Run.TimerEnabled);  // the button stops kind 19
    EXPECT_EQ(memo.Lines(), (QStringList{QStringLiteral("bytes ind: 12"), QStringLiteral("12.5"),
                                         QStringLiteral("13.0")}));

    // Three dialogs against a meter that answers the same each time.
    memo.Clear();
    line->onWrite = [this](const QByteArray&) { line->Arrive(clock.NowMs() + 100, "7.00\r"); };
    // Each dialog sends MEAS? and reads 7.00 arriving 100 ms later. The heading is written once,
    // so three dialogs give four lines.
    for (int i = 0; i < 3; ++i)
        TerminalDialog(state, memo, session, QStringLiteral("MEAS?"));
    const QStringList lines = memo.Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("  nr;    t/s;   måling"));
    EXPECT_TRUE(lines[1].startsWith(u"    1;    0,00; 7.00"));
    EXPECT_TRUE(lines[2].startsWith(u"    2;"));
    EXPECT_TRUE(lines[3].startsWith(u"    3;"));
    // Characters 6 to 13 hold the time column, and the later dialog's time text must compare
    // greater.
    EXPECT_LT(lines[2].mid(6, 8).trimmed(), lines[3].mid(6, 8).trimmed());
}

}  // namespace
}  // namespace velora::acquisition
