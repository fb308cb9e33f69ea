/*
 * Builds and runs the terminal's send plans. The step builders are what each instrument's plan
 * function uses. TerminalSendPlan encodes the text to Windows-1252 once, finds the instrument's
 * plan function through its row, and lets that function change a default plan. RunTerminalPlan
 * applies the plan's preludes in a fixed order: flush, blank query, then switching acquisition to
 * the terminal kind. It then runs the steps in order.
 */
#include "acquisition/TerminalSend.h"

#include "acquisition/ProbeExchange.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/Sinks.h"
#include "core/text/Windows1252.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

using K = TerminalStepKind;

TerminalStep SendStep(QByteArray bytes) {
    return {K::Send, std::move(bytes), 0};
}
TerminalStep PauseStep(int ms) {
    return {K::Pause, {}, ms};
}
TerminalStep JustStep(K kind) {
    return {kind, {}, 0};
}
// Each value becomes one char, so 0 and values above 127 pass through unchanged; for example,
// {0x05, 0x06} gives two bytes.
QByteArray ByteList(std::initializer_list<std::uint8_t> bytes) {
    QByteArray out;
    for (const std::uint8_t b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

TerminalPlan TerminalSendPlan(int number, const QString& text, const TerminalSendContext& context) {
    // The plan starts from its defaults (flush first, start the timer), which the instrument's
    // function may change.
    TerminalPlan plan;
    const QByteArray typed = core::text::EncodeWindows1252(text);
    instruments::TerminalPlanOf(instruments::Instrument(number).Terminal)({text, typed, context},
                                                                          plan);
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
                const QByteArray blocks = instruments::UvMiniBlocks(state);
                // An empty result from the block exchange is written as the communication-error
                // line.
                memo.Append(blocks.isEmpty() ? QStringLiteral("kommunikationsfejl")
                                             : MemoText(blocks));
            } break;
            case K::BuretteBlock:
                // The burette's block is read with ReceiveReply and written as one memo line.
                memo.Append(MemoText(port.ReceiveReply(p)));
                break;
        }
    }
    if (plan.StartsTimer)
        state.Run.TimerEnabled = true;
}

}  // namespace velora::acquisition
