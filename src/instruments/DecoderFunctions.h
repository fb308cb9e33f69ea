#pragma once
// The reply decoders, one function per family of instruments; DecoderTable maps the catalogue
// numbers onto them.

#include "acquisition/Decoded.h"

namespace velora::acquisition::decoders {

using Decoder = void (*)(int number, const DecodeInput& in, Decoded& out);

// Plain texts.
void DeletePrompt(int, const DecodeInput&, Decoded&);
void NoSpaces(int, const DecodeInput&, Decoded&);
void Numeric(int, const DecodeInput&, Decoded&);
void Sartorius(int, const DecodeInput&, Decoded&);
void TabField(int, const DecodeInput&, Decoded&);
void MilliScaled(int, const DecodeInput&, Decoded&);
void Keithley(int, const DecodeInput&, Decoded&);
void FirstTen(int, const DecodeInput&, Decoded&);
void Ph240Texts(int, const DecodeInput&, Decoded&);
void Ultrospec3000(int, const DecodeInput&, Decoded&);
void Hameg8130(int, const DecodeInput&, Decoded&);
void KernEw(int, const DecodeInput&, Decoded&);
void Bosch(int, const DecodeInput&, Decoded&);
void AndBalance(int, const DecodeInput&, Decoded&);
void ShinkoKern(int, const DecodeInput&, Decoded&);
void Lambda2(int, const DecodeInput&, Decoded&);
void Luminometer(int, const DecodeInput&, Decoded&);
void Thermometer4(int, const DecodeInput&, Decoded&);
void UltrospecII(int, const DecodeInput&, Decoded&);
void Spectro53(int, const DecodeInput&, Decoded&);
void DeleteSnd(int, const DecodeInput&, Decoded&);
void HandHeld62(int, const DecodeInput&, Decoded&);
void HandHeldChannel(int, const DecodeInput&, Decoded&);
void Prema(int, const DecodeInput&, Decoded&);
void Teslameter(int, const DecodeInput&, Decoded&);
void CutAtTab(int, const DecodeInput&, Decoded&);
void Braces(int, const DecodeInput&, Decoded&);
void MetexText(int, const DecodeInput&, Decoded&);
void CommaMeters(int, const DecodeInput&, Decoded&);
void WordMeters(int, const DecodeInput&, Decoded&);
void ConsortC831(int, const DecodeInput&, Decoded&);
void Tecpel(int, const DecodeInput&, Decoded&);
void Sample(int, const DecodeInput&, Decoded&);
void Intensity(int, const DecodeInput&, Decoded&);
void Turbidity(int, const DecodeInput&, Decoded&);
void ActiveFunction(int, const DecodeInput&, Decoded&);
void Counts(int, const DecodeInput&, Decoded&);
void Cecil(int, const DecodeInput&, Decoded&);
void Genesys(int, const DecodeInput&, Decoded&);
void Burette(int, const DecodeInput&, Decoded&);

// Meter texts with units and a temperature.
void PhMeterText(int, const DecodeInput&, Decoded&);
void PhMeterTexts(int, const DecodeInput&, Decoded&);
void Conductivity(int, const DecodeInput&, Decoded&);
void Fluke867(int, const DecodeInput&, Decoded&);
void JenwayPh(int, const DecodeInput&, Decoded&);
void Polarimeter(int, const DecodeInput&, Decoded&);
void FramedMeterText(int, const DecodeInput&, Decoded&);

// Binary frames.
void MultimeterFrame(int, const DecodeInput&, Decoded&);
void SoundLevelFrame(int, const DecodeInput&, Decoded&);
void ThermometerFrame(int, const DecodeInput&, Decoded&);
void SegmentFrame(int, const DecodeInput&, Decoded&);
void MetraHit(int, const DecodeInput&, Decoded&);
void TesFrame(int, const DecodeInput&, Decoded&);
void ProtocolFrame(int, const DecodeInput&, Decoded&);
void EcologFrame(int, const DecodeInput&, Decoded&);

// The DM450's scale from its answer to command 150 (function and range); 1 when it fails.
double Dm450RangeScale(QByteArrayView answer);

}  // namespace velora::acquisition::decoders
