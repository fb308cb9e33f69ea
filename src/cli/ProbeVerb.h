#pragma once
// velora-cli probe: the connection probe of one instrument on one port, as the instrument
// dialog runs it.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& ProbeSpec();

// args are the words after "probe". Exit 0 connected, 1 not, 2 usage.
expr::VerbOutput RunProbeVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::cli
