#pragma once
// The analysis of the active graph of a data file, through the same functions as the tools of
// the window, as "name: value" lines: the reports of "velora-cli regress" and "velora-cli
// analyse".

#include <QString>
#include <cstdint>
#include <optional>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

enum class AnalysisTask { Regress, Integral, Mean, Extrema, Zeros };

struct AnalysisRequest {
    QString File;
    AnalysisTask What = AnalysisTask::Regress;
    bool ThroughOrigin = false;  // Regress
    bool Simpson = false;        // Integral
    // The points with From <= x <= To, in the first axis' values as the transform shows them.
    std::optional<double> From, To;
    std::uint16_t Transform = 0;  // the code of "Diff - ln", applied first
};

// The codes "Diff - ln" takes: 0, 1, 2, 4, 5, 6, 8, 9, 10 or 16.
bool IsTransformCode(long long code);

// Analyses the data file that was read into state (request.File names it). Exit 0 computed, 1
// an analysis refused (the Danish message on stderr). verb names the lines on stderr.
expr::VerbOutput AnalyseLoadedGraph(core::AppState& state, const AnalysisRequest& request,
                                    const char* verb);

}  // namespace velora::graph
