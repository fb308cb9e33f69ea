#pragma once
// velora-cli analyse: one of the analysis tools of the window on the active graph of a data
// file: the integral, the mean, the extrema or the zeros.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& AnalyseSpec();

// Exit 0 computed, 1 a file that cannot be read or an analysis refused, 2 a usage error.
expr::VerbOutput RunAnalyseVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::cli
