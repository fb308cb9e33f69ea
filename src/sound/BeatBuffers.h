#pragma once
// Two tones that beat against each other, one on each stereo channel: the loop of whole periods
// of the first, the second moved to whole periods in the same loop, and the graph of their sum.

#include <QString>
#include <cstdint>
#include <vector>

namespace velora::sound {

struct BeatLoop {
    int Values = 0;         // sample values of the loop (two a stereo frame); may be odd
    double Frequency2 = 0;  // the second frequency, moved to whole periods in the loop
    // What is played: a whole number of frames. An odd loop is laid out twice, so the left
    // channel stays left when it repeats.
    std::vector<std::int16_t> Played;
    std::vector<double> Shown;  // the sum of both channels, up to 3000 frames
};

BeatLoop MakeBeats(double f1, double f2, int amplitude);

// "fstød: " and the beat frequency with two decimals.
QString BeatText(double f1, double f2, QChar decimal);

}  // namespace velora::sound
