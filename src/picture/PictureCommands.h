#pragma once
// The commands of the picture face on the program's state: showing a decoded picture, the
// calibration scan ("Basis"), the spectrum scan ("Scan"), the manual basis and the position
// log. Messages go through the message dialog, results to the memo, the scan to the store and
// the table.

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "picture/CalibrationFit.h"
#include "picture/PictureScan.h"
#include "picture/PictureSession.h"

namespace velora::core {
class AppState;
}

namespace velora::picture {

QString PictureUnreadableText();  // "billede kunne ikke åbnes"

// The decoded picture becomes the shown one: the calibration starts again and the table is
// cleared. A null image is the failed decode: the warning, and nothing changes.
bool ShowPicture(core::AppState& state, PictureSession& session, const QImage& image,
                 const QString& path);

// The region a drag marked, from the store's marked rectangle, clamped to the picture.
std::optional<PixelRegion> MarkedRegion(const core::AppState& state, const PictureSession& session);

// "Basis": the calibration over the marked rows (or the manual band while "Manuel" is down).
bool ScanBasis(core::AppState& state, PictureSession& session, std::optional<PixelRegion> marked);
// "Scan": the spectrum of the marked rows, tilt-corrected, with the calibration in column B.
bool ScanSpectrum(core::AppState& state, PictureSession& session,
                  std::optional<PixelRegion> marked);

// One row of the manual dialog's grid as the user sees it.
struct ManualRow {
    QString Pixel;
    QString Value;
};
// The rows that read as two numbers, in order, up to the first that does not.
std::vector<CalibrationLine> ReadManualRows(const std::vector<ManualRow>& rows);
// "Basis" of the manual dialog: the grid's own values are fitted (whatever lamp is chosen) and
// kept as the lamp table's manual row.
bool ManualBasis(core::AppState& state, PictureSession& session,
                 const std::vector<ManualRow>& rows);

// A release while "Manuel" is down: the first sets the band, each one adds a mark (nullopt
// when the mark could not be found or the marks are full). The region is the drag's.
std::optional<ManualMark> AddManualMark(core::AppState& state, PictureSession& session,
                                        PixelRegion dragged);

// The memo line of a release with "Memo" on, from the mouse position on the shown (possibly
// shrunk) picture: picture pixels, y counted upward from the bottom edge.
QString PositionLogLine(int pictureNumber, int mouseX, int mouseY, int pictureHeight, int zoom);

// Columns and values of a finished scan, the way the table and the store take them.
void WriteScan(core::AppState& state, const ScanColumns& scan, int lamp,
               const PictureCalibration& calib);

}  // namespace velora::picture
