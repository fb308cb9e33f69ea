#pragma once
// The texts of a regression: the formula in the quantities of the untransformed data (the line
// fitted to ln y, to logarithmic axes or to the derivative translated back into an exponential,
// a power law or a parabola), the template and parameters that copy it into f(t), the line that
// interprets the constants, and the memo's header.

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

namespace velora::graph {

struct RegressionTextInput {
    double A = 0.0, B = 0.0;
    int Da = 3, Db = 3;
    std::uint16_t Transform = 0;  // AxisTransform
    double C = 0.0;               // derivative mode: the parabola's constant term
    QChar Decimal{u'.'};
};

struct RegressionText {
    bool Produced = false;              // AxisTransform 3, 7 and 11..15 give no formula
    QString Formula;                    // after "f(t)="
    QString Template;                   // the model function text
    std::array<QString, 3> Parameters;  // a1, a2 and (derivative mode) a3
    QString Interpretation;             // without the four leading blanks; empty when there is none
};

RegressionText BackTranslate(const RegressionTextInput& in);

// The memo's header for regression count, point numbers and the first-axis values of the two
// end points as shown (e^x on an ln axis, 10^x on a logarithmic one); padded to 30 characters.
QString RegressionHeader(int count, std::uint32_t first, std::uint32_t last, double xFirst,
                         double xLast, std::uint16_t transform, QChar decimal);

// Fixed notation with the given decimals, right-aligned in width, with the decimal character.
QString FixedWidth(double v, int width, int decimals, QChar decimal);

}  // namespace velora::graph
