#pragma once
// The reply decoders, one file per protocol family; the instrument table names each row's
// decoder. Each is a pure function of the reply, the instrument's number and its menu choices.

#include "acquisition/Decoded.h"

namespace velora::instruments::decoders {

using acquisition::Decoded;
using acquisition::DecodeInput;

using Decoder = void (*)(int number, const DecodeInput& in, Decoded& out);

// Balances (Balances.cpp).
void Numeric(int, const DecodeInput&, Decoded&);
void Sartorius(int, const DecodeInput&, Decoded&);
void FirstTen(int, const DecodeInput&, Decoded&);
void KernEw(int, const DecodeInput&, Decoded&);
void Bosch(int, const DecodeInput&, Decoded&);
void AndBalance(int, const DecodeInput&, Decoded&);
void ShinkoKern(int, const DecodeInput&, Decoded&);

// pH, ion and conductivity meters (PhMeters.cpp).
void PhMeterText(int, const DecodeInput&, Decoded&);
void PhMeterTexts(int, const DecodeInput&, Decoded&);
void Ph240Texts(int, const DecodeInput&, Decoded&);
void Conductivity(int, const DecodeInput&, Decoded&);
void JenwayPh(int, const DecodeInput&, Decoded&);
void TabField(int, const DecodeInput&, Decoded&);
void ConsortC831(int, const DecodeInput&, Decoded&);
void CommaMeters(int, const DecodeInput&, Decoded&);

// Spectrophotometers (Spectrophotometers.cpp).
void Ultrospec3000(int, const DecodeInput&, Decoded&);
void UltrospecII(int, const DecodeInput&, Decoded&);
void Lambda2(int, const DecodeInput&, Decoded&);
void Spectro53(int, const DecodeInput&, Decoded&);
void DeleteSnd(int, const DecodeInput&, Decoded&);
void CutAtTab(int, const DecodeInput&, Decoded&);
void Sample(int, const DecodeInput&, Decoded&);
void Intensity(int, const DecodeInput&, Decoded&);
void Cecil(int, const DecodeInput&, Decoded&);
void Genesys(int, const DecodeInput&, Decoded&);

// One number text per query (ScpiMeters.cpp).
void Keithley(int, const DecodeInput&, Decoded&);
void DeletePrompt(int, const DecodeInput&, Decoded&);
void Hameg8130(int, const DecodeInput&, Decoded&);
void MilliScaled(int, const DecodeInput&, Decoded&);
void NoSpaces(int, const DecodeInput&, Decoded&);

// ASCII display texts (MetexAscii.cpp).
void MetexText(int, const DecodeInput&, Decoded&);
void WordMeters(int, const DecodeInput&, Decoded&);
void Fluke867(int, const DecodeInput&, Decoded&);
void Prema(int, const DecodeInput&, Decoded&);

// The elma/TES binary frames (TesFrames.cpp).
void MultimeterFrame(int, const DecodeInput&, Decoded&);
void SoundLevelFrame(int, const DecodeInput&, Decoded&);
void ThermometerFrame(int, const DecodeInput&, Decoded&);
void TesFrame(int, const DecodeInput&, Decoded&);
void Tecpel(int, const DecodeInput&, Decoded&);

// Display segments and digit nibbles (SegmentFrames.cpp).
void SegmentFrame(int, const DecodeInput&, Decoded&);
void MetraHit(int, const DecodeInput&, Decoded&);

// The interface boxes' framed protocol (InterfaceFrames.cpp).
void ProtocolFrame(int, const DecodeInput&, Decoded&);
// The DM450's scale from its answer to command 150 (function and range); 1 when it fails.
double Dm450RangeScale(QByteArrayView answer);

// Channels as fields (FieldMeters.cpp).
void HandHeld62(int, const DecodeInput&, Decoded&);
void HandHeldChannel(int, const DecodeInput&, Decoded&);
void ActiveFunction(int, const DecodeInput&, Decoded&);
void Thermometer4(int, const DecodeInput&, Decoded&);
void Braces(int, const DecodeInput&, Decoded&);
void FramedMeterText(int, const DecodeInput&, Decoded&);
void EcologFrame(int, const DecodeInput&, Decoded&);

// Protocols of one instrument each (SingleMeters.cpp).
void Burette(int, const DecodeInput&, Decoded&);
void Polarimeter(int, const DecodeInput&, Decoded&);
void Teslameter(int, const DecodeInput&, Decoded&);
void Turbidity(int, const DecodeInput&, Decoded&);
void Luminometer(int, const DecodeInput&, Decoded&);
void Counts(int, const DecodeInput&, Decoded&);
}  // namespace velora::instruments::decoders
