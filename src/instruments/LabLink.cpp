/*
 * Talks to calculator-based lab interfaces over one serial port in fixed packet exchanges.
 * SendLabList sends a list variable, RequestLabData asks for the data list, and Receiver takes the
 * reply packets apart into numbers. Exchange wraps a SerialPort for one port and gives each step
 * its flush, send, poll and read, copying replies out of the shared receive buffer. Each reply is
 * checked by its command byte at offset 1. A bare acknowledge is a head alone, so the next
 * packet's command byte sits at offset 5. Failures show a message dialog, and Receiver also writes
 * progress and notes to the memo.
 */
#include "instruments/LabLink.h"

#include <QList>
#include <algorithm>

#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/Codes.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/NumberText.h"
#include "core/Sinks.h"
#include "core/StoreLimits.h"
#include "expr/ModelText.h"
#include "instruments/LinkCodec.h"
#include "instruments/StartStepRows.h"
#include "instruments/TerminalPlans.h"

namespace velora::instruments {

namespace {

constexpr int kCbl2 = 103;
constexpr int kTwoInstruments = 199;
constexpr int kSeveralInstruments = 198;
constexpr std::uint16_t kScanKind = 48;  // the calculator lab's own fast series
// SendLabCommand gives the LabPro this pause before each text command.
constexpr int kLabProPauseMs = 50;
// This is the poll period of WaitAbove, so its poll counts read as tens of milliseconds: 250 polls
// is about 2.5 s of pauses.
constexpr int kReplyPollMs = 10;
constexpr int kHexShown = 48;  // a message shows at most this many of the bytes
constexpr int kQuietMs = 5;    // five byte times at 9600 baud without a byte: nothing comes
// This bounds Flush and ReadWhenQuiet, so a line that never falls quiet holds either of them for
// at most one second.
constexpr std::int64_t kFlushLimitMs = 1000;

// These bare packets are a head with length 0, so no data or checksum follows, matching what
// LinkPacket builds for empty data.
constexpr std::uint8_t kAckPacket[] = {LinkMachineId, LinkAcknowledge, 0, 0};
constexpr std::uint8_t kContinuePacket[] = {LinkMachineId, LinkContinue, 0, 0};
constexpr std::uint8_t kEndPacket[] = {LinkMachineId, LinkEndOfTransmission, 0, 0};

// Views a four-byte packet as the byte view that Send takes.
QByteArrayView View(const std::uint8_t (&bytes)[4]) {
    return {reinterpret_cast<const char*>(bytes), 4};
}

std::uint8_t At(const QByteArray& bytes, qsizetype i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

QString Count(qsizetype n) {
    return core::IntegerText(static_cast<long long>(n));
}

// "85 56 00 00", cut after kHexShown bytes: a list of thousands would not fit a message.
QString Hex(const QByteArray& bytes) {
    QString text = QString::fromLatin1(bytes.left(kHexShown).toHex(' ').toUpper());
    if (bytes.size() > kHexShown)
        text += QStringLiteral(" ...");
    return text;
}

// Binds the application state, a SerialPort and one port number, so every step of an exchange
// addresses the same port. Bytes read come from the state's shared ReceiveBuffer.
class Exchange {
  public:
    Exchange(core::AppState& state, int port) : m_state(state), m_serial(state), m_port(port) {}

    bool Simulating() const { return m_state.Shell.SimulationOn; }

    // Packets are bytes: the instrument's text suffix must not follow them.
    bool Send(QByteArrayView bytes) {
        QByteArray& suffix = m_state.Serial.Apparatus.sendSuffix;
        // The suffix is saved and put back after the send, so later text commands to the apparatus
        // still get it.
        const QByteArray saved = suffix;
        suffix.clear();
        m_serial.SendCommand(m_port, bytes);
        suffix = saved;
        // Success is read from the store's OperationFailed being 0 after the send.
        return m_state.Store.OperationFailed == 0;
    }
    // Drops what waits, and what is still coming of an earlier reply: at 9600 baud a packet
    // trickles in a byte a millisecond, and its tail must not become the start of the next.
    void Flush() {
        m_serial.FlushInput(m_port, 0);
        const std::int64_t limit = m_state.Clock().NowMs() + kFlushLimitMs;
        // Each poll is 1 ms. Any byte that arrives is flushed and restarts the quiet count, so the
        // loop ends only after five empty polls in a row or at the one-second limit. A byte at the
        // third poll, for example, needs five more empty polls after it.
        for (int quiet = 0; quiet < kQuietMs && m_state.Clock().NowMs() < limit;) {
            Pause(1);
            if (Waiting() > 0) {
                m_serial.FlushInput(m_port, 0);
                quiet = 0;
            } else {
                ++quiet;
            }
        }
    }
    // Reads once the line has been quiet for kQuietMs (bounded), so a whole reply is taken.
    QByteArray ReadWhenQuiet() {
        const std::int64_t limit = m_state.Clock().NowMs() + kFlushLimitMs;
        // Quiet here means the waiting count stayed the same, not that it is zero, because the
        // bytes stay buffered until Read. Counts 10, 12, 12, 12, 12, 12, 12 end the wait after the
        // fifth unchanged poll.
        std::int32_t last = Waiting();
        for (int quiet = 0; quiet < kQuietMs && m_state.Clock().NowMs() < limit;) {
            Pause(1);
            const std::int32_t n = Waiting();
            quiet = n == last ? quiet + 1 : 0;
            last = n;
        }
        return Read();
    }
    std::int32_t Waiting() { return m_serial.BytesWaiting(m_port); }
    void Pause(std::int64_t ms) { m_serial.PauseMs(m_port, ms); }
    QByteArray Read() {
        // ReadWaiting gives the number of bytes it put into ReceiveBuffer, and exactly those are
        // copied out.
        const std::int32_t n = m_serial.ReadWaiting(m_port);
        return QByteArray(reinterpret_cast<const char*>(m_state.Serial.ReceiveBuffer.data()), n);
    }
    // Polls every 10 ms until more than `above` bytes wait; false when they never did.
    bool WaitAbove(std::int32_t above, int polls) {
        // The count is checked before each pause, so bytes already waiting return at once without
        // any pause.
        for (int i = 0; i < polls && Waiting() <= above; ++i)
            Pause(kReplyPollMs);
        return Waiting() > above;
    }
    void Tell(bool show, const QString& text) {
        if (show)
            core::MessageDialog(m_state, text, core::KindInformation, core::BtnOK);
    }
    core::AppState& State() { return m_state; }

  private:
    core::AppState& m_state;
    acquisition::SerialPort m_serial;
    int m_port;
};

// The numbers of a command text: up to count of them, a missing or unreadable one is 0.
std::vector<double> CommandNumbers(QByteArrayView text, int count) {
    // The vector is filled with zeros first, so fields past the text's end, or fields that do not
    // read as numbers, stay 0: "3,0.5" with count 4 gives 3, 0.5, 0, 0.
    std::vector<double> values(static_cast<std::size_t>(count), 0.0);
    const QList<QByteArray> parts = text.toByteArray().split(',');
    for (int i = 0; i < count && i < parts.size(); ++i) {
        if (const auto v = expr::ReadNumber(QString::fromLatin1(parts[i])))
            values[static_cast<std::size_t>(i)] = *v;
    }
    return values;
}

}  // namespace

QString LabNumberText(double value, int decimals) {
    if (decimals < 0)
        return expr::ExactNumberText(value);
    return core::FixedText(value, decimals, QLatin1Char('.'));
}

bool SendLabCommand(core::AppState& state, int port, int count, QByteArrayView text,
                    bool showErrors) {
    const int number = state.Shell.ApparatusNumber;
    // These modes take the command as text in braces instead of a list variable, and no count
    // check applies to them.
    if (number == LabProNumber || number == kSeveralInstruments || number == kTwoInstruments) {
        acquisition::SerialPort serial(state);
        if (number == LabProNumber)
            serial.PauseMs(port, kLabProPauseMs);
        serial.SendCommand(port, QByteArray("s{") + text.toByteArray() + '}');
        // In simulation the result is false even though the text was handed to the port object.
        return !state.Shell.SimulationOn && state.Store.OperationFailed == 0;
    }
    // Only the list path bounds the count, as it becomes the number of list elements.
    if (count < 1 || count > MaxLabListValues)
        return false;
    const std::vector<double> values = CommandNumbers(text, count);
    return SendLabList(state, port, LabCommandListName, showErrors, values);
}

bool SendLabList(core::AppState& state, int port, QByteArrayView name, bool showErrors,
                 std::span<const double> values) {
    Exchange x(state, port);
    // All refusals come before anything is flushed or sent.
    if (values.empty() || values.size() > MaxLabListValues || x.Simulating())
        return false;
    // Encoding fails for a value that is not finite or whose decimal exponent lies beyond
    // LinkMaxExponent.
    const auto data = EncodeLinkList(values);
    if (!data) {
        x.Tell(showErrors, QStringLiteral("Tallet kan ikke sendes til interfacet."));
        return false;
    }
    // Stale input is dropped so the replies read below belong to this header. The header carries
    // the encoded list's byte size and the name.
    x.Flush();
    if (!x.Send(LinkPacket(LinkVariableHeader,
                           VariableHeaderData(static_cast<std::uint16_t>(data->size()), name)))) {
        return false;
    }

    // Acknowledge and clear to send: eight bytes.
    x.WaitAbove(7, 250);
    // The wait's result is not used; the size checks below catch a short reply.
    QByteArray r = x.Read();
    if (r.size() < 2) {
        x.Tell(showErrors, QStringLiteral("For få data/ ingen forbindelse: ") + Count(r.size()) +
                               QLatin1Char(',') + Hex(r));
        return false;
    }
    // Byte 1 is the command of the first reply packet. The acknowledge is a head alone, so byte 5
    // is the command of the packet after it.
    if (At(r, 1) != LinkAcknowledge) {
        x.Tell(showErrors, QStringLiteral("OK ej modtaget. ") + Hex(r));
        return false;
    }
    if (r.size() < 6) {
        x.Tell(showErrors,
               QStringLiteral("For få data: ") + Count(r.size()) + QLatin1Char(',') + Hex(r));
        return false;
    }
    if (At(r, 5) != LinkContinue) {
        x.Tell(showErrors, QStringLiteral("FORTSÆT ej modtaget. ") + Hex(r));
        return false;
    }

    x.Flush();
    // The clear to send is acknowledged first. The data packet follows, with the count word, the
    // reals and their checksum.
    if (!x.Send(View(kAckPacket)) || !x.Send(LinkPacket(LinkData, *data)))
        return false;
    // Unlike the first wait, a missing second acknowledge is reported as a timeout.
    if (!x.WaitAbove(3, 150)) {
        x.Tell(showErrors, QStringLiteral("Timeout?"));
        return false;
    }
    r = x.Read();
    if (r.size() <= 1) {
        x.Tell(showErrors, QStringLiteral("For få Data: ") + Count(r.size()));
        return false;
    }
    if (At(r, 1) != LinkAcknowledge) {
        x.Tell(showErrors, QStringLiteral("OK nr. 2 ej modtaget. ") + Hex(r));
        return false;
    }

    x.Flush();
    // The end of transmission closes the exchange. Its acknowledge is checked but gets only a
    // short wait of 50 polls.
    if (!x.Send(View(kEndPacket)))
        return false;
    x.WaitAbove(3, 50);
    r = x.Read();
    if (r.size() <= 1) {
        x.Tell(showErrors, QStringLiteral("For få DATA: ") + Count(r.size()));
        return false;
    }
    if (At(r, 1) != LinkAcknowledge) {
        x.Tell(showErrors, QStringLiteral("OK nr. 3 ej modtaget. ") + Hex(r));
        return false;
    }
    return true;
}

void RequestLabData(core::AppState& state, int port) {
    Exchange x(state, port);
    if (x.Simulating())
        return;
    x.Flush();
    // The request's header gives size 0 and the data list's name. The send result is not checked
    // and no reply is read here; LabInterfaceReply and ReceiveLabData read it.
    x.Send(LinkPacket(LinkRequestVariable, VariableHeaderData(0, LabDataListName)));
}

QByteArray LabInterfaceReply(core::AppState& state, int port) {
    Exchange x(state, port);
    if (x.Simulating())
        return {};
    RequestLabData(state, port);
    // Waits for more than 3 bytes, then reads only once the line is quiet, so the whole reply
    // comes in one read.
    x.WaitAbove(3, 250);
    return x.ReadWhenQuiet();
}

bool IsLabAcknowledge(QByteArrayView reply) {
    // A reply counts as an acknowledge when it holds at least a head and its command byte is the
    // acknowledge.
    return reply.size() >= LinkHeadSize && static_cast<std::uint8_t>(reply[1]) == LinkAcknowledge;
}

namespace {

// Reads the reply to a data request already sent, so RequestLabData must come first. It answers
// each data packet with an acknowledge and keeps reading while the interface announces more with
// an end of transmission.
class Receiver {
  public:
    Receiver(core::AppState& state, int port, const LabReceiveOptions& options)
        : m_x(state, port), m_options(options) {
        const bool cbl2 = state.Shell.ApparatusNumber == kCbl2;
        // Timing is fixed at construction. Polls are 50 ms for the scan kind, else 150 ms for
        // kCbl2 and 100 ms for the rest, with 300 polls for kCbl2 and 80 otherwise. For kCbl2
        // outside the scan kind, a full wait is 300 × 150 ms, about 45 s of pauses.
        m_periodMs = state.Run.AcquisitionKind == kScanKind ? 50 : cbl2 ? 150 : 100;
        m_polls = cbl2 ? 300 : 80;
    }

