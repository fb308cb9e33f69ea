/*
 * Locates a line inside a window of the picture. LineCentre takes the brightness-weighted mean
 * column, and DarkestColumn takes the mean of each row's darkest column. Both first require the
 * window's columns to lie within the scanned columns; otherwise they return the warning with both
 * ranges for the memo. They then clamp the window to the picture and look only at its interior
 * rows and columns. A success also records the amplitude, the mean r + g + b down the rounded
 * centre column.
 */
#include "picture/LineSearch.h"

#include "core/IntegerText.h"
#include "picture/PictureScan.h"

namespace velora::picture {

namespace {

QString RangeText(int a, int b) {
    return core::IntegerText(a) + QStringLiteral("..") + core::IntegerText(b);
}

LineFound OutsideScan(PixelRegion scanned, PixelRegion window, const QString& message) {
    LineFound f;
    f.Message = message;
    f.MemoLines =
        RangeText(window.X1, window.X2) + QStringLiteral("\n") + RangeText(scanned.X1, scanned.X2);
    return f;
}

// The mean brightness down the column at the centre, over the window's rows.
double ColumnAmplitude(const PixelSource& pixels, PixelRegion window, double centre) {
    // The rounded centre is clamped into the picture, so an empty picture reads column 0.
    const int x =
        static_cast<int>(std::clamp<long>(RoundEven(centre), 0, std::max(0, pixels.Width() - 1)));
    double sum = 0;
    int rows = 0;
    // Only interior rows count; a window with Y2 ≤ Y1 + 1 gives amplitude 0.
    for (int r = window.Y1 + 1; r < window.Y2; ++r, ++rows)
        sum += pixels.At(x, r).Sum();
    return rows > 0 ? sum / rows : 0.0;
}

LineFound Failed(const QString& message) {
    LineFound f;
    f.Message = message;
    return f;
}

LineFound Found(const PixelSource& pixels, PixelRegion window, double centre) {
    LineFound f;
    f.Ok = true;
    f.Centre = centre;
    f.Amplitude = ColumnAmplitude(pixels, window, centre);
    return f;
}

// The window inside the scanned columns and the picture, or nullopt with the range message.
bool Inside(PixelRegion scanned, PixelRegion window) {
    // This compares columns only; rows and the picture's edges are left to ClampRegion after the
    // check.
    return window.X1 >= scanned.X1 && window.X2 <= scanned.X2;
}

}  // namespace

LineFound LineCentre(const PixelSource& pixels, PixelRegion scanned, PixelRegion window) {
    if (!Inside(scanned, window))
        return OutsideScan(scanned, window, QStringLiteral("Middelværdi kan ikke beregnes"));
    // Clamping comes after the column check, so rows outside the picture are trimmed rather than
    // rejected.
    window = ClampRegion(window, pixels.Width(), pixels.Height());
    double weight = 0, moment = 0;
    for (int r = window.Y1 + 1; r < window.Y2; ++r) {
        for (int x = window.X1 + 1; x < window.X2; ++x) {
            const int w = pixels.At(x, r).Sum();
            weight += w;
            // Example: columns 10, 11 and 12 weighing 1, 2 and 1 give 44 / 4 = 11.
            moment += static_cast<double>(x) * w;
        }
    }
    // A window with no brightness, all black, has no centre and fails.
    if (weight <= 0)
        return Failed(QStringLiteral("Middelværdi kan ikke beregnes"));
    return Found(pixels, window, moment / weight);
}

LineFound DarkestColumn(const PixelSource& pixels, PixelRegion scanned, PixelRegion window) {
    if (!Inside(scanned, window))
        return OutsideScan(scanned, window, QStringLiteral("Minimumværdi kan ikke beregnes"));
    window = ClampRegion(window, pixels.Width(), pixels.Height());
    double sum = 0;
    int rows = 0;
    for (int r = window.Y1 + 1; r < window.Y2; ++r) {
        int darkest = -1;
        int darkestSum = 0;
        for (int x = window.X1 + 1; x < window.X2; ++x) {
            const int s = pixels.At(x, r).Sum();
            if (darkest < 0 || s < darkestSum) {  // the first of equals stays
                darkest = x;
                darkestSum = s;
            }
        }
        // A row in a window with no interior column finds no darkest pixel and is skipped.
        if (darkest >= 0) {
            sum += darkest;
            ++rows;
        }
    }
    if (rows == 0)
        return Failed(QStringLiteral("Minimumværdi kan ikke beregnes"));
    return Found(pixels, window, sum / rows);
}

}  // namespace velora::picture
