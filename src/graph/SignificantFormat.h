#pragma once
// The number format of regression results and of the formulas they give: a fixed count of
// significant figures, in plain notation where that is short and with "E" and the exponent where
// it is not. The decimal character is the caller's (the locale's in the windows).

#include <QChar>
#include <QString>

namespace velora::graph {

// FormatSignificant: v with digits (1..17) significant figures; 120000 with 2 gives "1,2E5",
// 0.012 with 2 gives "0,012", 3e-7 with 4 gives "3,000E-7". Rounding is to significant figures
// only, so small values keep their digits. Non-finite values are written "inf", "-inf", "nan".
QString FormatSignificant(int digits, double v, QChar decimal);

}  // namespace velora::graph
