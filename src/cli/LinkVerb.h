#pragma once
// velora-cli link: connects a calculator-based lab as the instrument dialog does, sends it a
// command list and fetches its data list.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& LinkSpec();

// args are the words after "link". Exit 0 when every asked exchange succeeded, 1 when one
// failed or the interface did not connect, 2 usage.
expr::VerbOutput RunLinkVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::cli
