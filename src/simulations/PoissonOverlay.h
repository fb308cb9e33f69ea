#pragma once
// The counting histogram's overlay: a Poisson curve from the mean of the counts, green marks at
// the mean ± 1, 2 and 3 standard deviations, and the two memo lines with the mean and spread.

#include <QStringList>
#include <cstdint>

#include "graph/GraphRedraw.h"

namespace velora::core {
class AppState;
}

namespace velora::simulations {

struct CountStatistics {
    double Total = 0.0;  // draws in the histogram
    double Mean = 0.0;
    double Spread = 0.0;  // standard deviation of the counts
    bool Valid = false;   // at least one draw
};

// Over bins first..last: bin i holds YData[1][i] draws of the count XData[i].
CountStatistics HistogramStatistics(const core::AppState& state, std::uint32_t first,
                                    std::uint32_t last);
// The Poisson probability of k with the given mean (through lgamma, so large k stay finite).
double PoissonProbability(double k, double mean);

// "Middelværdi " and "Spredning   " with two decimals and the program's decimal character.
QStringList StatisticsMemoLines(const core::AppState& state, const CountStatistics& s);
// The line that says what the simulation drew, above the statistics.
QString SimulatedDrawLine(const core::AppState& state);

// The overlay painter, for graph style 3 only.
void DrawPoissonOverlay(const core::AppState& state, graph::DrawTarget& target,
                        const graph::PlotScale& scale);

}  // namespace velora::simulations
