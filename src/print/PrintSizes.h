#pragma once
// The sizes of the graph printout: the printing base taken from the printer's page width, the
// margins, and the size fields of "Udskriv graf" with their limits, list items and checks. Page
// sizes are in printer pixels (600 dpi in the command line), so the 5000-pixel thresholds mean
// the same on every printer this program meets.

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace velora::print {

// 800, raised to 1600, 2400, 3200 from page widths of 2000, 3000, 4000 pixels and to 4000 above
// 4999; the height is three quarters of the width.
QSize PrintingBase(int pageWidth);

// PlotLeft and PlotTop of the printed graph: 400 on a page wider than 5000 pixels, else 200 on
// a page at most 5000 high, else 400.
int GraphPageMargin(QSize page);
// The left and top margins of the listings: 200, 100 or 200 by the same thresholds.
int ListingMargin(QSize page);

struct PrintSizeLimits {
    int MaxWidth = 0;
    int MaxHeight = 0;
};
inline constexpr int PrintSizeMinimum = 200;

// maxW = page width - margin - margin / 2, and so for the height.
PrintSizeLimits SizeLimits(QSize page, int margin);

// The size list: "brugerdefineret", four percentages, four true-to-scale items and an empty one.
QStringList SizeChoiceNames();
inline constexpr int SizeChoiceUser = 0;

// The fields for list item `choice`: a percentage of the limits, or of the largest size with the
// screen plot's aspect; the user-defined and the empty item keep `current`.
QSize SizeForChoice(int choice, const PrintSizeLimits& limits, QSize screenPlot, QSize current);

enum class SizeField { None, Height, Width };

struct SizeCheck {
    SizeField Refused = SizeField::None;  // the field that gets the focus
    QSize Size;                           // valid only when nothing was refused
};

// OK of "Udskriv graf": both fields integers in 200..max, the height checked first.
SizeCheck CheckPrintSize(const QString& heightText, const QString& widthText,
                         const PrintSizeLimits& limits);

}  // namespace velora::print
