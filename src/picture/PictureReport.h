#pragma once
// The calibration of a lamp picture and the spectrum of a region, as the picture face makes
// them, printed as plain text; the spectrum saved as a graph file: the report of "velora-cli
// picture".

#include <QString>
#include <optional>

#include "expr/VerbOutput.h"
#include "picture/PictureLoading.h"
#include "picture/PixelRegion.h"

namespace velora::core {
class AppState;
}

namespace velora::picture {

struct PictureRequest {
    QString Path;
    int Lamp = 0;  // LampCd, LampHe or LampHg
    PixelRegion Basis;
    std::optional<PixelRegion> Scan;
    QString Out;  // with Scan: the graph file to save
};

// "X1,Y1,X2,Y2", four whole numbers within +-100000.
std::optional<PixelRegion> ReadPixelRegion(const QString& text);

// "Cd", "He" or "Hg" as its lamp index; 0 for any other text.
int LampOfName(const QString& name);

// Exit 0, 1 when the picture cannot be opened or the calibration, scan or save fails (the
// Danish message went to stderr through the message dialog).
expr::VerbOutput ReportPicture(core::AppState& state, const PictureDecoder& decode,
                               const PictureRequest& request);

}  // namespace velora::picture
