#pragma once
// velora-cli probe and velora-cli apparatus: the connection probe of one instrument on one port,
// and the catalogue as a list.

#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

// args are the words after "probe": --port COMn|PATH --apparatus N. A path stands for COM1's
// device. The probe's memo lines go to Err; exit 0 connected, 1 not, 2 usage.
expr::VerbOutput RunProbeVerb(core::AppState& state, const QStringList& args);

// args are the words after "apparatus": --list.
expr::VerbOutput RunApparatusVerb(const QStringList& args);

}  // namespace velora::acquisition
