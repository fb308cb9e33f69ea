/*
 * Runs the exchange that decides whether the instrument on the current serial port is the one a
 * probe profile describes, dispatching on the profile's kind to a frame exchange, an instrument's
 * own procedure or the identification step with per-instrument extra steps. Every path reports
 * through the shared state: OperationFailed and ProbeFailed mark a refused instrument, TimedOut
 * and LastReply hold the last exchange, and memo collects the lines shown to the user. Retries
 * clear the failure flags before trying again; the setup steps after a success clear TimedOut so a
 * silent setup command does not count against the probe.
 */
#include "instruments/ProfileSteps.h"

#include <algorithm>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ProbeApparatus.h"
#include "acquisition/ProbeExchange.h"
#include "acquisition/ProbeProfile.h"
#include "acquisition/ReplyNormalising.h"
#include "acquisition/SerialPort.h"
#include "acquisition/TableValues.h"
#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/Sinks.h"
#include "core/text/NumberRead.h"
#include "instruments/InstrumentTable.h"
#include "instruments/LabLink.h"
#include "instruments/MetraHitFrames.h"
#include "instruments/ProbeHints.h"
#include "instruments/ProbeReplies.h"

namespace velora::acquisition {

namespace {

namespace an = apparatus;

// Answer at 1200 baud, and are then switched to 9600.
constexpr int kFasterLine[] = {4, 6, 8, 14, 15, 18};
// Of those, the ones that answer the switch.
constexpr int kSwitchIsQuery[] = {4, 8};
// Read one reading unasked and check that it decodes.
constexpr int kUnaskedReading[] = {31, 58, 65, 89};
// Asked once with their reading query, the decoded reading checked.
constexpr int kAskedReading[] = {86, 115, 116, 121, 125, 131, 135};
// Asked with the profile's command; an echo fails.
constexpr int kPlainQuery[] = {59, 79, 113};
// No identification is known for these yet: they connect without an exchange.
constexpr int kNotChecked[] = {60, 84, 85, 102, 122};
// Answer the calculator link's data request with an acknowledge packet.
constexpr int kLinkInterfaces[] = {93, 94, 103};

// Pauses in milliseconds, and the reply size and line counts the BioOrbit and Lambda exchanges
// expect; Pause skips every wait while simulating.
constexpr int kSwitchPauseMs = 200;
constexpr int kShortPauseMs = 100;
constexpr int kBaudChangePauseMs = 500;
constexpr int kBioOrbitReplyLength = 401;
constexpr std::uint16_t kBioOrbitLines = 13;
constexpr std::uint16_t kLambdaLines = 3;

// Only OperationFailed is read, so a step that sets just that flag still counts as failed here.
bool Failed(const core::AppState& state) {
    return state.Store.OperationFailed != 0;
}

// Forgets a failed attempt before the next one.
void Retry(core::AppState& state) {
    // Clears both flags that Fail sets, so a retry after a timeout starts as if nothing had
    // failed.
    state.Store.OperationFailed = 0;
    state.Serial.Probe.ProbeFailed = 0;
}

void Pause(core::AppState& state, int ms) {
    if (!state.Shell.SimulationOn)
        SerialPort(state).PauseMs(state.Serial.CurrentPort, ms);
}

void Send(core::AppState& state, QByteArrayView text) {
    SerialPort(state).SendCommand(state.Serial.CurrentPort, text);
}

void Fail(core::AppState& state) {
    state.Store.OperationFailed = 1;
    state.Serial.Probe.ProbeFailed = 1;
}

// Takes the line by value, so the profile's own line stays unchanged and can be applied again
// later.
ProfileLine WithBaud(ProfileLine line, std::int32_t baud) {
    line.Baud = baud;
    return line;
}

// The identification step with the checks of the profile: an echo and a reply too short fail.
StepResult Step(core::AppState& state, const ProbeProfile& p, core::IMemoSink& memo,
                QByteArrayView command) {
    // Echo and length checks run only on a real reply: a failed, timed-out or simulated step
    // returns first. For example, sending "ID?" and getting "ID?" back fails as an echo, and with
    // MinReplyLength 5 a 3-byte reply fails as too short.
    const StepResult r = ProbeStep(state, memo, p.Number, command, p.Accepted, p.MinVersion);
    if (Failed(state) || r.TimedOut || state.Shell.SimulationOn)
        return r;
    const bool echo = p.EchoCheck && r.Raw == command;
    const bool tooShort = p.MinReplyLength > 0 && r.Raw.size() < p.MinReplyLength;
    if (echo || tooShort)
        FailWrongInstrument(state, memo);
    return r;
}

StepResult Step(core::AppState& state, const ProbeProfile& p, core::IMemoSink& memo) {
    // Uses the profile's own command bytes as the identification command.
    return Step(state, p, memo, QByteArrayView(p.Command.data(), p.Command.size()));
}

// How an instrument that answers at a slow line is moved to 9600 baud.
struct SpeedUp {
    QByteArrayView Command;                 // what tells the instrument to switch
    bool Answers = false;                   // it replies to the switch
    int PauseMs = kSwitchPauseMs;           // how long it takes to switch
    const char16_t* TimeoutNote = nullptr;  // written before the try at 9600
    bool ProbeAgain = false;                // identify it once more at the new rate
};

// Probes at the profile's line; an instrument that is silent there may have been switched by an
// earlier connection and is tried at 9600. One that answers is switched to 9600.
void ProbeThenSpeedUp(core::AppState& state, const ProbeProfile& p, core::IMemoSink& memo,
                      const SpeedUp& up) {
    // A timeout sends control to the 9600 attempt, whose result is left in the state flags.
    const StepResult slow = Step(state, p, memo);
    if (slow.TimedOut) {
        if (up.TimeoutNote != nullptr)
            memo.Append(QString::fromUtf16(up.TimeoutNote));
        // The slow attempt's failure is cleared, so only the 9600 attempt decides the outcome.
        Retry(state);
        ApplyLine(state, WithBaud(p.Line, 9600));
        Step(state, p, memo);
        return;
    }
    if (Failed(state))
        return;
    // A switch that answers is sent with QueryReply, which waits for the reply; otherwise the
    // command is only sent.
    if (up.Answers)
        QueryReply(state, up.Command);
    else
        Send(state, up.Command);
    memo.Append(Utf8Text(instruments::hint::Baud9600));
    Pause(state, up.PauseMs);
    // The port moves to 9600 after the instrument has had PauseMs to switch.
    ApplyLine(state, WithBaud(p.Line, 9600));
    if (up.ProbeAgain)
        Step(state, p, memo);
}

// Probes at the profile's line, then switches a recognised meter to 1200 baud with "B2", so later
// reading happens at 1200.
void DigitalMeter(core::AppState& state, const ProbeProfile& p, core::IMemoSink& memo) {
    const StepResult first = Step(state, p, memo);
    if (first.TimedOut) {
        // Left at 1200 by an earlier connection: back to 300 first.
        Retry(state);
        // The "B0" command must be sent at 1200, the rate the meter was left at, before the port
        // returns to the profile's line.
        ApplyLine(state, WithBaud(p.Line, 1200));
        QueryReply(state, "B0");
        ApplyLine(state, p.Line);
        Step(state, p, memo);
    }
    // Reached after either the first or the retried step; a failure in either stops before the
    // switch.
    if (Failed(state))
        return;
    QueryReply(state, "B2");
    memo.Append(QStringLiteral("Baudrate sættes til 1200"));
    ApplyLine(state, WithBaud(p.Line, 1200));
}

void MettlerCollege(core::AppState& state, const ProbeProfile& p, core::IMemoSink& memo) {
    StepResult r = Step(state, p, memo);
    // On a timeout it flushes stale input and retries at 2400 baud with the line settings 'E', 7,
    // 1.
    if (r.TimedOut) {
        Retry(state);
        SerialPort(state).FlushInput(state.Serial.CurrentPort,
                                     static_cast<std::uint16_t>(p.Number));
        ApplyLine(state, ProfileLine{2400, 'E', 7, 1});
        r = Step(state, p, memo);
    }
    if (Failed(state) || state.Shell.SimulationOn)
        return;
    SerialPort port(state);
    // Two further reply lines are read into the memo; any timeout they cause is then cleared so
    // the probe still counts as passed.
    for (int i = 0; i < 2; ++i)
        memo.Append(MemoText(port.ReceiveReply(state.Serial.CurrentPort)));
    state.Serial.TimedOut = 0;
}

void Metex(core::AppState& state, const ProbeProfile& p, core::IMemoSink& memo) {
    const StepResult first = Step(state, p, memo);
    // A silent meter is retried with 'C' as the reply terminator, together with a memo note about
    // temperature measuring.
    if (first.TimedOut) {
        state.Serial.Apparatus.terminator = 'C';
        memo.Append(QStringLiteral("Temperaturmåling? se hjælp om METEX!"));
        Retry(state);
        Step(state, p, memo);
    }
    // The warning dialog appears after either attempt succeeds.
    if (!Failed(state)) {
        core::MessageDialog(state, QStringLiteral("Benyt ikke COMM-tasten på Metex!"),
                            core::KindWarning, core::BtnOK);
    }
}

// Reads the wavelength range a Cecil reports, for its menu.
void CecilRange(core::AppState& state) {
    // Each query's reply is trimmed and read as a number; an empty or unreadable reply gives 0.0
    // for that end of the range.
    const auto number = [&state](QByteArrayView ask) {
        const QByteArray reply = QueryReply(state, ask);
        return core::text::ReadNumber(QString::fromLatin1(reply).trimmed()).value_or(0.0);
    };
    state.Serial.Probe.WavelengthLow = number("?RPTl");
    state.Serial.Probe.WavelengthHigh = number("?RPTu");
    // The range queries must not leave a timeout behind, as the probe has already passed.
    state.Serial.TimedOut = 0;
}

// Numbers in kFasterLine go to ProbeThenSpeedUp with "B9600", a 200 ms pause and no note; the rest
// run the identification step with the preparation, retries and setup chosen by number below.
void RunStep(core::AppState& state, const ProbeProfile& p, core::IMemoSink& memo) {
    const int n = p.Number;
    if (In(kFasterLine, n))
        return ProbeThenSpeedUp(state, p, memo, {"B9600", In(kSwitchIsQuery, n)});
    switch (n) {
        case an::MettlerCollege:
            return MettlerCollege(state, p, memo);
        case an::Metex:
            return Metex(state, p, memo);
        case an::DigitalMeter:
            return DigitalMeter(state, p, memo);
        case an::UltrospecII:
            return ProbeThenSpeedUp(
                state, p, memo,
                {"BAUD 9600", false, kBaudChangePauseMs, u"Prøver med 9600 Baudrate", true});
        case an::HamegHM407:
        case an::HamegHM1507:
            // Wakes the interface first.
            Send(state, " ");
            Pause(state, kShortPauseMs);
            break;
        case an::HitachiU1100:
            Pause(state, kShortPauseMs);
            break;
        case an::Lambda2:
            // The Lambda 2 reply spans three lines; the count is set back to 1 straight after the
            // step.
            state.Serial.ExpectedLineCount = kLambdaLines;
            break;
        default:
            break;
    }
    StepResult r = Step(state, p, memo);
    if (n == an::Lambda2)
        state.Serial.ExpectedLineCount = 1;
    // A Fluke 8845 timeout only adds cabling advice and stays failed; a CDM210 is sent ">CE" and
    // identified once more.
    if (r.TimedOut) {
        if (n == an::Fluke8845) {
            memo.Append(QStringLiteral("Vælg port RS232 C på metret\nog benyt nul-model kabel"));
        } else if (n == an::CDM210) {
            QueryReply(state, ">CE");
            Retry(state);
            r = Step(state, p, memo);
        }
    }
    // A PHM92 that answered "{O" is asked a second time, and that answer decides.
    if (n == an::PHM92 && !Failed(state) && state.Serial.LastReply == "{O") {
        r = Step(state, p, memo);
    }
    // A TitroLine answering "ERROR:Command" is sent "EX" and, after a short pause, identified
    // again.
    if (n == an::TitroLine96 && !Failed(state) &&
        state.Serial.LastReply.startsWith("ERROR:Command")) {
        QueryReply(state, "EX");
        Pause(state, kShortPauseMs);
        Retry(state);
        r = Step(state, p, memo);
    }
    // The setup below runs only for an instrument that passed on a real port.
    if (Failed(state) || state.Shell.SimulationOn)
        return;
    switch (n) {
        case an::Keithley2000:
            Send(state, "INIT:CONT OFF;:ABORT");
            break;
        case an::CDM210:
            state.Serial.Apparatus.terminator = 'm';
            break;
        case an::Ultrospec3000: {
            const QByteArray reply = QueryReply(state, "control");
            // A busy Ultrospec 3000 is marked failed even though it identified itself.
            if (reply.startsWith("E93 Busy")) {
                memo.Append(MemoText(reply) + QStringLiteral("! Ultraspec 3000 varmer op, vent"));
                Fail(state);
            }
            break;
        }
        case an::HamegHM407:
        case an::HamegHM1507:
            QueryReply(state, "RM0");
            break;
        case an::Cecil1000:
        case an::Cecil2000:
            CecilRange(state);
            break;
        case an::DiVA:
            QueryReply(state, "[I10]");
            memo.Append(QStringLiteral("Integrationstid sat til 0,1s"));
            break;
        case 70:
            memo.Append(QStringLiteral("Calibreringsdata læses..."));
            break;
        default:
            break;
    }
    // Clears any timeout left by the setup queries above.
    state.Serial.TimedOut = 0;
}

void RunFrame(core::AppState& state, const ProbeProfile& p, core::IMemoSink& memo) {
    // The profile's first command byte is the frame's code, so a Frame profile needs a non-empty
    // command.
    const QByteArray frame = instruments::BuildFrame(static_cast<std::uint8_t>(p.Command.at(0)));
    const StepResult r = ProbeStep(state, memo, p.Number, frame, p.Accepted, p.MinVersion);
    // Only for the DM450 does the memo get a cause for the failure.
    if (p.Number == an::DM450) {
        if (r.TimedOut)
            memo.Append(QStringLiteral("time_out, remote disp?"));
        else if (Failed(state))
            memo.Append(QStringLiteral("versionsfejl"));
    }
    if (Failed(state) || state.Shell.SimulationOn)
        return;
    if (p.Number == an::PTM100) {
        // The PTM100 is sent frame code 130 with one zero byte as its data.
        Send(state, instruments::BuildFrame(130, QByteArrayView("\0", 1)));
    } else if (p.Number == 55) {
        memo.Append(QStringLiteral("PHTM indstillet til ikke at sende kontinuert"));
    }
}

// One reading, asked for or sent unasked, that must arrive and decode to a value.
void OneReading(core::AppState& state, const ProbeProfile& p, core::IMemoSink& memo,
                QByteArrayView query) {
    SerialPort port(state);
    const int at = state.Serial.CurrentPort;
    // Flushing first stops a reading that is already buffered from being taken as the reply.
    port.FlushInput(at, static_cast<std::uint16_t>(p.Number));
    // An empty query means the instrument sends unasked, so the code only listens.
    if (!query.isEmpty())
        port.SendCommand(at, query);
    const QByteArray reply = port.ReceiveReply(at);
    state.Serial.LastReply = reply;
    if (state.Serial.TimedOut) {
        WriteTimeoutLines(state, memo);
        state.Store.OperationFailed = 1;
        return;
    }
    const QByteArray decoded = DecodeForProbe(state, p.Number, reply);
    memo.Append(MemoText(decoded));
    // A decoder result that is empty, "no data" or "error" means the bytes were not a reading from
    // this instrument.
    if (decoded.isEmpty() || decoded == "no data" || decoded == "error")
        FailWrongInstrument(state, memo);
}

// Command 6 asks the MetraHIT who it is; it answers with its model and battery voltage.
void MetraHitProbe(core::AppState& state, core::IMemoSink& memo) {
    SerialPort port(state);
    const int at = state.Serial.CurrentPort;
    port.FlushInput(at, apparatus::MetraHit);
    port.SendCommand(at, instruments::MetraHitRequest(6, 0));
    const QByteArray reply = port.ReceiveReply(at);
    // LastReply holds the identity read out of the frame, not the raw bytes.
    state.Serial.LastReply = instruments::MetraHitIdentity(reply);
    if (reply.isEmpty()) {
        WriteTimeoutLines(state, memo);
        state.Store.OperationFailed = 1;
        return;
    }
    memo.Append(MemoText(state.Serial.LastReply));
    // A reply of 13 bytes or fewer fails as the wrong instrument.
    if (reply.size() <= 13)
        FailWrongInstrument(state, memo);
}

void BioOrbit(core::AppState& state, core::IMemoSink& memo) {
    state.Serial.ExpectedLineCount = kBioOrbitLines;
    // While simulating nothing is sent and the instrument is accepted at once.
    const QByteArray reply = state.Shell.SimulationOn ? QByteArray() : QueryReply(state, "H");
    state.Serial.ExpectedLineCount = 1;
    // With 13 lines expected, a reply of at least kBioOrbitReplyLength bytes is accepted; a
    // shorter one gets a start prompt in the memo and fails.
    if (state.Shell.SimulationOn || reply.size() >= kBioOrbitReplyLength) {
        memo.Append(QStringLiteral("BioOrbit luminometer"));
        return;
    }
    memo.Append(QStringLiteral("Tryk på start til »pr.on« vises"));
    Fail(state);
}

void SoundCard(core::AppState& state, core::IMemoSink& memo) {
    // Sound is recorded for real: connecting the card ends simulated measuring.
    if (state.Shell.SimulationOn) {
        state.Shell.SimulationOn = 0;
        memo.Append(QStringLiteral("Simulation slået fra!"));
    }
    // With a capture device the card is accepted and the SoundCardAccepted callback runs, if one
    // is set; without one the probe fails.
    if (state.Sound().CaptureDeviceExists()) {
        memo.Append(QStringLiteral("Der er et 16 bits lydkort i pc'en"));
        memo.Append(QStringLiteral("Tast ok"));
        if (state.Sound().SoundCardAccepted)
            state.Sound().SoundCardAccepted();
        return;
    }
    memo.Append(QStringLiteral("Der er ikke et 16 bits lydkort i pc'en"));
    if (!state.SoundView.SoundInMessage.isEmpty())
        memo.Append(state.SoundView.SoundInMessage);
    state.Store.OperationFailed = 1;
}

void LinkInterfaceProbe(core::AppState& state, core::IMemoSink& memo) {
    const QByteArray reply = instruments::LabInterfaceReply(state, state.Serial.CurrentPort);
    state.Serial.LastReply = reply;
    if (reply.isEmpty()) {
        WriteTimeoutLines(state, memo);
        state.Store.OperationFailed = 1;
        return;
    }
    // The link talks in binary packets: shown as characters they are boxes, so the memo gets
    // the bytes in hexadecimal.
    memo.Append(QStringLiteral("Svar: ") + QString::fromLatin1(reply.toHex(' ')));
    // Any reply that is not the link's acknowledge packet fails as the wrong instrument.
    if (!instruments::IsLabAcknowledge(reply))
        FailWrongInstrument(state, memo);
}

void RunOwn(core::AppState& state, const ProbeProfile& p, core::IMemoSink& memo) {
    const int n = p.Number;
    if (n == an::SoundCard)
        return SoundCard(state, memo);
    if (n == an::BioOrbit)
        return BioOrbit(state, memo);
    // Only the sound card and BioOrbit reach their checks while simulating; a simulated or
    // unchecked instrument returns without an exchange and counts as connected.
    if (state.Shell.SimulationOn || In(kNotChecked, n))
        return;
    if (n == apparatus::MetraHit)
        return MetraHitProbe(state, memo);
    if (In(kLinkInterfaces, n))
        return LinkInterfaceProbe(state, memo);
    if (In(kUnaskedReading, n))
        return OneReading(state, p, memo, {});
    if (In(kAskedReading, n)) {
        const std::string_view query = instruments::Instrument(n).Reading.Query;
        return OneReading(state, p, memo, QByteArrayView(query.data(), query.size()));
    }
    if (In(kPlainQuery, n)) {
        // Only an echo fails a plain query; any other reply is accepted.
        const QByteArray command = RawBytes(p.Command);
        const QByteArray reply = QueryReply(state, command);
        if (state.Serial.TimedOut) {
            WriteTimeoutLines(state, memo);
            state.Store.OperationFailed = 1;
            return;
        }
        memo.Append(MemoText(reply));
        if (reply == command)
            FailWrongInstrument(state, memo);
        return;
    }
    // The Shimadzu passes when the ENQ handshake answers Ack; numbers not named in this function
    // return with no exchange and no failure.
    if (n == an::ShimadzuUVmini) {
        if (EnqHandshake(state) == Ack) {
            memo.Append(MemoText(QByteArray(1, Ack) + "spektrofotometer"));
            return;
        }
        WriteTimeoutLines(state, memo);
        state.Store.OperationFailed = 1;
    }
}

}  // namespace

void RunProfile(core::AppState& state, const ProbeProfile& profile, core::IMemoSink& memo) {
    // NoCheck and None profiles have no exchange and leave the failure flags as they are.
    switch (profile.Kind) {
        case ProbeKind::NoCheck:
        case ProbeKind::None:
            return;
        case ProbeKind::Frame:
            return RunFrame(state, profile, memo);
        case ProbeKind::Own:
            return RunOwn(state, profile, memo);
        case ProbeKind::Step:
            return RunStep(state, profile, memo);
    }
}

}  // namespace velora::acquisition
