// The link exchanges over a scripted line with virtual time, answered by the simulator's
// interface or by bytes given case by case.

#include <gtest/gtest.h>

#include <vector>

#include "acquisition/SerialFixture.h"
#include "instruments/LabLink.h"
#include "instruments/LinkBytes.h"
#include "instruments/LinkCodec.h"
#include "sim/LinkResponder.h"

namespace velora::instruments {
namespace {

using test::Bytes;

// Four-byte replies used as building blocks; an accepted exchange opens with kAck followed by
// kContinue.
const QByteArray kAck = Bytes({0x12, 0x56, 0, 0});
const QByteArray kContinue = Bytes({0x12, 0x09, 0, 0});

// Replies are scheduled on the fixture clock with Arrive, 5 ms after the write that caused them,
// so no test waits in real time.
class LabLinkTest : public test::SerialFixture {
  protected:
    // Apparatus 93 and port 0 hold for every test; the send suffix is cleared so the binary
    // packets go out with nothing after them, and the byte comparisons hold.
    LabLinkTest() {
        state.Shell.ApparatusNumber = 93;
        state.Serial.CurrentPort = 0;
        state.Serial.Apparatus.sendSuffix.clear();
    }

    // The simulator's interface answers every packet 5 ms after it was written.
    void UseInterface(sim::LinkScript script) {
        // emplace replaces any responder left from an earlier case in the same test.
        responder.emplace(std::move(script));
        line->onWrite = [this](const QByteArray& written) {
            // Writes pile up in pending, so the responder is handed every byte written since the
            // last clear, not only this write; a test that switches scripts must clear it.
            pending += written;
            for (const QByteArray& reply : responder->Take(pending))
                line->Arrive(clock.NowMs() + 5, reply);
        };
    }

    // Each packet that wants an answer gets the next of these bytes (an empty one: silence).
    void AnswerWith(std::vector<QByteArray> replies) {
        line->onWrite = [this, replies, next = std::size_t{0}](const QByteArray& w) mutable {
            // The command is the packet's second byte; a write of one byte counts as command 0.
            const auto command = w.size() > 1 ? static_cast<std::uint8_t>(w[1]) : 0;
            // The link's own acknowledges get no answer and use up no reply; once the replies run
            // out, every packet meets silence.
            if (command == LinkAcknowledge || next >= replies.size())
                return;
            line->Arrive(clock.NowMs() + 5, replies[next++]);
        };
    }

    // Wraps a data list and a fault into a responder script; the fault defaults to none.
    static sim::LinkScript Data(std::vector<QByteArray> data,
                                sim::LinkFault fault = sim::LinkFault::None) {
        return {std::move(data), fault};
    }

