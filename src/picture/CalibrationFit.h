#pragma once
// The straight line from pixel columns to wavelengths through the found lines, its memo report
// and whether it is good enough to keep.

#include <QString>
#include <QStringList>
#include <span>

namespace velora::picture {

struct CalibrationLine {
    double Pixel = 0;
    double Nm = 0;
    double Amplitude = 0;
};

struct CalibrationFitResult {
    bool Ok = false;  // false when the pixels do not spread (Sxx <= 0): nothing can be fitted
    double A = 0;     // nm per pixel
    double B = 0;
    double R = 0;  // correlation; 0 when either spread is 0
};

CalibrationFitResult FitCalibration(std::span<const CalibrationLine> lines);

struct CalibrationReport {
    QStringList Lines;  // from "basis: " on; the caller writes them when the memo is on
    double LargestDeviation = 0;
    double SmallestAmplitude = 1000;
};

// decimal is the program's decimal character.
QString CalibrationLineText(const CalibrationFitResult& fit, int baseRow, QChar decimal);
CalibrationReport ReportCalibration(std::span<const CalibrationLine> lines,
                                    const CalibrationFitResult& fit, const QString& lampName,
                                    QChar decimal);

struct Acceptance {
    bool Ok = true;
    QString Message;  // the warning when not ok
};

// More than 1 nm off, or a line weaker than the lamp's limit, and the basis is not kept.
Acceptance AcceptCalibration(const CalibrationReport& report, double amplitudeLimit, QChar decimal);

QString CannotComputeText();  // "Basis kan ikke udregnes"
QString LinesNotFoundText();  // "Linier ikke fundet!\n\rVælg manuel basis"
inline constexpr double LargestAcceptedDeviation = 1.0;

}  // namespace velora::picture
