#pragma once
// The run-start steps, each in its protocol family's file; the instrument table names each
// number's step.

#include <array>

#include "acquisition/StartStepShared.h"
#include "instruments/StartParts.h"

namespace velora::instruments::start {

using acquisition::CountingHistogramSetUp;

using StepFn = void (*)(StartStepContext&);

// Balances.cpp
void Balance(StartStepContext& c);  // 9, 21, 27, 30, 36, 43, 69, 92, 99, 134
// PhMeters.cpp
void ConsortP601(StartStepContext& c);  // 20
void PhReading(StartStepContext& c);    // 11, 41, 42, 45, 46, 70, 110, 115, 123
// Spectrophotometers.cpp
void Spectrophotometer(StartStepContext& c);  // 34, 52..54, 57, 59, 79..91, 104..131
// ScpiMeters.cpp
void Fluke8845(StartStepContext& c);  // 3
void Keithley(StartStepContext& c);   // 33
// MetexAscii.cpp
void MetexUnit(StartStepContext& c);           // 12, 97, 106
void Prema5017(StartStepContext& c);           // 74
void MultimeterByChoice(StartStepContext& c);  // 118, 120
// TesFrames.cpp
void DecodedFunction(StartStepContext& c);   // 22, 25, 26, 75
void ThermometerQuery(StartStepContext& c);  // 88, 107, 109
// SegmentFrames.cpp
void Brymen(StartStepContext& c);    // 89
void MetraHit(StartStepContext& c);  // 101
// InterfaceFrames.cpp
void Counter(StartStepContext& c);            // 8, 14, 18, 19, 23, 39, 51, 98, 100
void SweepAndGenerator(StartStepContext& c);  // 6, 15, 40, 81
void EnergyMeter(StartStepContext& c);        // 72
// FieldMeters.cpp
void SecondValueMeters(StartStepContext& c);  // 31, 58, 64, 65
void HandheldChannel(StartStepContext& c);    // 62, 67, 68, 96, 128, 129, 138
void Ecolog(StartStepContext& c);             // 86
// SingleMeters.cpp
void Luminometer(StartStepContext& c);  // 29
void Polarimeter(StartStepContext& c);  // 119
// LabLink.cpp
void CalculatorLab(StartStepContext& c);  // 93, 94, 102, 103
// PresetStarts.cpp
void LetterQuery(StartStepContext& c);   // 2, 17
void Plain(StartStepContext& c);         // names, decimals and presets only
void Oscilloscope(StartStepContext& c);  // 66, 82, 117
void Multilog(StartStepContext& c);      // 84

// The sampling command list the calculator labs get at the start of a timed run: the numbers of
// the LabPro's text form (3, the interval, -1, 0) and zeros up to ten.
std::array<double, 10> LabSamplingList(double interval);

// The name of a second value after y, when the reply names one: the framed meters' third
// character, the Fluke's second field's unit, else the pH meters' temperature (FieldMeters.cpp).
void HeadingOfSecond(StartStepContext& c, int number, const QByteArray& reply);

}  // namespace velora::instruments::start
