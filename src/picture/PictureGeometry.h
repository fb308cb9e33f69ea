#pragma once
// What is drawn on the picture and on the lamp picture, as line segments in picture pixels:
// the scale (pixel ticks, or slanted nanometre ticks after a calibration), numbers drawn with
// strokes so that they look the same with any font, and the lamp's main lines.

#include <QColor>
#include <QLineF>
#include <vector>

#include "picture/PictureTables.h"

namespace velora::picture {

struct Calibration {
    double A = 0;  // nm per pixel; 0: no calibration
    double B = 0;
    double Tilt = 0;
    int BaseRow = 0;
};

// The wavelength of the pixel (x, y), the line through it followed back to the base row.
double WavelengthAt(const Calibration& c, double x, double y);

// Digits of 10 pixels height, each taking 15 pixels of width; (x, y) is the top left corner.
inline constexpr int DigitAdvance = 15;
inline constexpr int DigitHeight = 10;
void AppendStrokeNumber(std::vector<QLineF>& out, long number, double x, double y);

// The scale between the top row c and the bottom row b of a picture width pixels wide.
std::vector<QLineF> ScaleSegments(const Calibration& c, int top, int bottom, int width);

struct LampMark {
    double X = 0;
    QColor Colour;
    double Nm = 0;
};
// The four main lines of a lamp row on a lamp picture width pixels wide; none when the row's
// lines do not spread (a manual row still empty).
std::vector<LampMark> LampPictureMarks(const LampRow& row, double width);

}  // namespace velora::picture
