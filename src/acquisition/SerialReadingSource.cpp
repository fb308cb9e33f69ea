/*
 * Reads one measurement per cycle from the current instrument over SerialPort, with the instrument
 * row picked by ApparatusNumber deciding each step. SendRequest runs the instrument's preparatory
 * step and then the query. ReplyReady tells the cycle whether the reply may be read. ReadReply
 * fetches the reply by the instrument's receive kind, decodes it and builds a Reading. m_collected
 * carries a burette block from SendRequest to Receive, m_menus carries mode, range and sensor into
 * decoding, and m_previousCount, reset by SendStartCommand, is the base for count differences.
 */
#include "acquisition/SerialReadingSource.h"

#include "acquisition/DecoderTable.h"
#include "acquisition/ProbeExchange.h"
#include "acquisition/ReplyNormalising.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/Sinks.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

using instruments::Instrument;

// The PhtmFrame step sends its frame only when the probe version is at least this value; a lower
// version gets no frame.
constexpr double kPhtmFrameVersion = 2.0199;

int Number(const core::AppState& state) {
    return state.Shell.ApparatusNumber;
}

// The count meter's reply as a number: spaces go while it is longer than two characters.
std::optional<double> CountOf(QByteArrayView reply) {
    QByteArray t = reply.toByteArray();
    // Spaces are removed one at a time while the text is longer than two characters, e.g. "1 234"
    // becomes "1234", but "5 " stays as it is for ReadStrictNumber.
    while (t.size() > 2 && t.contains(' '))
        t.remove(t.indexOf(' '), 1);
    return ReadStrictNumber(t);
}

}  // namespace

void SerialReadingSource::SendRequest(core::AppState& state) {
    SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    const int number = Number(state);
    const QByteArray& query = state.Serial.Apparatus.queryCommand;
    const instruments::InstrumentRow& row = Instrument(number);
    // Flushing before anything is sent keeps old input from being read as the answer to this
    // request.
    if (row.Reply.Flush)
        port.FlushInput(p, static_cast<std::uint16_t>(number));
    switch (row.Request) {
        case instruments::RequestStep::BlankFirst:
            // The blank goes out first, and the 5 ms pause keeps it apart from the query that
            // follows.
            port.SendCommand(p, " ");
            port.PauseMs(p, 5);
            break;
        case instruments::RequestStep::TakeLateReply:
            // A late answer to the previous request is taken off the line here.
            port.PauseMs(p, 10);
            if (port.BytesWaiting(p) > 0)
                state.Serial.LastReply = port.ReceiveReply(p);
            break;
        case instruments::RequestStep::MetraHit:
            port.SendCommand(p, instruments::MetraHitRequest(5, m_menus.Mode));
            break;
        case instruments::RequestStep::EnqHandshake:
            EnqHandshake(state);
            break;
        case instruments::RequestStep::PhtmFrame:
            if (state.Serial.Probe.ProbeVersion >= kPhtmFrameVersion)
                port.SendCommand(p, instruments::BuildFrame(170));
            break;
        case instruments::RequestStep::BuretteBlock:
            // The burette answers its query with one block; the time-out bounds the wait.
            port.SendCommand(p, query);
            // The block is read at once and kept in m_collected; Receive returns it for the
            // Collected receive kind instead of reading the port again.
            m_collected = port.ReceiveReply(p);
            state.Serial.LastReply = m_collected;
            break;
        case instruments::RequestStep::None:
            break;
    }
    // Every step, including none, is followed by the query unless the row says NoQuery.
    if (!row.Reply.NoQuery)
        port.SendCommand(p, query);
}

bool SerialReadingSource::ReplyReady(core::AppState& state) {
    const int number = Number(state);
    // Only Waiting instruments are held back; they are ready once more bytes wait than
    // ReplyExceedsLimit allows for the instrument and the kit's reply length.
    if (Instrument(number).Receive != instruments::ReceiveKind::Waiting)
        return true;
    return SerialPort(state).ReplyExceeds(state.Serial.CurrentPort,
                                          static_cast<std::uint16_t>(number));
}

QByteArray SerialReadingSource::UvMiniExchange(core::AppState& state) {
    QByteArray all = instruments::UvMiniBlocks(state);
    if (all.isEmpty())
        state.Memo().Append(QStringLiteral("kommunikationsfejl"));
    return all;
}

