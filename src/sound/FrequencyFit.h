#pragma once
// The frequency fit on a shown spectrum: the frequency and amplitude of a tone from its
// highest bin and the higher of its two neighbours, the tone's name, and the peaks the command
// line lists. Pure functions over the shown amplitudes (bin k is amplitudes[k - 1]).

#include <QString>
#include <span>
#include <vector>

namespace velora::sound {

struct FrequencyEstimate {
    bool Ok = false;  // false for a peak in bin 1 or two bins below 0.1 together
    int Bin = 0;
    int Neighbour = 0;
    double Frequency = 0.0;
    double Amplitude = 0.0;  // corrected for a tone that lies between two bins
};

// The fit of bin k (1-based) with bin width binWidth (Hz). A bin past the shown ones counts 0.
FrequencyEstimate EstimateFrequency(std::span<const double> amplitudes, int k, double binWidth);

// The first bin of first..last (1-based, inclusive) with the largest amplitude above 0; first
// when all are 0, and 0 when the range is empty.
int HighestBin(std::span<const double> amplitudes, int first, int last);

// Bins k >= 2 above both neighbours (one past the end counts 0), the strongest first; equal
// ones in the order of their bins.
std::vector<int> PeakBins(std::span<const double> amplitudes);

// Decimals of a fitted frequency: more for small ones.
int FrequencyDecimals(double f);

struct Tone {
    bool Ok = false;       // only above 50 Hz
    QString Name;          // two characters: "A ", "A#", ... "G#"
    double Deviation = 0;  // semitones from the tone, -0.5..0.5
};

// The tone of frequency f on the scale of A = 440 Hz.
Tone ToneOf(double f);

// The fitted line shape a |sin u / u|, u = (x - f) / binWidth * pi, from (k - 6) to (k + 4)
// bin widths in steps of a hundredth: points as x, y pairs.
std::vector<std::pair<double, double>> FitCurve(const FrequencyEstimate& e, double binWidth);

}  // namespace velora::sound
