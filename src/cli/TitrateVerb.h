#pragma once
// velora-cli titrate: the titration model's pH curve, an acid titrated with a base or, with
// --vb in place of --va, the base with the acid.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& TitrateSpec();

// Exit 0, 1 an unknown name or a value out of range, 2 a usage error.
expr::VerbOutput RunTitrateVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::cli
