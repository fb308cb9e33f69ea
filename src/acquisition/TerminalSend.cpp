#include "acquisition/TerminalSend.h"

#include <algorithm>

#include <cmath>

#include "acquisition/BlockExchange.h"
#include "acquisition/MetraHitFrames.h"
#include "acquisition/ProbeExchange.h"
#include "acquisition/ReplyNormalising.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/Sinks.h"
#include "core/text/Windows1252.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

using K = TerminalStepKind;

TerminalStep Send(QByteArray bytes) {
    return {K::Send, std::move(bytes), 0};
}
TerminalStep Pause(int ms) {
    return {K::Pause, {}, ms};
}
TerminalStep Just(K kind) {
    return {kind, {}, 0};
}
QByteArray Bytes(std::initializer_list<std::uint8_t> bytes) {
    QByteArray out;
    for (const std::uint8_t b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// The UV photometer takes "P", "Q", or G/T/S followed by an integer; anything else sends
// nothing.
std::vector<TerminalStep> UvCommand(const QString& text) {
    if (text == QLatin1String("P") || text == QLatin1String("Q"))
        return {Send(text.toLatin1())};
    if (text.isEmpty() || !QStringView(u"GTS").contains(text[0]))
        return {};
    const auto value = core::ParseInteger(QStringView(text).mid(1));
    if (!value)
        return {};
    return {Send(text.left(1).toLatin1() + core::IntegerText(*value).toLatin1())};
}

// The turbidity kit: one of three lamp commands, or all three.
std::vector<TerminalStep> KitCommand(const QString& text) {
    const QByteArray lamps[] = {Bytes({'P', 0x03, 0xAD}), Bytes({'P', 0x00, 0xB0}),
                                Bytes({'P', 0x01, 0xAF})};
    if (text == QLatin1String("4"))
        return {Send(lamps[0] + lamps[1] + lamps[2])};
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'3')
        return {Send(lamps[text[0].unicode() - u'1'])};
    return {};
}

std::vector<TerminalStep> BuretteDose(const BuretteSettings& b) {
    // A burette without its settings has no volume to dose.
    if (b.S1 == 0)
        return {};
    const long long value = std::llround(double(b.S2) * double(b.S3) * 0.001 / double(b.S1));
    return {Send("Ba0" + core::IntegerText(value).toLatin1()), Just(K::BuretteBlock), Pause(2000),
            Just(K::BuretteBlock)};
}

}  // namespace

TerminalPlan TerminalSendPlan(int number, const QString& text, const TerminalSendContext& context) {
    TerminalPlan plan;
    const QByteArray typed = core::text::EncodeWindows1252(text);
    auto& steps = plan.Steps;
    using T = instruments::TerminalSendKind;
    switch (instruments::Instrument(number).Terminal) {
        case T::EnqThenTyped:
            steps = {Just(K::EnqHandshake), Send(typed)};
            break;
        case T::ProtocolQuery:
            steps = {Send(BuildFrame(128))};
            break;
        case T::WakeThenTyped:
            plan.QueryBlankFirst = true;
            steps = {Send(typed)};
            break;
        case T::ProtocolAll:
            steps = {Send(BuildFrame(149))};
            break;
        case T::FlushThenBlank:
            steps = {Just(K::Flush), Send(" ")};
            break;
        case T::MultilogRequest:
            steps = {Send(Bytes({0xEB, 0x92, 0x5F, 0x01}))};
            break;
        case T::BuretteDose:
            plan.FlushFirst = false;
            plan.StartsTimer = false;
            steps = BuretteDose(context.Burette);
            break;
        case T::EcologRequest:
            steps = {Send(Bytes({0xEB, 0x92, 0xAA}))};
            break;
        case T::UvMiniBlocks:
            steps = {Send(context.QueryCommand), Just(K::UvMiniBlocks)};
            break;
        case T::MetraHitRequest:
            steps = {Send(MetraHitRequest(5, context.MetraHitMode))};
            break;
        case T::LabReset:
            steps = {Send(Bytes({0x23, 0x68, 0x00, 0x00})),
                     Send(Bytes({0x73, 0xA2, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x00, 0x42, 0x00})),
                     Pause(100),
                     Send(Bytes({0x23, 0x56, 0x00, 0x00})),
                     Pause(100),
                     Send(Bytes({0x23, 0x09, 0x00, 0x00}))};
            break;
        case T::FramedText:
            steps = {Send(Stx + typed + QByteArray(5, '\0') + Etx)};
            break;
        case T::UvCommand:
            steps = UvCommand(text);
            break;
        case T::KitCommand:
            steps = KitCommand(text);
            break;
        case T::Typed:
            steps = {Send(typed)};
            break;
    }
    return plan;
}

void RunTerminalPlan(core::AppState& state, const TerminalPlan& plan, core::IMemoSink& memo) {
    SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    const auto number = state.Shell.ApparatusNumber;
    if (plan.FlushFirst)
        port.FlushInput(p, number);
    if (plan.QueryBlankFirst)
        state.Serial.LastReply = QueryReply(state, " ");
    if (plan.StartsTimer)
        state.Run.AcquisitionKind = core::AcquireTerminal;
    for (const TerminalStep& step : plan.Steps) {
        switch (step.Kind) {
            case K::Send:
                port.SendCommand(p, step.Bytes);
                break;
            case K::Pause:
                port.PauseMs(p, step.Ms);
                break;
            case K::Flush:
                port.FlushInput(p, number);
                break;
            case K::EnqHandshake:
                EnqHandshake(state);
                break;
            case K::UvMiniBlocks: {
                const QByteArray blocks = UvMiniBlocks(state);
                memo.Append(blocks.isEmpty() ? QStringLiteral("kommunikationsfejl")
                                             : MemoText(blocks));
            } break;
            case K::BuretteBlock:
                memo.Append(MemoText(port.ReceiveReply(p)));
                break;
        }
    }
    if (plan.StartsTimer)
        state.Run.TimerEnabled = true;
}

}  // namespace velora::acquisition
