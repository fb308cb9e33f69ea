#pragma once
// velora-cli convert: one file kind into another with the program's own readers and writers.

#include <QStringList>
#include <functional>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& ConvertSpec();

// args are the words after "convert". Exit code 0 success, 1 a file that cannot be read or
// written, 2 usage or a pair that is not converted. fitAxes as table::ConvertFile takes it.
expr::VerbOutput RunConvertVerb(core::AppState& state, const QStringList& args,
                                const std::function<void(core::AppState&)>& fitAxes = {});

}  // namespace velora::cli
