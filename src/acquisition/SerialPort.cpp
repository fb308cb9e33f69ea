// Port table, line parameters, sending and reply collection over the installed devices.

#include "acquisition/SerialPort.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

#include "acquisition/ComPortMapping.h"
#include "acquisition/LineWaits.h"
#include "acquisition/PortLinks.h"
#include "acquisition/ReplyCollector.h"
#include "acquisition/ReplyRules.h"
#include "acquisition/SerialLog.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/RunTexts.h"
#include "core/Sinks.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

// Frames in the debug log, cut short: a logger dump would flood it.
QByteArray Hex(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kShown = 64;
    QByteArray text = QByteArray(reinterpret_cast<const char*>(data),
                                 static_cast<qsizetype>(std::min(size, kShown)))
                          .toHex(' ');
    if (size > kShown)
        text += " ..";
    return text;
}

QString RightAligned(long long v, int width) {
    QString text = core::IntegerText(v);
    while (text.size() < width)
        text.prepend(QLatin1Char(' '));
    return text;
}

std::optional<std::uint8_t> ParityCode(char parity) {
    switch (parity) {
        case 'N':
        case 'n':
            return 0;
        case 'O':
        case 'o':
            return 1;
        case 'E':
        case 'e':
            return 2;
        case 'M':
        case 'm':
            return 3;
        case ' ':
            return 4;
        default:
            return std::nullopt;
    }
}

std::span<const std::uint8_t> Bytes(QByteArrayView v) {
    return {reinterpret_cast<const std::uint8_t*>(v.data()), static_cast<std::size_t>(v.size())};
}

}  // namespace

SerialPort::SerialPort(core::AppState& state) : m_state(state), m_links(LinksOf(state)) {}

void SerialPort::InstallDevices(core::AppState& state, ISerialDevices& devices) {
    LinksOf(state).InstallDevices(devices);
}

bool SerialPort::Simulating() const {
    return m_state.Shell.SimulationOn != 0;
}

ISerialTransport* SerialPort::Link(int port, const char* operation) {
    if (LineUp(port))
        return m_links.Ports[static_cast<std::size_t>(port)].get();
    // A closed port has no device behind it any more; nothing may be written anywhere.
    qCWarning(lcSerial) << operation << "on port index" << port << "which is not open";
    m_state.Store.OperationFailed = 1;
    return nullptr;
}

QString SerialPort::DevicePath(int index) {
    if (index < 0 || index >= core::ComPortCount)
        return {};
    auto& devices = m_links.Devices();
    return ResolveComPath(index + 1, m_state.Config.ComPortPath[index + 1],
                          devices.EnvironmentPath(index + 1), devices.ExistingDevices());
}

const char* OpenStatusText(OpenStatus status) {
    switch (status) {
        case OpenStatus::Ok:
            return OpenOkText;
        case OpenStatus::SetupFailed:
            return SetupFailedText;
        case OpenStatus::Missing:
            return OpenMissingText;
        case OpenStatus::NoPermission:
            return OpenNoPermissionText;
        case OpenStatus::Busy:
            return OpenBusyText;
        case OpenStatus::HungUp:
            return OpenHungUpText;
        case OpenStatus::NotTerminal:
            return OpenNotTerminalText;
        case OpenStatus::Invalid:
            break;
    }
    return OpenInvalidText;
}

void SerialPort::OpenComPort(int index) {
    auto& serial = m_state.Serial;
    OpenResult result;
    const QString path = DevicePath(index);
    if (!path.isEmpty())
        result = m_links.Devices().Open(path);
    else
        result.status = OpenStatus::Missing;  // no device behind this COM number
    const char* status = OpenStatusText(result.status);
    if (result.status == OpenStatus::Ok && result.transport) {
        m_links.Ports[static_cast<std::size_t>(index)] = std::move(result.transport);
        m_links.Lines[static_cast<std::size_t>(index)] = {};
        serial.PortTable[index].Open = 1;
        serial.PortTable[index].Lost = 0;
        serial.PortTable[index].DevicePath = path;
        serial.CurrentPort = index;
    }
    qCInfo(lcSerial) << "open COM" << index + 1 << path << status;
    serial.LastReply = QByteArray(status);
    m_state.Store.OperationFailed = result.status != OpenStatus::Ok;
}

