#pragma once
// The species distribution of one titrated acid along its curve: for every point the share of
// each form A, A1-, A2-, ... in percent, from the pH that the model computed there.

#include <QString>
#include <span>
#include <vector>

#include "core/TitrationSettings.h"

namespace velora::graph {

struct PopulationResult {
    QString Refusal;                           // the message when nothing can be computed
    int SpeciesCount = 0;                      // m + 1 forms for m pK values in use
    std::vector<std::vector<double>> Percent;  // [form j][point], j = 0..m
};

// volumes and pH are the N points of the model curve (pH[0] its first value).
PopulationResult ComputePopulation(const core::TitrationSettings& t,
                                   std::span<const double> volumes, std::span<const double> pH);

}  // namespace velora::graph
