#pragma once
// The tones and the loudness of the two measurement modes of the sound card: the faded tone of
// a step, the amplitude of a recording after smoothing, and the sweep's step count.

#include <cstdint>
#include <span>
#include <vector>

namespace velora::sound {

inline constexpr double FullScaleAmplitude = 27000.0;

// The envelope of a measurement tone of `length` samples at sample a (1-based): the first and
// last 100 samples fade from 0, the rest is 20000.
double ToneEnvelope(int a, int length);
std::vector<std::int16_t> MeasurementTone(double frequency, int length);

// The amplitude mode: a three-point weighted smoothing in integers, then half the range of the
// smoothed values in percent of full scale.
double SmoothedAmplitude(std::span<const std::int16_t> samples);
// The sweep: four passes of a three-point mean, then half the range over the middle part.
double SweepAmplitude(std::span<const std::int16_t> samples);

// Samples of a sweep tone: the step time and 10 ms more, at most the play buffer.
int SweepToneLength(double stepTime);
// Steps of a sweep from start to stop (Hz).
int SweepCount(int start, int stop, int step);

}  // namespace velora::sound