int SerialPort::OpenScanRange() {
    int count = 0;
    for (int i = 0; i < core::ComPortCount; ++i) {
        if (!m_state.Config.ScanRange[i + 1])
            continue;
        if (LineUp(i)) {
            ++count;
            continue;
        }
        OpenComPort(i);
        if (!m_state.Store.OperationFailed)
            ++count;
    }
    return count;
}

void SerialPort::ClosePort(int index) {
    if (index < 0 || index >= core::ComPortCount)
        return;
    m_links.Ports[static_cast<std::size_t>(index)].reset();
    m_links.Lines[static_cast<std::size_t>(index)] = {};
    m_state.Serial.PortTable[index].Open = 0;
    m_state.Serial.PortTable[index].Lost = 0;
}

bool SerialPort::IsOpen(int index) const {
    return index >= 0 && index < core::ComPortCount &&
           m_links.Ports[static_cast<std::size_t>(index)] != nullptr;
}

bool SerialPort::LineUp(int index) {
    if (!IsOpen(index))
        return false;
    if (!m_links.Ports[static_cast<std::size_t>(index)]->HungUp())
        return true;
    LoseLine(index);
    return false;
}

void SerialPort::LoseLine(int index) {
    qCWarning(lcSerial) << "COM" << index + 1 << "hung up; the port is closed";
    ClosePort(index);
    m_state.Serial.PortTable[index].Lost = 1;
    m_state.Store.OperationFailed = 1;
    const QString text = core::LostLineText(index);
    m_state.Memo().Append(text);
    m_state.Status().ShowMessage(text);
}

bool SerialPort::Reconnect(int index) {
    if (index < 0 || index >= core::ComPortCount)
        return false;
    if (LineUp(index))
        return true;
    if (!m_state.Serial.PortTable[index].Lost)
        return false;
    OpenComPort(index);
    return IsOpen(index);
}

void SerialPort::SetLineParameters(int port, std::int32_t baud, char parity, int dataBits,
                                   int stopBits) {
    LineRequest request;
    request.baudRate = baud;
    if (dataBits >= 5 && dataBits <= 8)
        request.dataBits = static_cast<std::uint8_t>(dataBits);
    request.parity = ParityCode(parity);
    if (stopBits == 1 || stopBits == 2)
        request.stopBits = static_cast<std::uint8_t>(stopBits);
    request.lineControl = m_state.Serial.Apparatus.lineControl;

    LineOutcome outcome;
    if (!Simulating()) {
        ISerialTransport* link = Link(port, "SetLineParameters");
        if (!link)
            return;
        outcome = link->ApplyLine(request);
        // A line that hung up refuses both; the lost port is what the user must hear of.
        if (!LineUp(port))
            return;
        if (!outcome.readOk) {
            core::MessageDialog(m_state, QStringLiteral("Fejl ved getcommstate"),
                                core::KindInformation, core::BtnOK);
        }
        if (!outcome.writeOk) {
            core::MessageDialog(m_state, QStringLiteral("SetCommstate fejl"), core::KindInformation,
                                core::BtnOK);
        }
    }
    if (!outcome.writeOk)
        return;
    auto& line = m_state.Serial.Line;
    line.BaudRate = baud;
    if (request.dataBits)
        line.DataBits = *request.dataBits;
    if (request.parity)
        line.Parity = *request.parity;
    if (request.stopBits)
        line.StopBits = *request.stopBits == 2 ? 2 : 0;
}

