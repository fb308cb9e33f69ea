#pragma once
// "velora-cli picture": the calibration of a lamp picture and the spectrum of a region, as the
// picture face makes them, printed as plain text; the spectrum saved as a graph file.

#include <QStringList>

#include "expr/EvalVerb.h"
#include "picture/PictureLoading.h"

namespace velora::core {
class AppState;
}

namespace velora::picture {

expr::VerbOutput RunPictureVerb(core::AppState& state, const PictureDecoder& decode,
                                const QStringList& args);

}  // namespace velora::picture
