#pragma once
// Everything the spectrum picture mode keeps: the shown photograph, the series it came from,
// the lamp table with its manual rows, and the calibration and scan state of the picture.
// Owned beside AppState by the program's (or a verb's) composition root.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "picture/PictureGeometry.h"
#include "picture/PictureTables.h"
#include "picture/PixelRegion.h"
#include "picture/PixelSource.h"

namespace velora::picture {

inline constexpr int MaxLines = 8;

struct ManualMark {
    double Centre = 0;    // the found column, as shown in the grid
    double Position = 0;  // the column at the base row: what the fit uses
    double Amplitude = 0;
};

// Reset by every picture that is loaded.
struct PictureCalibration {
    PixelRegion ScanRegion;
    PixelRegion Band;  // X1 left, Y1 top, X2 right, Y2 bottom
    bool BandShown = false;
    int BaseRow = 0;
    double Tilt = 0;
    double CalibA = 0;
    double CalibB = 0;
    int ScanMode = 0;  // 1 calibration scan, 2 spectrum scan
    // Index 1..8 as the lines are numbered in the memo; index 0 unused.
    std::array<double, MaxLines + 1> FoundLines{};
    std::array<double, MaxLines + 1> LineAmplitudes{};
    int FoundLineCount = 0;
    std::array<ManualMark, MaxLines + 1> ManualMarks{};
    int ManualMarkCount = 0;
    bool ManualBandSet = false;
    bool ScaleShown = false;
    PixelRegion ScaleRows;  // Y1 top, Y2 bottom of the scale's last drawing
    bool LinesShown = false;
    bool SpectrumScanned = false;  // " Graf" has columns to draw

    Calibration AsCalibration() const { return {CalibA, CalibB, Tilt, BaseRow}; }
};

struct PictureSession {
    PixelSource Pixels;
    QString Path;  // the shown picture
    bool Loaded = false;
    bool AutoNext = false;  // "Auto"
    bool MemoLog = false;   // "Memo"
    int LampIndex = LampCd;
    LampRows Lamps = DefaultLampTable();
    bool ManualDown = false;  // "Manuel"
    PictureCalibration Calib;
};

}  // namespace velora::picture
