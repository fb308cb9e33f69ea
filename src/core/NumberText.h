#pragma once
// Decimal numbers as text for the user, independent of the locale.

#include <QChar>
#include <QString>

namespace velora::core {

// Beyond this size a fixed text would run to hundreds of digits: such a number is written in
// the exponent form instead ("1,00E+300").
inline constexpr double LargestFixedNumber = 1e15;

// v with a fixed count of decimals (0..30) and the given decimal character; the exponent form
// with that many decimals when |v| reaches LargestFixedNumber; "?" when v is not finite.
QString FixedText(double v, int decimals, QChar decimal);

// The decimals an instrument's reading needs to be shown as it was read (100.25: 2, 1.4821: 4),
// at most ReadingDecimalsLimit; what lies beyond is the rounding of binary numbers.
inline constexpr int ReadingDecimalsLimit = 6;
int ReadingDecimals(double v);

}  // namespace velora::core
