#pragma once
// Where a line lies inside a window of the picture: the brightness-weighted centre of a lamp
// line, or the mean of each row's darkest column for the marks of a metre stick.

#include <QString>

#include "picture/PixelRegion.h"
#include "picture/PixelSource.h"

namespace velora::picture {

struct LineFound {
    bool Ok = false;
    double Centre = 0;     // pixel column
    double Amplitude = 0;  // mean r + g + b along the column at the rounded centre
    QString Message;       // the warning when the window lies outside the scanned columns
    QString MemoLines;     // both ranges, for the memo, with the warning
};

// Columns xa+1..xb-1 and rows ya+1..yb-1 of the window; scanned is the region of the scan,
// whose columns the window must not leave.
LineFound LineCentre(const PixelSource& pixels, PixelRegion scanned, PixelRegion window);
LineFound DarkestColumn(const PixelSource& pixels, PixelRegion scanned, PixelRegion window);

}  // namespace velora::picture