    // Optional, so the fixture exists without an interface until UseInterface fills it.
    std::optional<sim::LinkResponder> responder;
    QByteArray pending;
};

// One send scenario: the replies in order, whether SendLabList reports success, and the one dialog
// text expected, or empty for none.
struct SendCase {
    const char* Name;
    std::vector<QByteArray> Replies;  // to the header, the data and the end of transmission
    bool Sent;
    QString Message;
};

TEST_F(LabLinkTest, EveryStepOfTheListExchangeSaysWhatWentWrong) {
    // An acknowledge and a continue arrive together as the answer to the header.
    const QByteArray ackContinue = kAck + kContinue;
    // The cases walk the exchange in order: no answer or one byte, a wrong first packet, a short
    // or wrong second packet, then no answer or a wrong one to the data and to the end of
    // transmission; each message carries the received bytes in hex.
    const SendCase cases[] = {
        {"accepted", {ackContinue, kAck, kAck}, true, {}},
        {"silent", {}, false, QStringLiteral("For få data/ ingen forbindelse: 0,")},
        {"one byte",
         {Bytes({0x12})},
         false,
         QStringLiteral("For få data/ ingen forbindelse: 1,12")},
        {"no acknowledge",
         {Bytes({0x12, 0x15, 0, 0}) + kContinue},
         false,
         QStringLiteral("OK ej modtaget. 12 15 00 00 12 09 00 00")},
        {"acknowledge only", {kAck}, false, QStringLiteral("For få data: 4,12 56 00 00")},
        {"no sixth byte",
         {kAck + Bytes({0x12})},
         false,
         QStringLiteral("For få data: 5,12 56 00 00 12")},
        {"no clear to send",
         {kAck + kAck},
         false,
         QStringLiteral("FORTSÆT ej modtaget. 12 56 00 00 12 56 00 00")},
        {"data not answered", {ackContinue}, false, QStringLiteral("Timeout?")},
        {"data refused",
         {ackContinue, Bytes({0x12, 0x5A, 0, 0})},
         false,
         QStringLiteral("OK nr. 2 ej modtaget. 12 5A 00 00")},
        {"end not answered", {ackContinue, kAck}, false, QStringLiteral("For få DATA: 0")},
        {"end refused",
         {ackContinue, kAck, Bytes({0x12, 0x5A, 0, 0})},
         false,
         QStringLiteral("OK nr. 3 ej modtaget. 12 5A 00 00")},
    };
    // Each case starts from a fresh dialog and no written bytes; afterwards one virtual second
    // passes and the input is flushed, so late replies cannot reach the next case.
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.Name);
        dialog = test::ScriptedMessageDialog();
        line->written.clear();
        AnswerWith(c.Replies);
        const std::vector<double> values = {3, 0.25, 1};
        EXPECT_EQ(SendLabList(state, 0, "L", true, values), c.Sent);
        const QStringList shown = dialog.Texts();
        EXPECT_EQ(shown, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        clock.AdvanceMs(1000);
        port.FlushInput(0, 0);
    }
}

TEST_F(LabLinkTest, ASentListArrivesWholeAndQuietlyWhenNotAsked) {
    UseInterface(Data({}));
    const std::vector<double> values = {3, 0.25, 1};
    // With false as the fourth argument, success still needs the whole exchange, but a failure
    // shows no dialog.
    EXPECT_TRUE(SendLabList(state, 0, "L", false, values));
    ASSERT_EQ(responder->Received().size(), 1u);
    EXPECT_EQ(responder->Received()[0], values);
    // The header names the list and its size: 2 + 3 * 10 bytes.
    EXPECT_TRUE(line->written.startsWith(Bytes({0x85, 0x06, 5, 0, 32, 0, 4, 1, 'L'})));

    // With no answers the send fails, and the dialog still stays empty.
    AnswerWith({});
    EXPECT_FALSE(SendLabList(state, 0, "L", false, values));
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

TEST_F(LabLinkTest, ListsThatCannotGoAreRefusedBeforeAnythingIsSent) {
    UseInterface(Data({}));
    // Eleven values, no values, a value too large to encode, and any send while the simulation is
    // on are all refused; written staying empty shows each check comes before the first write.
    const std::vector<double> eleven(11, 1.0);
    EXPECT_FALSE(SendLabList(state, 0, "L", true, eleven));
    EXPECT_FALSE(SendLabList(state, 0, "L", true, std::vector<double>{}));
    EXPECT_FALSE(SendLabList(state, 0, "L", true, std::vector<double>{1e300}));
    state.Shell.SimulationOn = 1;
    EXPECT_FALSE(SendLabList(state, 0, "L", true, std::vector<double>{1.0}));
    EXPECT_TRUE(line->written.isEmpty());
}

TEST_F(LabLinkTest, CommandTextsBecomeListsOrBraces) {
    UseInterface(Data({}));
    // The text becomes a list of four: the empty field and "x" each give 0.
    EXPECT_TRUE(SendLabCommand(state, 0, 4, "3,0.25,,x", true));
    ASSERT_EQ(responder->Received().size(), 1u);
    EXPECT_EQ(responder->Received()[0], (std::vector<double>{3, 0.25, 0, 0}));

    // Apparatus 102 gets the text itself, in braces after "s" and followed by the send suffix,
    // with the digits kept as typed.
    state.Shell.ApparatusNumber = 102;
    state.Serial.Apparatus.sendSuffix = "\r\n";
    line->written.clear();
    EXPECT_TRUE(SendLabCommand(state, 0, 4, "3,0.50,-1,0", true));
    EXPECT_EQ(line->written, QByteArray("s{3,0.50,-1,0}\r\n"));
}

TEST_F(LabLinkTest, CommandNumbersIgnoreTheLocaleDecimal) {
    // Even with a comma as the locale separator, command numbers use a point; the second argument
    // fixes the number of decimals.
    state.Config.DecimalSeparator = u',';
    EXPECT_EQ(LabNumberText(0.5, 2), QStringLiteral("0.50"));
    EXPECT_EQ(LabNumberText(0.25), QStringLiteral("0.25"));
}

// One fetch scenario: the interface's script, whether ReceiveLabData succeeds, the values it then
// leaves, and the start of the one dialog text.
struct ReceiveCase {
    const char* Name;
    sim::LinkScript Script;
    bool Received;
    std::vector<double> Values;
    QString MessageStart;  // empty: none
};

TEST_F(LabLinkTest, EveryRefusalOfTheDataFetch) {
    const std::vector<QByteArray> three = {"3", "0.25", "1"};
    // The faults give silence, a packet with another command, a reply cut at three bytes, a list
    // with fewer elements than its count, and a list in two packets, which is still read whole.
    const ReceiveCase cases[] = {
        {"list", Data(three), true, {3, 0.25, 1}, {}},
        {"empty list", Data({}), true, {}, {}},
        {"silent",
         Data(three, sim::LinkFault::NoAcknowledge),
         false,
         {},
         QStringLiteral("For få data/ingen forbindelse: 0,")},
        {"wrong command",
         Data(three, sim::LinkFault::WrongCommand),
         false,
         {},
         QStringLiteral("OK ej modtaget. 12 5A 00 00")},
        {"short reply",
         Data(three, sim::LinkFault::ShortReply),
         false,
         {},
         QStringLiteral("For få data: 3,12 56 00")},
        {"list shorter than its count",
         Data(three, sim::LinkFault::ShortList),
         false,
         {},
         QStringLiteral("For få data: ")},
        {"two packets", Data(three, sim::LinkFault::MoreData), true, {3, 0.25, 1}, {}},
    };
    for (const ReceiveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        dialog = test::ScriptedMessageDialog();
        memo.Clear();
        UseInterface(c.Script);
        RequestLabData(state, 0);
        // Starting from 99 shows that a successful fetch replaces the vector's contents rather
        // than appending; the empty-list case ends with the vector empty.
        std::vector<double> values = {99};
        EXPECT_EQ(ReceiveLabData(state, 0, values, {}), c.Received);
        if (c.Received) {
            EXPECT_EQ(values, c.Values);
        }
        const QStringList shown = dialog.Texts();
        if (c.MessageStart.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].startsWith(c.MessageStart)) << shown[0].toStdString();
        }
        // The "Flere data venter" memo line appears in the MoreData case and in no other.
        EXPECT_EQ(memo.Lines().contains(QStringLiteral("Flere data venter")),
                  c.Script.fault == sim::LinkFault::MoreData);
        clock.AdvanceMs(1000);
        port.FlushInput(0, 0);
        // UseInterface never clears pending, so it is cleared here before the next case.
        pending.clear();
    }
}

