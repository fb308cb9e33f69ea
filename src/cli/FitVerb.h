#pragma once
// velora-cli fit: the fit window's "auto" or "Præcis fit" on the active graph of a file.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/FitRun.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& FitSpec();

// args are the words after "fit". Exit 0 fitted, 1 a file or fit without result, 2 usage.
expr::VerbOutput RunFitVerb(core::AppState& state, const QStringList& args,
                            const expr::GraphLoader& load);

}  // namespace velora::cli
