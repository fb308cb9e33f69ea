// The send plan of each kind the instrument table's rows name, and the plans that send the typed
// text without anything of a family's own.

#include "instruments/TerminalPlans.h"

#include "instruments/InstrumentTable.h"

namespace velora::instruments {

namespace send {

void Typed(const TerminalSendInput& in, TerminalPlan& plan) {
    // Each plan replaces plan.Steps outright, so none of the steps the plan already held are kept.
    plan.Steps = {SendStep(in.Typed)};
}

void EnqThenTyped(const TerminalSendInput& in, TerminalPlan& plan) {
    // The ENQ handshake step comes first, then the typed text as it is.
    plan.Steps = {JustStep(TerminalStepKind::EnqHandshake), SendStep(in.Typed)};
}

void WakeThenTyped(const TerminalSendInput& in, TerminalPlan& plan) {
    // Only the flag differs from Typed; the steps are the same single send of the typed text.
    plan.QueryBlankFirst = true;
    plan.Steps = {SendStep(in.Typed)};
}

// The typed text is ignored: after the flush step, a single space is sent.
void FlushThenBlank(const TerminalSendInput&, TerminalPlan& plan) {
    plan.Steps = {JustStep(TerminalStepKind::Flush), SendStep(" ")};
}

}  // namespace send

TerminalPlanFn TerminalPlanOf(TerminalSendKind kind) {
    using T = TerminalSendKind;
    switch (kind) {
        case T::Typed:
            return send::Typed;
        case T::EnqThenTyped:
            return send::EnqThenTyped;
        case T::ProtocolQuery:
            return send::ProtocolQuery;
        case T::WakeThenTyped:
            return send::WakeThenTyped;
        case T::ProtocolAll:
            return send::ProtocolAll;
        case T::FlushThenBlank:
            return send::FlushThenBlank;
        case T::MultilogRequest:
            return send::MultilogRequest;
        case T::BuretteDose:
            return send::BuretteDose;
        case T::EcologRequest:
            return send::EcologRequest;
        case T::UvMiniBlocks:
            return send::UvMiniBlocks;
        case T::MetraHitRequest:
            return send::MetraHitRequest;
        case T::LabReset:
            return send::LabReset;
        case T::FramedText:
            return send::FramedText;
        case T::UvCommand:
            return send::UvCommand;
        case T::KitCommand:
            return send::KitCommand;
    }
    // Reached only for a value outside the listed enumerators, which then falls back to sending
    // the typed text.
    return send::Typed;
}

}  // namespace velora::instruments
