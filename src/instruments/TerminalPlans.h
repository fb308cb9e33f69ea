#pragma once
// The send plans of the terminal's "&Send", each in its protocol family's file; the instrument
// table's row names each number's plan by its kind.

#include "acquisition/TerminalSend.h"

namespace velora::instruments::send {

using acquisition::JustStep;
using acquisition::PauseStep;
using acquisition::SendStep;
using acquisition::TerminalPlan;
using acquisition::TerminalSendInput;
using acquisition::TerminalStepKind;

// TerminalPlans.cpp: the plans that only send the typed text.
void Typed(const TerminalSendInput& in, TerminalPlan& plan);
void EnqThenTyped(const TerminalSendInput& in, TerminalPlan& plan);
void WakeThenTyped(const TerminalSendInput& in, TerminalPlan& plan);
void FlushThenBlank(const TerminalSendInput& in, TerminalPlan& plan);
// InterfaceFrames.cpp
void ProtocolQuery(const TerminalSendInput& in, TerminalPlan& plan);
void ProtocolAll(const TerminalSendInput& in, TerminalPlan& plan);
// PresetStarts.cpp
void MultilogRequest(const TerminalSendInput& in, TerminalPlan& plan);
// FieldMeters.cpp
void EcologRequest(const TerminalSendInput& in, TerminalPlan& plan);
// SingleMeters.cpp
void BuretteDose(const TerminalSendInput& in, TerminalPlan& plan);
void KitCommand(const TerminalSendInput& in, TerminalPlan& plan);
// Spectrophotometers.cpp
void UvMiniBlocks(const TerminalSendInput& in, TerminalPlan& plan);
void UvCommand(const TerminalSendInput& in, TerminalPlan& plan);
// SegmentFrames.cpp
void MetraHitRequest(const TerminalSendInput& in, TerminalPlan& plan);
// LabLink.cpp
void LabReset(const TerminalSendInput& in, TerminalPlan& plan);
// TesFrames.cpp
void FramedText(const TerminalSendInput& in, TerminalPlan& plan);

}  // namespace velora::instruments::send
