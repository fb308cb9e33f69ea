#pragma once
// The run-start steps by family; the instrument table names each number's step.

#include <array>

#include "acquisition/StartStepShared.h"

namespace velora::acquisition::start {

using StepFn = void (*)(StartStepContext&);

// Meters that are asked for their function or unit (StartStepMeters.cpp).
void LetterQuery(StartStepContext& c);        // 2, 17
void Fluke8845(StartStepContext& c);          // 3
void MetexUnit(StartStepContext& c);          // 12, 97, 106
void ConsortP601(StartStepContext& c);        // 20
void DecodedFunction(StartStepContext& c);    // 22, 25, 26, 75
void Prema5017(StartStepContext& c);          // 74
void MetraHit(StartStepContext& c);           // 101
void Balance(StartStepContext& c);            // 9, 21, 27, 30, 36, 43, 69, 92, 99, 134
void PhReading(StartStepContext& c);          // 11, 41, 42, 45, 46, 70, 110, 115, 123
void SecondValueMeters(StartStepContext& c);  // 31, 58, 64, 65
void ThermometerQuery(StartStepContext& c);   // 88, 107, 109
void Brymen(StartStepContext& c);             // 89
void HandheldChannel(StartStepContext& c);    // 62, 67, 68, 96, 128, 129, 138
void Polarimeter(StartStepContext& c);        // 119

// Steps that need no reply, the counters, spectrophotometers and the calculator labs
// (InstrumentStartStep.cpp).
void Counter(StartStepContext& c);             // 8, 14, 18, 19, 23, 39, 51, 98, 100
void Keithley(StartStepContext& c);            // 33
void Plain(StartStepContext& c);               // names, decimals and presets only
void MultimeterByChoice(StartStepContext& c);  // 118, 120
void EnergyMeter(StartStepContext& c);         // 72
void Spectrophotometer(StartStepContext& c);   // 34, 52..54, 57, 59, 79..91, 104..131
void Oscilloscope(StartStepContext& c);        // 66, 82, 117
void SweepAndGenerator(StartStepContext& c);   // 6, 15, 40, 81
void Luminometer(StartStepContext& c);         // 29
void Multilog(StartStepContext& c);            // 84
void Ecolog(StartStepContext& c);              // 86
void CalculatorLab(StartStepContext& c);       // 93, 94, 102, 103

// The sampling command list the calculator labs get at the start of a timed run: the numbers of
// the LabPro's text form (3, the interval, -1, 0) and zeros up to ten.
std::array<double, 10> LabSamplingList(double interval);

}  // namespace velora::acquisition::start