void SerialPort::SendCommand(int port, QByteArrayView text) {
    if (Simulating())
        return;
    m_state.Store.OperationFailed = 0;
    const QByteArray out = text.toByteArray() + m_state.Serial.Apparatus.sendSuffix;
    if (out.size() + 1 > core::SendBufferSize) {
        core::MessageDialog(m_state, QStringLiteral("Advarsel, sendbuffer overfyldt"),
                            core::KindWarning, core::BtnOK);
        // Nothing went out; the caller must not wait for an answer to it.
        m_state.Store.OperationFailed = 1;
        return;
    }
    ISerialTransport* link = Link(port, "SendCommand");
    if (!link)
        return;
    if (!SettleLine(port, *link)) {
        // An answer could not be told apart from what the line is still sending.
        qCWarning(lcSerial) << "port" << port << "still sends an earlier reply; request not sent";
        m_state.Store.OperationFailed = 1;
        return;
    }
    qCDebug(lcSerial) << "send" << port
                      << Hex(reinterpret_cast<const std::uint8_t*>(out.constData()),
                             static_cast<std::size_t>(out.size()));
    const WriteOutcome w = link->Write(Bytes(out));
    bool& shown = m_links.Lines[static_cast<std::size_t>(port)].writeErrorShown;
    if (!w.ok) {
        m_state.Store.OperationFailed = 1;
        // A device that hung up is closed and said once by whoever ends on it; any other
        // error is shown once, not at every request of a run.
        if (!LineUp(port) || shown)
            return;
        shown = true;
        core::MessageDialog(
            m_state,
            QStringLiteral("Fejl nr: ") + RightAligned(w.errorCode, 2) + QStringLiteral(" i send"),
            core::KindInformation, core::BtnOK);
    } else if (w.written < out.size()) {
        m_state.Store.OperationFailed = 1;
    } else {
        shown = false;
    }
}

void SerialPort::SendSlowly(int port, int pauseMs, QByteArrayView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        SendCommand(port, text.sliced(i, 1));
        // A line that would not fall quiet refuses every character; one drain is enough.
        if (IsOpen(port) &&
            m_links.Lines[static_cast<std::size_t>(port)].condition == LineCondition::Busy)
            return;
        PauseMs(port, pauseMs);
    }
}

std::int32_t SerialPort::BytesWaiting(int port) {
    if (Simulating())
        return 0;
    ISerialTransport* link = Link(port, "BytesWaiting");
    return link ? link->BytesWaiting() : 0;
}

std::int32_t SerialPort::Take(int port, std::span<std::uint8_t> dest) {
    ISerialTransport* link = Link(port, "Read");
    if (!link)
        return 0;
    const std::int32_t n = link->Read(dest);
    if (n > 0) {
        qCDebug(lcSerial) << "read" << port << Hex(dest.data(), static_cast<std::size_t>(n));
    }
    return n;
}

void SerialPort::ExpectLateBytes(int port) {
    if (IsOpen(port))
        NoteLateBytes(port, 0);
}

std::int32_t SerialPort::FillReceiveBuffer(ISerialTransport& link) {
    auto& serial = m_state.Serial;
    const std::int32_t waiting = std::min(link.BytesWaiting(), core::ReceiveBufferSize);
    serial.ReceivedCount =
        link.Read(std::span(serial.ReceiveBuffer.data(), static_cast<std::size_t>(waiting)));
    return serial.ReceivedCount;
}

QByteArray SerialPort::ReceivedBytes() const {
    const auto& serial = m_state.Serial;
    return QByteArray(reinterpret_cast<const char*>(serial.ReceiveBuffer.data()),
                      serial.ReceivedCount);
}

void SerialPort::FlushInput(int port, std::uint16_t instrument) {
    if (Simulating())
        return;
    ISerialTransport* link = Link(port, "FlushInput");
    if (!link)
        return;
    FillReceiveBuffer(*link);
    const instruments::ReplyRow& rule = instruments::Instrument(instrument).Reply;
    if (rule.FlushUntilQuiet) {
        // This meter sends unasked; the input counts as flushed only after four quiet polls in
        // a row. A meter that never pauses must not hold the program, so the reply time-out
        // bounds it.
        const std::int64_t limit = m_state.Clock().NowMs() + TimeoutMs();
        int quiet = 0;
        while (quiet < 4 && m_state.Clock().NowMs() <= limit) {
            if (link->BytesWaiting() > 0) {
                quiet = 0;
                FillReceiveBuffer(*link);
            }
            PauseMs(port, 10);
            ++quiet;
        }
    } else if (rule.FlushLateMs > 0) {
        PauseMs(port, rule.FlushLateMs);
        const int current = m_state.Serial.CurrentPort;
        if (IsOpen(current) && BytesWaiting(current) > 0) {
            m_state.Serial.LastReply = ReceiveReply(current);
        }
    }
}