    bool Run(std::vector<double>& values);

  private:
    void Progress(const char* dots, std::int32_t waiting) {
        if (!m_options.ShowProgress)
            return;
        QString n = Count(waiting);
        // The count is right-justified to three places, so "Læser byte .. " is followed by "  8"
        // or " 42". The dots grow with each stage of the read.
        n = n.rightJustified(3, QLatin1Char(' '));
        const QString line = QStringLiteral("Læser byte ") + QLatin1String(dots) + n;
        auto& memo = m_x.State().Memo();
        // One progress line for a whole run: a reading goes on counting in the line that the
        // reading before it left, unless a note came after it (that one stays).
        const auto lastIsProgress = [&memo] {
            const QStringList lines = memo.Lines();
            return !lines.isEmpty() && lines.back().startsWith(QStringLiteral("Læser byte "));
        };
        if (lastIsProgress())
            memo.ReplaceLastLine(line);
        else
            memo.Append(line);
    }
    // Polls until at least `least` bytes wait or the polls run out.
    void WaitAtLeast(std::int32_t least, const char* dots) {
        // Progress is shown on every poll. The caller learns of a shortfall only from the size of
        // what it then reads.
        for (int i = 0; i < m_polls; ++i) {
            const std::int32_t n = m_x.Waiting();
            Progress(dots, n);
            if (n >= least)
                return;
            m_x.Pause(m_periodMs);
        }
    }
    // Polls until the waiting count stops growing (after at least two polls and five bytes).
    void WaitUntilQuiet(std::int64_t periodMs, int polls, const char* dots) {
        // last starts at -1 so the first poll cannot match. The i >= 2 and n >= 5 guards keep a
        // line still empty at the start from counting as quiet: counts 0, 0, 0 go on polling,
        // while 3, 8, 8 returns at the third poll.
        std::int32_t last = -1;
        for (int i = 0; i < polls; ++i) {
            const std::int32_t n = m_x.Waiting();
            Progress(dots, n);
            if (i >= 2 && n >= 5 && n == last)
                return;
            last = n;
            m_x.Pause(periodMs);
        }
    }
    // Receiver's messages are always shown, whatever the options say.
    bool Fail(const QString& text) {
        m_x.Tell(true, text);
        return false;
    }
    bool TooFew(const QByteArray& r) {
        return Fail(QStringLiteral("For få data: ") + Count(r.size()) + QLatin1Char(',') + Hex(r));
    }
    // The data packet that follows the four bytes of an acknowledge or end of transmission;
    // waits for the rest of it while it still comes.
    bool TakeData(QByteArray& r, std::vector<double>& values);

