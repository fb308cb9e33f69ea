#pragma once
// velora-cli picture: the calibration of a lamp picture and the spectrum of a region, as the
// picture face makes them.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"
#include "picture/PictureLoading.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& PictureSpec();

// args are the words after "picture". Exit 0, 1 a picture that cannot be opened or a failed
// calibration, 2 a usage error.
expr::VerbOutput RunPictureVerb(core::AppState& state, const picture::PictureDecoder& decode,
                                const QStringList& args);

}  // namespace velora::cli