bool SerialPort::ReadChunk(ISerialTransport& link, ReplyCollector& reply) {
    auto& serial = m_state.Serial;
    const std::int32_t waiting = link.BytesWaiting();
    if (waiting == 0)
        return false;
    // Only one chunk's worth per poll; the rest stays queued for the next poll.
    const std::int32_t n = std::min(waiting, ReplyChunkLimit);
    serial.ReceivedCount =
        link.Read(std::span(serial.ReceiveBuffer.data(), static_cast<std::size_t>(n)));
    const std::span chunk(serial.ReceiveBuffer.data(),
                          static_cast<std::size_t>(serial.ReceivedCount));
    qCDebug(lcSerial) << "chunk" << Hex(chunk.data(), chunk.size());
    reply.AddChunk(chunk);
    return !chunk.empty();
}

std::int64_t SerialPort::TimeoutMs() const {
    return m_state.Serial.Apparatus.timeoutSeconds * 1000LL;
}

void SerialPort::NoteLateBytes(int port, std::int64_t longestGapMs) {
    auto& line = m_links.Lines[static_cast<std::size_t>(port)];
    line.condition = LineCondition::LateBytes;
    // A gap as long as the time-out would ask for a quiet time no drain could wait for.
    line.quietMs = LateByteQuietMs(m_state.Serial.Apparatus.apparatus, m_state.Serial.Line,
                                   std::min(longestGapMs, TimeoutMs() / 2));
}

bool SerialPort::SettleLine(int port, ISerialTransport& link) {
    auto& line = m_links.Lines[static_cast<std::size_t>(port)];
    if (line.condition == LineCondition::Clean)
        return true;
    // Bounded like a reply; a healthy exchange never comes here, so it pays nothing for this.
    auto& clock = m_state.Clock();
    const std::int64_t budget = std::max(TimeoutMs(), line.quietMs);
    const DrainOutcome drained = DrainUntilQuiet(link, clock, line.quietMs, clock.NowMs() + budget);
    qCDebug(lcSerial) << "port" << port << "drained" << drained.discarded << "late bytes,"
                      << (drained.quiet ? "quiet" : "still talking");
    line.condition = drained.quiet ? LineCondition::Clean : LineCondition::Busy;
    return drained.quiet;
}

SerialPort::Receive SerialPort::BeginReceive(int port, const char* operation) {
    auto& serial = m_state.Serial;
    Receive rx;
    if (Simulating()) {
        serial.TimedOut = 0;
        rx.early = QByteArray(SimulationReply);
        return rx;
    }
    ISerialTransport* link = Link(port, operation);
    serial.TimedOut = 1;
    if (!link)
        return rx;
    if (m_links.Lines[static_cast<std::size_t>(port)].condition == LineCondition::Busy) {
        // The request was not sent, so whatever comes belongs to an earlier reply.
        SettleLine(port, *link);
        return rx;
    }
    serial.StartTick = m_state.Clock().NowMs();
    serial.TimedOut = 0;
    rx.link = link;
    rx.deadline = serial.StartTick + TimeoutMs();
    return rx;
}

