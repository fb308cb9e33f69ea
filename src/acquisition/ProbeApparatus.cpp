/*
 * Connects one instrument number. It resets the reply settings to plain defaults and checks the
 * number's range. For a number with a profile, it then applies that profile's reply settings and
 * line, writes its hint lines and hands over to the family's probing code. A number in range
 * without a profile keeps the defaults and counts as connected, because OperationFailed was
 * cleared at the start.
 */
#include "acquisition/ProbeApparatus.h"

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ProbeExchange.h"
#include "acquisition/SerialPort.h"
#include "acquisition/TableValues.h"
#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/Sinks.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

void ApplyReplySettings(core::AppState& state, const ProbeProfile& profile) {
    auto& a = state.Serial.Apparatus;
    a.timeoutSeconds = profile.TimeoutSeconds;
    a.sendSuffix = QByteArray(profile.Suffix.data(), static_cast<qsizetype>(profile.Suffix.size()));
    a.terminator = profile.Terminator;
    a.lineControl = profile.LineControl;
}

bool NeedsExchange(const ProbeProfile& profile) {
    // A profile that sets no line (the sound card's) has no line to exchange on.
    return profile.Kind != ProbeKind::NoCheck && profile.Line.Baud != 0;
}

}  // namespace

void ApplyLine(core::AppState& state, const ProfileLine& line) {
    // Baud 0, the sound card's profile, leaves the port's line as it is.
    if (line.Baud <= 0)
        return;
    SerialPort(state).SetLineParameters(state.Serial.CurrentPort, line.Baud, line.Parity,
                                        line.DataBits, line.StopBits);
}

void ProbeApparatus(core::AppState& state, int number, core::IMemoSink& memo) {
    auto& a = state.Serial.Apparatus;
    state.Store.OperationFailed = 0;
    // These defaults stay in force for a number without a profile: 1 s, CR LF appended, CR ending
    // a reply, modem lines as the driver has them.
    a.timeoutSeconds = 1;
    a.sendSuffix = QByteArray("\r\n");
    a.terminator = '\r';
    a.lineControl = 0;
    state.Serial.Probe.PlusReply = 0;
    a.apparatus = static_cast<std::uint16_t>(number);
    if (number > apparatus::Highest || number < 0) {
        core::MessageDialog(state, QStringLiteral("Øg Max_apparat!"), core::KindWarning,
                            core::BtnOK);
        state.Store.OperationFailed = 1;
        return;
    }
    if (const ProbeProfile* profile = instruments::ProfileOf(number)) {
        ApplyReplySettings(state, *profile);
        const bool portOpen = SerialPort(state).IsOpen(state.Serial.CurrentPort);
        // A NoCheck profile or one without a line is let through on a closed port, since it makes
        // no exchange.
        if (!state.Shell.SimulationOn && NeedsExchange(*profile) && !portOpen) {
            // The meter on its own interface is asked on the current port too; without one
            // there is nobody to ask.
            memo.Append(QStringLiteral("Der er ingen ledige com-porte"));
            state.Store.OperationFailed = 1;
            return;
        }
        // The line is applied only where it can take effect: on an open port, or in simulation,
        // where it is only remembered.
        if (portOpen || state.Shell.SimulationOn)
            ApplyLine(state, profile->Line);
        for (const std::string_view hint : profile->Hints) {
            if (!hint.empty())
                memo.Append(Utf8Text(hint));
        }
        instruments::Probing().RunProfile(state, *profile, memo);
    }
    // A failure from the checks above or from RunProfile leaves both connected flags as they were.
    if (!state.Store.OperationFailed) {
        state.Shell.InstrumentConnected = 1;
        state.Serial.Probe.SecondConnected = 1;
    }
}

}  // namespace velora::acquisition
