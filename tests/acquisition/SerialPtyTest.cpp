#include <QFile>
#include <QTemporaryDir>

#include "acquisition/LoggerReads.h"
#include "acquisition/PtyFixture.h"
#include "acquisition/TerminalExchange.h"
#include "acquisition/TerminalSend.h"

namespace velora::acquisition {
namespace {

class SerialPtyTest : public test::PtyFixture {
  protected:
    void SetUp() override {
        StartSimulator(test::MultimeterScript());
        if (IsSkipped())
            return;
        port.OpenComPort(0);
        ASSERT_EQ(state.Serial.LastReply, QByteArray("OK"));
        port.SetLineParameters(0, 9600, 'N', 8, 1);
    }

    QByteArray Ask(const QByteArray& request) {
        port.FlushInput(0, 0);
        port.SendCommand(0, request);
        return port.ReceiveReply(0);
    }
};

TEST_F(SerialPtyTest, AnswersAtItsBaudRateOnly) {
    EXPECT_EQ(Ask("ID?"), QByteArray("VELORA-DMM 1.0"));
    EXPECT_EQ(state.Serial.TimedOut, 0);
    port.SetLineParameters(0, 4800, 'N', 8, 1);
    EXPECT_EQ(Ask("ID?"), QByteArray());
    EXPECT_EQ(state.Serial.TimedOut, 1);
}

TEST_F(SerialPtyTest, FaultsOfTheInstrument) {
    struct Case {
        const char* name;
        sim::FaultSetting fault;
        QByteArray reply;
        bool timedOut;
    };
    const std::vector<Case> cases = {
        {"reply split with gaps", {sim::Fault::Split, 4, 60}, "VELORA-DMM 1.0", false},
        {"no terminator", {sim::Fault::NoTerminator}, "VELORA-DMM 1.0", true},
        {"echo", {sim::Fault::Echo}, "ID?", false},
        {"wrong identification", {sim::Fault::WrongId}, "UNKNOWN", false},
        {"silence", {sim::Fault::Silence}, "", true},
        {"a burst of 400 bytes", {sim::Fault::Burst, 400}, QByteArray(399, '0'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulator->SetFault(c.fault);
        QByteArray reply = Ask("ID?");
        if (c.fault.fault == sim::Fault::Burst) {
            for (qsizetype i = 0; i < reply.size(); ++i) {
                if (reply[i] == static_cast<char>('0' + i % 10))
                    reply[i] = '0';
            }
        }
        EXPECT_EQ(reply, c.reply);
        EXPECT_EQ(state.Serial.TimedOut, c.timedOut ? 1 : 0);
    }
}

// Whatever an instrument still sends of a reply that went wrong must not start the next one.
TEST_F(SerialPtyTest, TheRequestAfterAFaultGetsItsOwnReply) {
    struct Case {
        const char* name;
        sim::FaultSetting fault;
    };
    const std::vector<Case> cases = {
        {"a burst of 200000 bytes", {sim::Fault::Burst, 200000}},
        {"bytes that mean nothing", {sim::Fault::Garbage}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulator->SetFault(c.fault);
        EXPECT_NE(Ask("ID?"), QByteArray("VELORA-DMM 1.0"));
        simulator->SetFault({});
        EXPECT_EQ(Ask("ID?"), QByteArray("VELORA-DMM 1.0"));
        EXPECT_EQ(state.Serial.TimedOut, 0);
    }
}

// One byte every 300 ms: the first request times out with the start of the reply, and no
// later request may return the rest of it; once the line is quiet the instrument answers.
TEST_F(SerialPtyTest, ATrickledReplyIsNeverTakenForTheNextOne) {
    const QByteArray id("VELORA-DMM 1.0");
    simulator->SetFault({sim::Fault::Split, 1, 300});
    EXPECT_EQ(Ask("ID?"), QByteArray("VELO"));
    EXPECT_EQ(state.Serial.TimedOut, 1);
    EXPECT_EQ(Ask("ID?"), QByteArray());
    EXPECT_EQ(state.Serial.TimedOut, 1);

    simulator->SetFault({});
    QByteArray reply;
    for (int i = 0; i < 5 && reply != id; ++i) {
        reply = Ask("ID?");
        EXPECT_TRUE(reply.isEmpty() || reply == id) << reply.constData();
    }
    EXPECT_EQ(reply, id);
}

TEST_F(SerialPtyTest, LoggerDumpArrivesWhole) {
    port.FlushInput(0, 0);
    state.Serial.StartTick = state.Clock().NowMs();
    port.SendCommand(0, "DUMP");
    EXPECT_EQ(ReadLogBlock(port, memo, 5), 20000);
    const QByteArray expected = test::MultimeterScript().rules[2].reply;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(state.Serial.ReceiveBuffer.data()),
                         state.Serial.ReceivedCount),
              expected);

    // The same dump by its byte count: the wait ends when the last byte is in.
    port.SendCommand(0, "DUMP");
    EXPECT_EQ(port.ReceiveCount(0, 20000), expected);
    EXPECT_EQ(state.Serial.TimedOut, 0);
}

TEST_F(SerialPtyTest, AnUnpluggedInstrumentEndsTheWaitInItsTimeOut) {
    simulator->SetFault({sim::Fault::HangUp});
    ASSERT_TRUE(Eventually([&] { return simulator->HungUp(); }));
    const auto start = state.Clock().NowMs();
    port.SendCommand(0, "ID?");
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_EQ(port.ReceiveReply(0), QByteArray());
    EXPECT_EQ(state.Serial.TimedOut, 1);
    EXPECT_LT(state.Clock().NowMs() - start, 1500);
}

TEST_F(SerialPtyTest, ASecondOpenOfTheSameDeviceIsRefused) {
    state.Config.ComPortPath[2] = simulator->SlavePath();
    port.OpenComPort(1);
    EXPECT_EQ(QString::fromLatin1(state.Serial.LastReply), QString::fromLatin1(OpenBusyText));
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_FALSE(port.IsOpen(1));
    EXPECT_EQ(state.Serial.CurrentPort, 0);

    // Once the first is closed, the device is free again.
    port.ClosePort(0);
    port.OpenComPort(1);
    EXPECT_EQ(state.Serial.LastReply, QByteArray("OK"));
    port.SetLineParameters(1, 9600, 'N', 8, 1);
    port.SendCommand(1, "ID?");
    EXPECT_EQ(port.ReceiveReply(1), QByteArray("VELORA-DMM 1.0"));
}

// A port that cannot be opened says why: a file is no port, a name that leads nowhere is no
// port, and a link whose instrument hung up (its device is gone) is a broken connection.
TEST_F(SerialPtyTest, AnUnusablePortSaysWhy) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("maaling.DAT"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString link = dir.filePath(QStringLiteral("velora-com3"));
    ASSERT_TRUE(QFile::link(simulator->SlavePath(), link));
    simulator->SetFault({sim::Fault::HangUp});
    ASSERT_TRUE(Eventually([&] { return simulator->HungUp(); }));
    port.ClosePort(0);  // the device's last holder lets go: its name goes away
    const struct {
        QString Path;
        const char* Text;
    } cases[] = {
        {file, OpenNotTerminalText},
        {dir.path(), OpenNotTerminalText},
        {dir.filePath(QStringLiteral("ingen")), OpenMissingText},
        {link, OpenHungUpText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        state.Config.ComPortPath[3] = c.Path;
        port.OpenComPort(2);
        EXPECT_EQ(QString::fromLatin1(state.Serial.LastReply), QString::fromLatin1(c.Text));
        EXPECT_EQ(state.Store.OperationFailed, 1);
        EXPECT_FALSE(port.IsOpen(2));
    }
}

// A meter that talks unasked at 1200 baud: its frames come at the line's pace, and a reply
// starts wherever the flush left the stream, so only the second is sure to be whole.
TEST_F(SerialPtyTest, UnaskedFramesAtTheLinesPace) {
    sim::SimScript script;
    script.requestEnd.clear();
    script.unsolicited.push_back({300, {"\x02 62.4dB\x03"}, {}});
    script.paced = true;
    simulator->Stop();
    port.ClosePort(0);
    StartSimulator(script);
    port.OpenComPort(0);
    port.SetLineParameters(0, 1200, 'N', 8, 1);
    state.Serial.Apparatus.terminator = '\x03';

    const QByteArray frame("\x02 62.4dB\x03");
    port.FlushInput(0, 0);
    const QByteArray first = port.ReceiveReply(0);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(frame.endsWith(first));
    const auto start = state.Clock().NowMs();
    EXPECT_EQ(port.ReceiveReply(0), frame);
    // 11 bytes of 10 bits at 1200 baud take 92 ms; the next frame starts 300 ms after the last.
    EXPECT_GE(state.Clock().NowMs() - start, 92);
    EXPECT_EQ(state.Serial.TimedOut, 0);
}

TEST_F(SerialPtyTest, TerminalSendReceiveAndDialogAgainstTheMultimeter) {
    if (IsSkipped())
        return;
    state.Shell.ApparatusNumber = 12;
    RunTerminalPlan(state, TerminalSendPlan(12, QStringLiteral("ID?"), {}), memo);
    EXPECT_TRUE(state.Run.TimerEnabled);
    ASSERT_TRUE(Eventually([this] { return TerminalTick(state, true) >= 15; }));
    TerminalSession session;
    TerminalReceive(state, memo, session, {});
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("VELORA-DMM 1.0")});

    memo.Clear();
    TerminalDialog(state, memo, session, QStringLiteral("MEAS?"));
    TerminalDialog(state, memo, session, QStringLiteral("MEAS?"));
    const QStringList lines = memo.Lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(u"    1;")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(u"; +1.2345E+00")) << lines[2].toStdString();
}

}  // namespace
}  // namespace velora::acquisition
