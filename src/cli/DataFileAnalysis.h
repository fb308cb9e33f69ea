#pragma once
// The reading half of "velora-cli regress" and "velora-cli analyse": the data file named in the
// request is read as the window opens it, then its graph is analysed.

#include "expr/VerbOutput.h"
#include "graph/AnalysisReport.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

// Exit 0 computed, 1 a file that cannot be read or an analysis refused (the Danish message on
// stderr, after what the reader noted about the file). verb names the lines on stderr.
expr::VerbOutput AnalyseDataFile(core::AppState& state, const graph::AnalysisRequest& request,
                                 const char* verb);

}  // namespace velora::cli
