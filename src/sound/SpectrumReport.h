#pragma once
// The spectrum of a sound file and its strongest peaks, as the sound view computes them: the
// report of "velora-cli spectrum".

#include <QString>
#include <optional>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::sound {

class FourierTransform;

struct SpectrumRequest {
    QString Path;  // a WAVE file (.wav) or a sound file (.LYD)
    int Peaks = 1;
    std::optional<int> Block;  // the file's FourierBlockSize when not given
    int Start = 1;
};

// True when path names a file the report reads (.wav, .LYD, in any case).
bool IsSoundFileName(const QString& path);

// Prints "transform: n", "resolution: <Hz>" and one line "peak: <frequency Hz> <amplitude>
// <tone>" for each of the strongest peaks (bins >= 2 above both neighbours, fitted as the sound
// view fits them; the tone "-" at 50 Hz or below). Exit 0, 1 for a file that cannot be read.
expr::VerbOutput ReportSpectrum(core::AppState& state, FourierTransform& transform,
                                const SpectrumRequest& request);

}  // namespace velora::sound
