// The simulator talks only at its line's speed and stop bits (all a pseudo-terminal keeps), and
// a switch request moves it to another line after its reply.

#include "acquisition/PtyFixture.h"
#include "sim/SimScriptReader.h"

namespace velora::acquisition {
namespace {

class SimulatorLinePtyTest : public test::PtyFixture {};

TEST_F(SimulatorLinePtyTest, AnswersAtItsLineOnlyAndFollowsASwitch) {
    QString error;
    const auto script = sim::ReadSimScript(
        "line 1200 E 7 2\n"
        "request-end \\r\n"
        "exact v => RM3 version 1.10\\r\n"
        "exact B9600 => OK\\r\n"
        "switch B9600 => line 9600 N 8 1\n",
        error);
    ASSERT_TRUE(script.has_value()) << error.toStdString();
    StartSimulator(*script);
    if (IsSkipped())
        return;
    port.OpenComPort(0);

    struct Step {
        const char* name;
        std::int32_t baud;
        int stopBits;
        QByteArray request;
        QByteArray reply;
    };
    const std::vector<Step> steps = {
        {"other stop bits", 1200, 1, "v", ""},
        {"other speed", 9600, 2, "v", ""},
        {"its line; parity and data bits do not show", 1200, 2, "v", "RM3 version 1.10"},
        {"a switch sent at a line it does not hear", 9600, 1, "B9600", ""},
        {"the switch, answered at the old line", 1200, 2, "B9600", "OK"},
        {"the old line is gone", 1200, 2, "v", ""},
        {"the new line", 9600, 1, "v", "RM3 version 1.10"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        port.SetLineParameters(0, s.baud, 'N', 8, s.stopBits);
        port.FlushInput(0, 0);
        port.SendCommand(0, s.request);
        EXPECT_EQ(port.ReceiveReply(0), s.reply);
    }
}

// Without a request ending, bytes the script does not know (a probe meant for another
// instrument) do not stop it from answering its own request; "then" sends a second line later.
TEST_F(SimulatorLinePtyTest, UnknownBytesBeforeARequestAndAReplyInTwoLines) {
    QString error;
    const auto script = sim::ReadSimScript(
        "request-end none\n"
        "exact D => DC  1.234   V\\r\n"
        "then 100 SNR 0123456\\r\n",
        error);
    ASSERT_TRUE(script.has_value()) << error.toStdString();
    StartSimulator(*script);
    if (IsSkipped())
        return;
    port.OpenComPort(0);
    port.SetLineParameters(0, 9600, 'N', 8, 1);
    state.Serial.Apparatus.sendSuffix.clear();
    port.FlushInput(0, 0);
    port.SendCommand(0, QByteArray("\x02\x05\x80v\x03") + "D");
    EXPECT_EQ(port.ReceiveReply(0), QByteArray("DC  1.234   V"));
    EXPECT_EQ(port.ReceiveReply(0), QByteArray("SNR 0123456"));
    EXPECT_EQ(state.Serial.TimedOut, 0);
}

}  // namespace
}  // namespace velora::acquisition
