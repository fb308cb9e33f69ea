#pragma once
// velora-cli regress: a straight line fitted to the active graph of a data file, as the
// window's regression tool fits it.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& RegressSpec();

// Exit 0 fitted, 1 a file that cannot be read or a fit refused, 2 a usage error.
expr::VerbOutput RunRegressVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::cli
