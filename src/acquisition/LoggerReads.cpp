// Logger block and stream reads, with the progress line kept up to date in the memo box.

#include "acquisition/LoggerReads.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

QString RightAligned(const QString& text, int width) {
    QString t = text;
    while (t.size() < width)
        t.prepend(QLatin1Char(' '));
    return t;
}

QString Int(long long v, int width = 0) {
    return RightAligned(core::IntegerText(v), width);
}

QString Fixed1(double v, int width) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    return RightAligned(QString::fromLatin1(buf, r.ptr - buf), width);
}

// The memo sink has no way to change one line, so the progress line is replaced by rewriting
// the box; logger memos are short.
void ReplaceLine(core::IMemoSink& memo, qsizetype index, const QString& text) {
    QStringList lines = memo.Lines();
    if (index < 0 || index >= lines.size() || lines[index] == text)
        return;
    lines[index] = text;
    memo.Clear();
    for (const QString& line : lines)
        memo.Append(line);
}

qsizetype AppendProgressLine(core::IMemoSink& memo) {
    memo.Append(QStringLiteral("læser :"));
    return memo.Lines().size() - 1;
}

const QString kSimulationText = QStringLiteral("Loggen kan ikke læses i simulationstilstand");

// What both reads start with: the memo's wait line and progress line, then whether the logger
// can be read at all.
struct LogRead {
    int current = -1;  // the port to read; -1 when there is none to read
    bool simulation = false;
    qsizetype progress = 0;  // the memo line that shows progress
    std::int64_t start = 0;  // the StartTick the caller left
    std::int64_t limit = 0;  // ms
};

LogRead BeginLogRead(SerialPort& port, core::IMemoSink& memo, const QString& waitLine,
                     double seconds) {
    core::AppState& state = port.State();
    LogRead read;
    memo.Append(waitLine + Int(std::llround(seconds), 2) + QStringLiteral(" sekunder"));
    read.progress = AppendProgressLine(memo);
    if (state.Shell.SimulationOn) {
        memo.Append(kSimulationText);
        read.simulation = true;
        return read;
    }
    if (!port.IsOpen(state.Serial.CurrentPort)) {
        state.Store.OperationFailed = 1;
        return read;
    }
    read.current = state.Serial.CurrentPort;
    read.start = state.Serial.StartTick;
    read.limit = static_cast<std::int64_t>(seconds * 1000);
    return read;
}

}  // namespace

std::int32_t ReadLogBlock(SerialPort& port, core::IMemoSink& memo, double seconds) {
    const LogRead read =
        BeginLogRead(port, memo, QStringLiteral("loggen læses... vent max. "), seconds);
    if (read.current < 0)
        return 0;
    core::AppState& state = port.State();
    auto& serial = state.Serial;
    auto& clock = state.Clock();
    const int current = read.current;
    const std::int64_t start = read.start;
    const instruments::LogRow& log = instruments::Instrument(state.Shell.ApparatusNumber).Log;
    std::int64_t offset = 0;
    std::int32_t count = 0;
    std::int32_t previous = 0;
    bool finished = false;
    while (!finished) {
        const std::int64_t now = clock.NowMs();
        serial.TimedOut = now > start + read.limit;
        if (now > start + offset) {
            // Bounded by the input queue, which holds a whole receive buffer.
            count = port.BytesWaiting(current);
            ReplaceLine(memo, read.progress, QStringLiteral("læser : ") + Int(count));
            offset += log.PollMs;
            finished = serial.TimedOut || (count == previous && count > 2);
            previous = count;
        }
        if (log.GivesUpEmpty && now - start > 10000 && count == 0)
            finished = true;
        if (!finished) {
            // Until the next poll; the pause keeps taking the dump off the device meanwhile.
            std::int64_t next = start + offset + 1;
            if (log.GivesUpEmpty && count == 0)
                next = std::min(next, start + 10001);
            port.PauseMs(current, next - clock.NowMs());
        }
    }
    serial.ReceivedCount = port.Take(
        current, std::span(serial.ReceiveBuffer.data(),
                           static_cast<std::size_t>(std::min(count, core::ReceiveBufferSize))));
    // A dump cut at the time-out or at the buffer may go on; its rest is no reply to anything.
    if (serial.TimedOut || port.BytesWaiting(current) > 0)
        port.ExpectLateBytes(current);
    memo.Append(QStringLiteral("dataloggen læst, den indeholder ") + Int(serial.ReceivedCount) +
                QStringLiteral(" bytes."));
    return serial.ReceivedCount;
}

LogStreamEnd ReadLogStream(SerialPort& port, core::IMemoSink& memo, int mode, double seconds,
                           std::span<std::uint8_t> dest, std::int32_t& position,
                           std::int32_t& lineCount) {
    const LogRead read = BeginLogRead(port, memo, QStringLiteral("Vent max. "), seconds);
    if (read.current < 0)
        return read.simulation ? LogStreamEnd::Simulation : LogStreamEnd::PortClosed;
    core::AppState& state = port.State();
    auto& serial = state.Serial;
    auto& clock = state.Clock();
    const int current = read.current;
    const std::int64_t start = read.start;
    const std::int64_t limit = read.limit;
    const bool timeOutStops = mode == 1 || mode == 2;
    const auto capacity = static_cast<std::int32_t>(dest.size());
    position = std::clamp(position, 0, capacity);
    std::int64_t offset = 0;
    std::int64_t lastByteAt = clock.NowMs();
    for (;;) {
        const std::int64_t now = clock.NowMs();
        serial.TimedOut = now > start + limit;
        if (now > start + offset) {
            const std::int32_t waiting = port.BytesWaiting(current);
            bool endMark = false;
            if (waiting > 0 && position < capacity) {
                const std::int32_t got = port.Take(
                    current,
                    dest.subspan(static_cast<std::size_t>(position),
                                 static_cast<std::size_t>(std::min(waiting, capacity - position))));
                for (std::int32_t i = position; i < position + got; ++i) {
                    const auto c = dest[static_cast<std::size_t>(i)];
                    if (c == '\r')
                        ++lineCount;
                    if (c == '#')
                        endMark = true;
                }
                position += got;
                lastByteAt = now;
            }
            ReplaceLine(memo, read.progress,
                        QStringLiteral("læser : ") + Int(position, 5) + QLatin1Char(',') +
                            Fixed1(static_cast<double>(now - start) / 1000.0, 5));
            offset += 1000;
            if (endMark) {
                serial.TimedOut = 0;  // the whole stream came, however late
                return LogStreamEnd::EndMark;
            }
            if (waiting > 0 && position >= capacity) {
                memo.Append(QStringLiteral("Bufferen er fuld; resten af loggen er ikke læst."));
                port.ExpectLateBytes(current);
                return LogStreamEnd::BufferFull;
            }
        }
        if (timeOutStops && serial.TimedOut) {
            port.ExpectLateBytes(current);
            return LogStreamEnd::TimedOut;
        }
        // Only the end mark stops the other modes, but a logger that went quiet never sends it.
        if (now - lastByteAt > limit) {
            serial.TimedOut = 1;
            port.ExpectLateBytes(current);
            return LogStreamEnd::TimedOut;
        }
        // Until the next poll or the first moment one of the limits is passed.
        std::int64_t next = std::min(start + offset, lastByteAt + limit) + 1;
        if (timeOutStops)
            next = std::min(next, start + limit + 1);
        port.PauseMs(current, next - clock.NowMs());
    }
}

}  // namespace velora::acquisition