    Exchange m_x;
    const LabReceiveOptions& m_options;
    std::int64_t m_periodMs = 100;
    int m_polls = 80;
};

bool Receiver::TakeData(QByteArray& r, std::vector<double>& values) {
    // Byte 5 is the command of the packet after the four-byte acknowledge or end of transmission
    // at the start of r.
    if (r.size() < 6)
        return TooFew(r);
    if (At(r, 5) != LinkData)
        return Fail(QStringLiteral("DATA ej modtaget. ") + Hex(r));
    // The packet is parsed from after the leading head, so its length and checksum are those of
    // the data packet.
    LinkPacketRead packet = ReadLinkPacket(QByteArrayView(r).sliced(LinkHeadSize));
    if (packet.Status == PacketStatus::Incomplete) {
        // The rest of a long list is still on its way.
        const std::int64_t shortPeriod = std::max<std::int64_t>(1, m_periodMs * 3 / 10);
        // Each round waits up to six short polls for the line to settle, appends what came and
        // parses the whole packet again. It stops when a read brings nothing or the rounds run
        // out.
        for (int round = 0; round < m_polls && packet.Status == PacketStatus::Incomplete; ++round) {
            WaitUntilQuiet(shortPeriod, 6, ".... ");
            const QByteArray more = m_x.Read();
            if (more.isEmpty())
                break;
            r += more;
            packet = ReadLinkPacket(QByteArrayView(r).sliced(LinkHeadSize));
        }
    }
    const QByteArrayView data = packet.Data;
    if (packet.Status == PacketStatus::Incomplete) {
        // The length field promises more than came; the count says how much is missing.
        const auto count = LinkListCount(QByteArrayView(r).sliced(2 * LinkHeadSize));
        if (count && *count == 0)
            return true;
        return TooFew(r);
    }
    if (packet.Status == PacketStatus::BadChecksum)
        return Fail(QStringLiteral("Fejl i kontrolsum. ") + Hex(r));
    if (data.isEmpty())
        return true;  // a length of 0: nothing to read
    const auto count = LinkListCount(data);
    if (!count)
        return TooFew(r);
    if (*count == 0)
        return true;
    // With FunctionChoice 1, only the first element is decoded, however many the list holds.
    const int taken = m_options.FunctionChoice == 1 ? 1 : *count;
    const int capacity = core::ReportedPointLimit;
    // The check also counts values gathered from earlier packets of this run. Going over writes
    // "total>capacity" to the memo, for instance "70>50" if the capacity were 50, and fails
    // without a dialog.
    if (static_cast<std::size_t>(taken) + values.size() > static_cast<std::size_t>(capacity)) {
        m_x.State().Memo().Append(Count(static_cast<qsizetype>(taken + values.size())) +
                                  QLatin1Char('>') + Count(capacity));
        return false;
    }
    std::vector<double> decoded;
    // The data must hold the count word plus taken reals, or the list is too short.
    if (data.size() < 2 + static_cast<qsizetype>(taken) * LinkRealSize)
        return TooFew(r);
    if (!DecodeLinkElements(data, taken, decoded))
        return Fail(QStringLiteral("Fejl i data. ") + Hex(r));
    // Values are appended, not replaced, so the values of several packets add up.
    values.insert(values.end(), decoded.begin(), decoded.end());
    return true;
}

bool Receiver::Run(std::vector<double>& values) {
    values.clear();
    if (m_x.Simulating())
        return false;
    // At least eight bytes are awaited: the acknowledge head and the head of the packet after it.
    WaitAtLeast(8, ". ");
    QByteArray r = m_x.Read();
    if (r.size() < 2) {
        return Fail(QStringLiteral("For få data/ingen forbindelse: ") + Count(r.size()) +
                    QLatin1Char(',') + Hex(r));
    }
    if (At(r, 1) != LinkAcknowledge)
        return Fail(QStringLiteral("OK ej modtaget. ") + Hex(r));
    if (r.size() < 6)
        return TooFew(r);
    // When the interface sends a variable header first, the data comes only after an acknowledge
    // and a continue. The pause of two periods and the quiet wait let the data packet arrive
    // before r is replaced by it.
    if (At(r, 5) == LinkVariableHeader) {
        m_x.Flush();
        if (!m_x.Send(View(kAckPacket)) || !m_x.Send(View(kContinuePacket)))
            return false;
        m_x.Pause(2 * m_periodMs);
        WaitUntilQuiet(m_periodMs, m_polls, ".. ");
        r = m_x.Read();
    }
    // Each pass takes the data packet in r, which must follow a four-byte head at its start.
    while (true) {
        if (!TakeData(r, values))
            return false;
        m_x.Flush();
        if (!m_x.Send(View(kAckPacket)))
            return false;
        // An interface with more than one packet says so with an end of transmission.
        WaitUntilQuiet(std::max<std::int64_t>(1, m_periodMs * 3 / 10), 3, "... ");
        r = m_x.Read();
        // No reply, or any reply whose first command is not an end of transmission, ends the read
        // as a success with the values gathered so far.
        if (r.size() < 2 || At(r, 1) != LinkEndOfTransmission)
            return true;
        m_x.State().Memo().Append(QStringLiteral("Flere data venter"));
        // Fewer than eight bytes means the next packet's head has not come yet, so the full wait
        // runs before more is read.
        if (r.size() < 8)
            WaitUntilQuiet(m_periodMs, m_polls, ".... ");
        // The new bytes are appended, so r again starts with the end-of-transmission head and
        // TakeData finds the data packet at byte 5.
        r += m_x.Read();
    }
}

}  // namespace

bool ReceiveLabData(core::AppState& state, int port, std::vector<double>& values,
                    const LabReceiveOptions& options) {
    // A Receiver lives for one fetch only, and its timing depends on the state at this call.
    return Receiver(state, port, options).Run(values);
}

}  // namespace velora::instruments

namespace velora::instruments::start {

namespace {

constexpr std::uint16_t kLabScan = 48;
constexpr std::uint16_t kLabFastScan = 49;

}  // namespace

// The start step of the lab interfaces. For the LabPro (102) it sends text commands: a channel
// command when one is set, and, for a continuous run of neither scan kind, a sampling command with
// the interval in two decimals, such as "3,0.50,-1,0" for 0.5. For other numbers, a continuous run
// sends the sampling list as the command list and then requests data, except 103 in the scan kind.
void CalculatorLab(StartStepContext& c) {
    const int n = c.Number();
    const auto kind = c.State.Run.AcquisitionKind;
    const bool continuous = c.State.Run.Continuous;
    if (n == 102) {
        if (c.Settings.LabProChannelSet) {
            const QByteArray text =
                "401,1," + instruments::LabNumberText(c.Settings.LabProChannel).toLatin1() + ",0,0";
            instruments::SendLabCommand(c.State, c.Port(), 5, text, true);
        }
        if (kind != kLabScan && kind != kLabFastScan && continuous) {
            const QByteArray text =
                "3," + instruments::LabNumberText(c.State.Run.Interval, 2).toLatin1() + ",-1,0";
            instruments::SendLabCommand(c.State, c.Port(), 4, text, true);
        }
        return;
    }
    if (continuous && (n != 103 || kind != kLabScan)) {
        const auto list = LabSamplingList(c.State.Run.Interval);
        instruments::SendLabList(c.State, c.Port(), instruments::LabCommandListName, true, list);
        instruments::RequestLabData(c.State, c.Port());
    }
    // The table settings apply to every number but 103.
    if (n != 103 && c.Settings.TableMeasurementState == 1) {
        c.YDecimals(3);
        if (n == 94)
            c.Frame(8);
    }
}

// The ten values hold the same leading fields as the LabPro's sampling text, followed by zeros to
// fill the list.
std::array<double, 10> LabSamplingList(double interval) {
    return {3, interval, -1, 0, 0, 0, 0, 0, 0, 0};
}

}  // namespace velora::instruments::start

namespace velora::instruments::send {

// A fixed reset plan that ignores its input: two sends back to back, then two more, each after a
// 100 ms pause.
void LabReset(const TerminalSendInput&, TerminalPlan& plan) {
    using acquisition::ByteList;
    plan.Steps = {SendStep(ByteList({0x23, 0x68, 0x00, 0x00})),
                  SendStep(ByteList({0x73, 0xA2, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00, 0x00,
                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00})),
                  PauseStep(100),
                  SendStep(ByteList({0x23, 0x56, 0x00, 0x00})),
                  PauseStep(100),
                  SendStep(ByteList({0x23, 0x09, 0x00, 0x00}))};
}

}  // namespace velora::instruments::send
