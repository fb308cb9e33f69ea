/*
 * Carries out the probe's exchanges on the current port. ProbeStep sends the identification and
 * asks again on a profile's busy reply. It puts the expected reply in place in simulation and
 * strips a padded meter's blanks. It then either writes the time-out lines, or normalises the
 * reply, shows it and checks its prefix and an optional minimum version. QueryReply and
 * EnqHandshake send without the input flush or the empty-reply retry of Exchange.
 */
#include "acquisition/ProbeExchange.h"

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ReplyNormalising.h"
#include "acquisition/SerialPort.h"
#include "acquisition/TableValues.h"
#include "core/AppState.h"
#include "core/InstrumentName.h"
#include "core/IntegerText.h"
#include "core/Sinks.h"
#include "core/text/Windows1252.h"
#include "expr/ModelText.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

// The pH meters that answer a busy "#SY" and pad their replies with spaces.
bool IsPadded(int number) {
    return instruments::Instrument(number).Reply.Padded;
}

// Exchanges once; a reply that is empty gets one more try.
QByteArray Exchange(core::AppState& state, int number, QByteArrayView command) {
    SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    port.FlushInput(p, static_cast<std::uint16_t>(number));
    port.SendCommand(p, command);
    QByteArray reply = port.ReceiveReply(p);
    // Only an empty reply is asked again, once; any other reply is returned as it came.
    if (reply.isEmpty()) {
        port.SendCommand(p, command);
        reply = port.ReceiveReply(p);
    }
    return reply;
}

void RemovePadding(QByteArray& reply, int number) {
    const acquisition::ProbeProfile* profile = instruments::ProfileOf(number);
    // Without a profile the run is two blanks. Each run found loses two bytes, so "7.00  pH"
    // becomes "7.00pH". The loop stops once the reply is 5 bytes or shorter.
    const QByteArray gap(profile != nullptr ? profile->Quirks.PaddingRun : 2, ' ');
    for (qsizetype at = reply.indexOf(gap); at >= 0 && reply.size() > 5; at = reply.indexOf(gap))
        reply.remove(at, 2);
}

bool Matches(int number, const QByteArray& reply, const std::array<std::string_view, 4>& accepted) {
    const std::string_view expected = accepted[0];
    // An empty expected prefix accepts any reply before the other prefixes or the extra models are
    // looked at.
    if (expected.empty())
        return true;
    for (const std::string_view prefix : accepted) {
        if (!prefix.empty() && reply.startsWith(QByteArrayView(prefix.data(), prefix.size())))
            return true;
    }
    if (const acquisition::ProbeProfile* profile = instruments::ProfileOf(number)) {
        for (const std::string_view model : profile->Quirks.AlsoAccepted) {
            if (!model.empty() && reply.startsWith(QByteArrayView(model.data(), model.size())))
                return true;
        }
    }
    return false;
}

// The prefix a reply matched, for the '+' that may follow it.
qsizetype MatchedLength(const QByteArray& reply, const std::array<std::string_view, 4>& accepted) {
    for (const std::string_view prefix : accepted) {
        if (!prefix.empty() && reply.startsWith(QByteArrayView(prefix.data(), prefix.size())))
            return static_cast<qsizetype>(prefix.size());
    }
    // A reply accepted through AlsoAccepted or an empty first prefix counts as matched at the
    // expected prefix's length.
    return static_cast<qsizetype>(accepted[0].size());
}

void CheckVersion(core::AppState& state, core::IMemoSink& memo, int number, double minVersion) {
    if (state.Shell.SimulationOn)
        return;
    // The version is read from LastReply, which ProbeStep has set to the normalised reply before
    // calling here.
    const std::optional<double> version =
        instruments::Probing().VersionOf(number, state.Serial.LastReply);
    // A version found is kept even when too old; a reply with no readable version fails like an
    // old one.
    if (version)
        state.Serial.Probe.ProbeVersion = *version;
    if (version && *version >= minVersion)
        return;
    memo.Append(QStringLiteral("Vers. nr. skal mindst være: ") +
                expr::FixedNumberText(minVersion, 2, state.Config.DecimalSeparator));
    memo.Append(QStringLiteral("Kontakt forhandleren for en opdatering."));
    state.Store.OperationFailed = 1;
    state.Serial.Probe.ProbeFailed = 1;
}

}  // namespace

QString MemoText(QByteArrayView reply) {
    // The meters write their degree sign as code page 437 does (byte 248, "ø" in our code
    // page): shown as a degree sign, "25°C" reads as the meter's display does.
    QByteArray text = reply.toByteArray();
    text.replace('\xf8', '\xb0');
    return core::text::DecodeWindows1252(text);
}

