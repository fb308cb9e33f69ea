#pragma once
// velora-cli spectrum: the spectrum of a sound file and its strongest peaks.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}
namespace velora::sound {
class FourierTransform;
}

namespace velora::cli {

const VerbSpec& SpectrumSpec();

// args are the words after "spectrum". Exit 0, 1 for a file that cannot be read, 2 for usage.
expr::VerbOutput RunSpectrumVerb(core::AppState& state, sound::FourierTransform& transform,
                                 const QStringList& args);

}  // namespace velora::cli
