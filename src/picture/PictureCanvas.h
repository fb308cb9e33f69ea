#pragma once
// The picture as the picture face shows it: the photograph at the chosen zoom with what the
// calibration leaves on it (the band, the found lines, the manual marks, the scale). Built anew
// from the session after every change, so nothing drawn can be left behind or drawn twice.

#include <QImage>
#include <optional>

#include "picture/PictureSession.h"

namespace velora::picture {

inline const QColor BandColour{0, 255, 0};
inline const QColor MarkColour{255, 255, 0};

QImage ComposePicture(const PictureSession& session, int zoom);

// The rows the scale is drawn between: the marked region's when one is marked, else the band's
// when it is shown, else from the middle row 150 rows down.
PixelRegion ScaleRowsFor(const PictureSession& session, std::optional<PixelRegion> marked);

}  // namespace velora::picture