QByteArray SerialPort::ReceiveReply(int port, Waiting waiting) {
    const Receive rx = BeginReceive(port, "ReceiveReply");
    if (!rx.link)
        return rx.early;
    auto& serial = m_state.Serial;
    auto& clock = m_state.Clock();
    const auto& apparatus = serial.Apparatus;
    ReplyCollector reply({apparatus.apparatus, apparatus.terminator, serial.ExpectedReplyLength,
                          serial.KitReplyLength, serial.ExpectedLineCount});
    const int pause = PollPauseMs(m_state.Shell.ApparatusNumber);
    std::int64_t lastArrival = -1;
    std::int64_t longestGap = 0;
    // A reply not yet known to be complete gets one poll pause first: some completion rules
    // (a kit's reply length of 0) would take the first bytes for the whole reply.
    bool first = true;
    do {
        if (!first || waiting != Waiting::Complete)
            PauseMs(port, pause);
        first = false;
        const std::int64_t now = clock.NowMs();
        serial.TimedOut = now > rx.deadline;
        if (ReadChunk(*rx.link, reply)) {
            if (lastArrival >= 0)
                longestGap = std::max(longestGap, now - lastArrival);
            lastArrival = now;
        }
    } while (!serial.TimedOut && !reply.Done() && !rx.link->HungUp());
    // The next reply's first bytes, read with this one's end, wait for their own turn.
    if (const QByteArray& rest = reply.Rest(); !rest.isEmpty()) {
        rx.link->Unread({reinterpret_cast<const std::uint8_t*>(rest.constData()),
                         static_cast<std::size_t>(rest.size())});
    }
    // The last poll may have completed the reply just as the time ran out.
    if (reply.Done())
        serial.TimedOut = 0;
    // Nothing more comes on a line that hung up; waiting out the time-out would hold the run.
    if (!LineUp(port)) {
        serial.TimedOut = reply.Done() ? 0 : 1;
        return reply.Reply();
    }

    if (const int settle = SettlePauseMs(apparatus.apparatus); settle > 0) {
        PauseMs(port, settle);
        ReadChunk(*rx.link, reply);
    }
    // A reply cut off by the time-out may still be on its way, and one that ran over left the
    // rest of itself waiting; either would become the start of the next reply.
    if (serial.TimedOut || rx.link->BytesWaiting() > 0)
        NoteLateBytes(port, longestGap);
    return reply.Reply();
}

QByteArray SerialPort::ReceiveCount(int port, std::int32_t count) {
    const Receive rx = BeginReceive(port, "ReceiveCount");
    if (!rx.link)
        return rx.early;
    auto& serial = m_state.Serial;
    const std::int32_t waiting = AwaitCount(*rx.link, m_state.Clock(), count, rx.deadline + 1);
    serial.TimedOut = waiting < count;
    const auto number = m_state.Shell.ApparatusNumber;
    if (const int pause = instruments::Instrument(number).Reply.CountPauseMs; pause > 0)
        PauseMs(port, pause);
    if (serial.TimedOut)
        NoteLateBytes(port, 0);
    FillReceiveBuffer(*rx.link);
    return ReceivedBytes();
}

std::int32_t SerialPort::ReadWaiting(int port) {
    if (Simulating())
        return 0;
    ISerialTransport* link = Link(port, "ReadWaiting");
    return link ? FillReceiveBuffer(*link) : 0;
}

bool SerialPort::ReplyExceeds(int port, std::uint16_t instrument) {
    return BytesWaiting(port) > ReplyExceedsLimit(instrument, m_state.Serial.KitReplyLength);
}

void SerialPort::PauseMs(int port, std::int64_t ms) {
    // Sleeps on the device where it can wake us, so that input is drained as it comes (the
    // kernel holds only about 4 KB); otherwise on the clock.
    ISerialTransport* link = IsOpen(port) && !Simulating()
                                 ? m_links.Ports[static_cast<std::size_t>(port)].get()
                                 : nullptr;
    auto& clock = m_state.Clock();
    PauseOnLine(link, clock, clock.NowMs() + ms);
}

void SerialPort::BusyWait(double seconds) {
    if (seconds > 0)
        m_state.Clock().BusyWaitMs(static_cast<std::int64_t>(std::ceil(seconds * 1000)));
}

std::int32_t SerialPort::MsClock() const {
    return static_cast<std::int32_t>(m_state.Clock().NowMs() & 0x7FFFFFFF);
}

}  // namespace velora::acquisition
