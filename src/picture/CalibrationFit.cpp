/*
 * Fits nm = A·pixel + B by least squares through the found lines, writes the memo report and
 * decides whether the basis is kept. It also holds the fixed warning texts. ReportCalibration uses
 * a finished fit to compute each line's deviation. It gathers the largest absolute deviation and
 * the smallest amplitude, and AcceptCalibration compares these with LargestAcceptedDeviation and
 * the caller's amplitude limit. Numbers are written by FixedText with the caller's decimal
 * character.
 */
#include "picture/CalibrationFit.h"

#include <cmath>

#include "core/IntegerText.h"
#include "core/NumberText.h"

namespace velora::picture {

namespace {

QString Column(double v, int decimals, QChar decimal) {
    // Each column is padded to ten characters. QString::rightJustified does not truncate by
    // default, so longer text pushes the following columns right.
    return core::FixedText(v, decimals, decimal).rightJustified(10);
}

}  // namespace

QString CannotComputeText() {
    return QStringLiteral("Basis kan ikke udregnes");
}

QString LinesNotFoundText() {
    return QStringLiteral("Linier ikke fundet!\n\rVælg manuel basis");
}

CalibrationFitResult FitCalibration(std::span<const CalibrationLine> lines) {
    CalibrationFitResult fit;
    const double n = static_cast<double>(lines.size());
    // With fewer than two lines the result is Ok = false with A, B and R all zero.
    if (lines.size() < 2)
        return fit;
    // Centred sums: pixel numbers in the thousands would lose digits in Σp² − (Σp)²/n.
    double mp = 0, ml = 0;
    for (const CalibrationLine& l : lines) {
        mp += l.Pixel;
        ml += l.Nm;
    }
    mp /= n;
    ml /= n;
    double sxx = 0, sxy = 0, syy = 0;
    for (const CalibrationLine& l : lines) {
        sxx += (l.Pixel - mp) * (l.Pixel - mp);
        sxy += (l.Pixel - mp) * (l.Nm - ml);
        syy += (l.Nm - ml) * (l.Nm - ml);
    }
    // Two marks on one pixel: no slope exists, and the old calibration must stay as it was.
    if (!(sxx > 0))
        return fit;
    fit.Ok = true;
    // Example: pixels 100 and 300 at 400 and 500 nm give means 200 and 450, Sxx = 20000 and Sxy =
    // 10000, so A = 0.5 and B = 450 − 100 = 350.
    fit.A = sxy / sxx;
    fit.B = ml - fit.A * mp;
    // R carries the sign of the slope, and it is 0 when all wavelengths are equal.
    fit.R = syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
    return fit;
}

QString CalibrationLineText(const CalibrationFitResult& fit, int baseRow, QChar decimal) {
    QString text = QStringLiteral("kalibreringslinie: a= ") + core::FixedText(fit.A, 5, decimal) +
                   QStringLiteral(",b= ") + core::FixedText(fit.B, 3, decimal) +
                   QStringLiteral(", basis y:") + core::IntegerText(baseRow);
    // A zero R, whether from equal wavelengths or a failed fit, leaves the ",r=" part out.
    if (fit.R != 0)
        text += QStringLiteral(",r=") + core::FixedText(fit.R, 8, decimal);
    return text;
}

CalibrationReport ReportCalibration(std::span<const CalibrationLine> lines,
                                    const CalibrationFitResult& fit, const QString& lampName,
                                    QChar decimal) {
    CalibrationReport report;
    report.Lines << QStringLiteral("basis: ") + lampName
                 << QStringLiteral("pixel,    tabelværdi, beregnet, afvigelse, amplitude");
    for (const CalibrationLine& l : lines) {
        const double computed = fit.A * l.Pixel + fit.B;
        const double deviation = l.Nm - computed;
        // Starting from 0 and 1000, a report with no lines keeps exactly those two values.
        report.LargestDeviation = std::max(report.LargestDeviation, std::abs(deviation));
        report.SmallestAmplitude = std::min(report.SmallestAmplitude, l.Amplitude);
        report.Lines << Column(l.Pixel, 2, decimal) + Column(l.Nm, 2, decimal) +
                            Column(computed, 3, decimal) + Column(deviation, 4, decimal) +
                            Column(l.Amplitude, 3, decimal);
    }
    report.Lines << QStringLiteral("største afvigelse:") +
                        core::FixedText(report.LargestDeviation, 4, decimal);
    return report;
}

Acceptance AcceptCalibration(const CalibrationReport& report, double amplitudeLimit,
                             QChar decimal) {
    Acceptance a;
    // Either condition alone rejects the basis; a deviation of exactly 1.0 still passes.
    if (report.LargestDeviation > LargestAcceptedDeviation ||
        report.SmallestAmplitude < amplitudeLimit) {
        a.Ok = false;
        a.Message = QStringLiteral("Basisafvigelse for stor: ") +
                    core::FixedText(report.LargestDeviation, 1, decimal) + QStringLiteral(", ") +
                    core::FixedText(report.SmallestAmplitude, 1, decimal) +
                    QStringLiteral("\n\rVælg manuel basis");
    }
    return a;
}

}  // namespace velora::picture
