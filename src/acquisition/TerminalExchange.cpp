/*
 * Carries out the terminal window's actions on the current port. Dialog, Status and the
 * non-single-reply Receive first call StopTerminalTimer, which only acts while kind 19 is running,
 * and then switches acquisition back to timed readings. TerminalReceive lets the instrument's
 * terminal row choose one of three ways: a single reply, or everything waiting, or everything
 * waiting once a streamed listing has settled. The bytes are then split into memo lines.
 * TerminalDialog stamps each line with seconds since the session's first exchange, and
 * TerminalTick uses Run.Busy so that two ticks never overlap.
 */
#include "acquisition/TerminalExchange.h"

#include "acquisition/DecoderTable.h"
#include "acquisition/ProbeExchange.h"
#include "acquisition/SerialPort.h"
#include "acquisition/TerminalText.h"
#include "core/AppState.h"
#include "core/Sinks.h"
#include "core/text/Windows1252.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

// This bounds the settling wait. For example, with a 50 ms pause there are at most 101 pauses,
// about 5 s.
constexpr int kListingChecks = 100;

}  // namespace

void StopTerminalTimer(core::AppState& state) {
    if (state.Run.AcquisitionKind != core::AcquireTerminal)
        return;
    state.Run.TimerEnabled = false;
    state.Run.AcquisitionKind = core::AcquireTimedReading;
}

void TerminalReceive(core::AppState& state, core::IMemoSink& memo, const TerminalSession& session,
                     const std::function<void(int)>& showCount) {
    SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    const int number = state.Shell.ApparatusNumber;
    const instruments::TerminalRow& row = instruments::Instrument(number).Term;
    if (row.Receive == instruments::TerminalReceiveKind::OneReply) {
        // The single reply goes straight to the memo, and this path returns before the timer is
        // stopped.
        memo.Append(MemoText(port.ReceiveReply(p)));
        return;
    }
    StopTerminalTimer(state);
    // For a listing this is the count before the first pause, which the loop compares against. For
    // other kinds it is the final count.
    int n = port.BytesWaiting(p);
    if (row.Receive == instruments::TerminalReceiveKind::Listing) {
        // A streamed listing is taken once the count stops changing.
        const int pause = row.ListingPauseMs;
        port.PauseMs(p, pause);
        for (int i = 0; i < kListingChecks; ++i) {
            const int before = n;
            n = port.BytesWaiting(p);
            if (showCount)
                showCount(n);
            // Two equal counts in a row mean the sender has stopped; showCount sees every count
            // taken on the way.
            if (n == before)
                break;
            port.PauseMs(p, pause);
        }
    }
    // With nothing waiting, the empty-buffer line is written and the port is not read at all.
    if (n == 0) {
        memo.Append(QStringLiteral("buffer tom"));
        return;
    }
    state.Serial.LastReply.clear();
    // ReadWaiting fills ReceiveBuffer and returns how many bytes it holds; the view below covers
    // only those bytes.
    const std::int32_t count = port.ReadWaiting(p);
    const auto& buffer = state.Serial.ReceiveBuffer;
    const QByteArrayView bytes(reinterpret_cast<const char*>(buffer.data()), count);
    for (const QString& line :
         SplitReceived(number, bytes, state.Config.DecimalSeparator, session.ListNumbers)) {
        memo.Append(line);
    }
}

void TerminalDialog(core::AppState& state, core::IMemoSink& memo, TerminalSession& session,
                    const QString& text) {
    StopTerminalTimer(state);
    SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    const int number = state.Shell.ApparatusNumber;
    const std::int64_t began = state.Clock().NowMs();
    // On an empty memo the header is written and the clock starts at this exchange, so the first
    // line shows 0 seconds.
    if (memo.Lines().isEmpty()) {
        memo.Append(QString::fromUtf16(DialogHeader));
        session.DialogStartMs = began;
    }
    // The line's index counts the lines already in the memo, e.g. 1 when only the header is there.
    const int index = static_cast<int>(memo.Lines().size());
    // The text is sent only when nothing is waiting. Otherwise the waiting reply is taken and the
    // typed text is not sent.
    QByteArray reply = port.BytesWaiting(p) == 0
                           ? QueryReply(state, core::text::EncodeWindows1252(text))
                           : port.ReceiveReply(p);
    if (instruments::Instrument(number).Term.DialogDecodes) {
        InstrumentMenuValues menus;
        // A fresh, default InstrumentMenuValues is used, and the decoder's text replaces the raw
        // reply.
        reply = ParseReading(number, {reply, menus, false}).Decoding.Text;
    }
    // For example, began 12500 ms with a start of 10000 ms gives 2.5 seconds.
    const double seconds = static_cast<double>(began - session.DialogStartMs) / 1000.0;
    memo.Append(DialogLine(index, seconds, MemoText(reply), state.Config.DecimalSeparator));
}

void TerminalStatus(core::AppState& state, core::IMemoSink& memo) {
    StopTerminalTimer(state);
    memo.Append(StatusLine(SerialPort(state).BytesWaiting(state.Serial.CurrentPort)));
}

int TerminalTick(core::AppState& state, bool barVisible) {
    auto& run = state.Run;
    // A busy tick returns -1 without touching the port, and it leaves Busy as it found it.
    if (run.Busy)
        return -1;
    run.Busy = true;
    const int n = SerialPort(state).BytesWaiting(state.Serial.CurrentPort);
    // A hidden bar still gets this count, but ticking stops afterwards.
    if (!barVisible)
        StopTerminalTimer(state);
    run.Busy = false;
    return n;
}

}  // namespace velora::acquisition
