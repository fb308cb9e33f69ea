#pragma once
// The compiled tables of the spectrum picture mode: the spectral lamps' lines, the element lines
// of "Linier:" and the colour points of the rainbow, with the colour of a wavelength.

#include <QColor>
#include <QString>
#include <array>
#include <span>

namespace velora::picture {

// LampIndex: the entries of the lamp list.
enum LampCode : int { LampUnknown = 0, LampCd = 1, LampHe = 2, LampHg = 3, LampMeter = 4 };
inline constexpr int LampCount = 5;
inline constexpr int LampValues = 9;  // a row holds up to 8 lines at 1..8; index 0 unused
// One row of the lamp table, index 1..8 as the found lines are numbered (index 0 unused).
using LampRow = std::array<double, LampValues>;
using LampRows = std::array<LampRow, LampCount>;

// The table as the program starts with it; rows 0 " --" and 4 "meter" are replaced by the
// manual basis and kept until the program ends.
const LampRows& DefaultLampTable();
// How many of a lamp's lines the automatic basis fits (0: no automatic basis).
int AutomaticLineCount(int lamp);
// The smallest mean brightness of a found line that the automatic basis accepts.
double AmplitudeLimit(int lamp);
QString LampName(int lamp);  // " --", "Cd", "He", "Hg", "meter"

// LineSpectrum: 0 none, 1 "Ar" .. 12 "Tl", the order of "Linier:".
inline constexpr int ElementCount = 13;
std::span<const double> ElementLines(int element);  // empty for 0 and out of range

struct ColourPoint {
    double Nm;
    int Red, Green, Blue;
};
inline constexpr int ColourPointCount = 11;
std::span<const ColourPoint> ColourPoints();

// Black at and outside 380..750 nm; between two colour points each channel is interpolated and
// rounded half to even.
QColor WavelengthColour(double nm);

}  // namespace velora::picture
