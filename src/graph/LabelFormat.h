#pragma once
// Number texts of the graph: tick labels, the power of ten written at an axis end, and the values
// shown in the dialogs' edit fields. The decimal character is the locale's.

#include <QChar>
#include <QString>

#include "core/NumberText.h"

namespace velora::graph {

// FormatTickLabel: at most about w characters; integers whole, small values in fixed notation
// without trailing zeros, others in scientific notation; below 1e-8 "0".
QString FormatTickLabel(int w, double v, QChar decimal);

struct Exponent {
    double Factor = 1.0;  // labels are multiplied by this
    QString Text;         // the raised exponent at the axis end; empty for none
};
// AxisExponent: a power of ten in steps of three once |exponent| > 2.
Exponent AxisExponent(double v);

// FormatValue: v in fixed notation with n decimals, fewer for large values when n > 4.
QString FormatValue(int n, double v, QChar decimal);

// The decimal exponent of v (as in scientific notation); 0 for 0 and non-finite values.
int DecimalExponent(double v);

// Fixed notation with the given decimals and the decimal character (the exponent form for huge
// values).
using core::FixedText;

}  // namespace velora::graph