QByteArray SerialReadingSource::Receive(core::AppState& state, int number) {
    switch (Instrument(number).Receive) {
        case instruments::ReceiveKind::Collected:
            return m_collected;
        case instruments::ReceiveKind::UvMiniBlocks:
            return UvMiniExchange(state);
        case instruments::ReceiveKind::Waiting:
            break;
    }
    // The cycle reads only after ReplyReady saw the whole reply waiting.
    return SerialPort(state).ReceiveReply(state.Serial.CurrentPort, SerialPort::Waiting::Complete);
}

core::Reading SerialReadingSource::ReadReply(core::AppState& state) {
    SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    const int number = Number(state);
    const instruments::ReplyRow& rule = Instrument(number).Reply;
    core::Reading r;
    // Pausing on the port keeps draining the device while the instrument settles.
    if (const int settle = rule.ReadSettleMs; settle > 0)
        port.PauseMs(p, settle);
    QByteArray reply = Receive(state, number);
    state.Serial.LastReply = reply;
    if (rule.ArrivalStamp) {
        r.HasArrival = true;
        // Seconds since the run started, e.g. a reply 2500 ms after RunStartMs gives 2.5.
        r.ArrivalSeconds =
            static_cast<double>(state.Clock().NowMs() - state.Run.RunStartMs) / 1000.0;
    }
    if (rule.RangeScale != nullptr) {
        // The range is asked for after the main reply has been taken, so the two replies do not
        // mix.
        const QByteArray range = QueryReply(state, instruments::BuildFrame(150));
        m_menus.RangeScale = rule.RangeScale(range);
    }
    m_menus.SensorChosen = state.Run.SensorChosen;
    m_menus.SensorYText = state.Store.YName;
    ParsedReading parsed = ParseReading(number, {reply, m_menus, false});
    // A failed decode gets exactly one more reply, read with the default poll pause.
    if (parsed.Failed && rule.ReRead) {
        reply = port.ReceiveReply(p);
        state.Serial.LastReply = reply;
        parsed = ParseReading(number, {reply, m_menus, false});
    }
    const Decoded& d = parsed.Decoding;
    for (const QString& line : d.MemoLines)
        state.Memo().Append(line);
    if (d.Caption && state.ShellHooks().ShowCaption)
        state.ShellHooks().ShowCaption(*d.Caption);
    if (d.Beep && state.ShellHooks().Beep)
        state.ShellHooks().Beep();
    if (d.Recording)
        state.Serial.MeterRecording = *d.Recording;
    // Only a reply that decoded names the quantity.
    if (!parsed.Failed && d.YName)
        state.Store.YName = *d.YName;
    // Failed outranks Invalid: an invalid mark counts only on a reply that decoded.
    r.Status = parsed.Failed ? core::ReadingStatus::Failed
               : d.Invalid   ? core::ReadingStatus::Invalid
                             : core::ReadingStatus::Value;
    r.Value = parsed.Value;
    r.UnitScale = d.PrefixScale;
    if (rule.CountDifference && !parsed.Failed) {
        // The difference of raw counts; without a base the first good count only sets it.
        const double raw = parsed.Value;
        if (m_previousCount) {
            // With a base of 100 and a raw count of 130 the value is 30; the base then becomes 130
            // either way.
            r.Value = raw - *m_previousCount;
        } else {
            r.Status = core::ReadingStatus::Failed;
        }
        m_previousCount = raw;
    }
    if (rule.SecondValue && d.Second) {
        r.HasSecond = true;
        r.Second = *d.Second;
    }
    if (rule.ThirdValue && d.Third) {
        r.HasThird = true;
        r.Third = *d.Third;
    }
    return r;
}

void SerialReadingSource::SendStartCommand(core::AppState& state) {
    // The base is cleared at every start, so a count left from an earlier run never enters a
    // difference.
    m_previousCount.reset();
    if (!Instrument(Number(state)).Reply.CountDifference)
        return;
    // An unreadable count leaves no base, so the first reading of the run is Failed and only sets
    // one.
    m_previousCount = CountOf(QueryReply(state, state.Serial.Apparatus.queryCommand));
}

bool SerialReadingSource::TimedOut(const core::AppState& state) const {
    return state.Serial.TimedOut != 0;
}

void SerialReadingSource::WatchLine(core::AppState& state) {
    // The result is not used: LineUp already closes a hung-up port and marks it lost.
    SerialPort(state).LineUp(state.Serial.CurrentPort);
}

bool SerialReadingSource::ReportsLostLine(const core::AppState& state) const {
    return !Instrument(Number(state)).Run.QuietLineLoss;
}

bool SerialReadingSource::SaysRunEnd(const core::AppState& state) const {
    return !Instrument(Number(state)).Run.QuietEnd;
}

}  // namespace velora::acquisition