TEST_F(LabLinkTest, ProgressIsOneMemoLineOverwrittenInPlace) {
    // The earlier line must survive; the progress takes a second line, which later updates
    // overwrite.
    memo.Append(QStringLiteral("regression: a = 2"));
    UseInterface(Data({"1", "2"}));
    RequestLabData(state, 0);
    std::vector<double> values;
    ASSERT_TRUE(ReceiveLabData(state, 0, values, {.ShowProgress = true}));
    const QStringList lines = memo.Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("regression: a = 2"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Læser byte ."))) << lines[1].toStdString();
}

TEST_F(LabLinkTest, AFunctionChoiceOfOneTakesTheFirstValue) {
    UseInterface(Data({"7", "8", "9"}));
    RequestLabData(state, 0);
    std::vector<double> values;
    // A FunctionChoice of 1 keeps only the first of the three values.
    ASSERT_TRUE(ReceiveLabData(state, 0, values, {.FunctionChoice = 1}));
    EXPECT_EQ(values, std::vector<double>{7});
}

TEST_F(LabLinkTest, AListAboveTheStoresCapacityIsAMemoLineAndFails) {
    // 4397 values are one more than the 4396 shown in the memo line; the fetch fails and leaves
    // the values empty.
    UseInterface(Data(std::vector<QByteArray>(4397, "1")));
    RequestLabData(state, 0);
    std::vector<double> values;
    EXPECT_FALSE(ReceiveLabData(state, 0, values, {}));
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("4397>4396")});
}

TEST_F(LabLinkTest, TheProbeWantsAnAcknowledge) {
    UseInterface(Data({"1"}));
    // LabInterfaceReply sends the probe and returns the raw reply, which is an acknowledge while
    // the interface answers.
    EXPECT_TRUE(IsLabAcknowledge(LabInterfaceReply(state, 0)));
    // With no onWrite handler and the input flushed, the probe meets silence and gets back empty
    // bytes.
    line->onWrite = nullptr;
    port.FlushInput(0, 0);
    EXPECT_TRUE(LabInterfaceReply(state, 0).isEmpty());
    // A packet with command 0x5A is not an acknowledge.
    EXPECT_FALSE(IsLabAcknowledge(Bytes({0x12, 0x5A, 0, 0})));
}

}  // namespace
}  // namespace velora::instruments
