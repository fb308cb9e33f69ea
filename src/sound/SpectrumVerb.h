#pragma once
// The command line's "spectrum" verb: the spectrum of a sound file and its strongest peaks.
//   velora-cli spectrum FILE.wav|FILE.LYD [--peaks N] [--block N] [--start S]

#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::sound {

class FourierTransform;

// args are the words after "spectrum". Prints "transform: n", "resolution: <Hz>" and one line
// "peak: <frequency Hz> <amplitude> <tone>" for each of the N (default 1) strongest peaks
// (bins >= 2 above both neighbours, fitted as the sound view fits them; the tone "-" at 50 Hz
// or below). Block defaults to the file's FourierBlockSize, start to 1. Exit 0, 1 for a file
// that cannot be read, 2 for usage.
expr::VerbOutput RunSpectrumVerb(core::AppState& state, FourierTransform& transform,
                                 const QStringList& args);

}  // namespace velora::sound