void WriteTimeoutLines(core::AppState& state, core::IMemoSink& memo) {
    const core::LineSettings& line = state.Serial.Line;
    static constexpr const char16_t* kParity[] = {u"ingen", u"ulige", u"lige", u"", u""};
    // Parity codes 5 and above show as "ingen"; codes 3 and 4 show nothing after the colon.
    const QString parity = QString::fromUtf16(kParity[line.Parity < 5 ? line.Parity : 0]);
    memo.Append(QStringLiteral("Baudrate:") + core::IntegerText(line.BaudRate).rightJustified(2) +
                QStringLiteral(", databits:") + core::IntegerText(line.DataBits) +
                QStringLiteral(", stopbits:") + (line.StopBits == 2 ? u'2' : u'1') +
                QStringLiteral(", paritet:") + parity);
    // The menu caption's leading space and mnemonic are no part of the name.
    memo.Append(QStringLiteral("time out, ") +
                core::NameWithoutMnemonic(state.Serial.Apparatus.displayName) +
                QStringLiteral(" slukket?"));
}

void FailWrongInstrument(core::AppState& state, core::IMemoSink& memo) {
    memo.Append(QStringLiteral("Du har måske valgt et forkert apparat"));
    memo.Append(QStringLiteral("Prøv en gang mere!"));
    state.Store.OperationFailed = 1;
    state.Serial.Probe.ProbeFailed = 1;
}

StepResult ProbeStep(core::AppState& state, core::IMemoSink& memo, int number,
                     QByteArrayView command, const std::array<std::string_view, 4>& accepted,
                     double minVersion) {
    auto& serial = state.Serial;
    // Only ProbeFailed is reset here; OperationFailed keeps the caller's value and this step only
    // ever sets it.
    serial.Probe.ProbeFailed = 0;
    StepResult result;
    result.Raw = Exchange(state, number, command);
    if (const acquisition::ProbeProfile* profile = instruments::ProfileOf(number);
        profile != nullptr && !profile->Quirks.AskAgainOn.empty() &&
        QByteArrayView(result.Raw) ==
            QByteArrayView(profile->Quirks.AskAgainOn.data(), profile->Quirks.AskAgainOn.size())) {
        // AskAgainOn must equal the whole raw reply. The second Exchange may itself retry on
        // empty, so up to four sends go out.
        result.Raw = Exchange(state, number, command);
    }
    QByteArray reply = result.Raw;
    if (state.Shell.SimulationOn) {
        // In simulation the reply becomes the expected prefix, while Raw keeps what the port
        // returned.
        reply = RawBytes(accepted[0]);
        serial.TimedOut = 0;
    }
    if (IsPadded(number)) {
        // A padded meter's busy "#SY" counts as a reply, not a time-out; this is checked before
        // the padding goes.
        if (reply == "#SY")
            serial.TimedOut = 0;
        RemovePadding(reply, number);
    }
    if (serial.TimedOut) {
        serial.LastReply = reply;
        result.TimedOut = true;
        WriteTimeoutLines(state, memo);
        state.Store.OperationFailed = 1;
        return result;
    }
    reply = instruments::Probing().NormaliseReply(state, number, reply, memo);
    serial.LastReply = reply;
    memo.Append(MemoText(reply));
    if (!Matches(number, reply, accepted)) {
        FailWrongInstrument(state, memo);
        return result;
    }
    if (minVersion > 0.0)
        CheckVersion(state, memo, number, minVersion);
    const qsizetype matched = MatchedLength(reply, accepted);
    // Accepted "PH" and a reply "PH+7.01" give matched 2 and a '+' at index 2, so PlusReply is 1.
    // It is set even when the version check failed.
    serial.Probe.PlusReply = reply.size() > matched && reply[matched] == '+' ? 1 : 0;
    return result;
}

QByteArray QueryReply(core::AppState& state, QByteArrayView text) {
    SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    port.SendCommand(p, text);
    QByteArray reply = port.ReceiveReply(p);
    state.Serial.LastReply = reply;
    return reply;
}

char EnqHandshake(core::AppState& state) {
    constexpr int kTries = 6;
    constexpr int kPauseMs = 100;
    SerialPort port(state);
    char first = 0;
    for (int i = 0; i < kTries; ++i) {
        const QByteArray reply = QueryReply(state, QByteArrayView(&Enq, 1));
        // Where ACK ends a reply, the reply layer takes it off: a lone ACK comes back empty.
        const bool endedByAck = !state.Serial.TimedOut && state.Serial.Apparatus.terminator == Ack;
        port.PauseMs(state.Serial.CurrentPort, kPauseMs);
        // An empty reply counts as ACK only when the terminator is ACK and the query did not time
        // out; otherwise it gives 0 and the loop goes on.
        first = !reply.isEmpty() ? reply[0] : endedByAck ? Ack : '\0';
        if (first == Ack)
            break;
    }
    return first;
}

}  // namespace velora::acquisition
