/*
 * Turns a line y = a·x + b, fitted on transformed axes, back into a formula in the untransformed
 * quantities, and builds the memo header of a regression. BackTranslate chooses the form by
 * AxisTransform. Plain, ln or log of the first axis give a linear formula in t, ln(t) or log(t).
 * Ln or log of y give an exponential or a power law with the constant e^b or 10^b. Derivative mode
 * gives a parabola, and every other code sets Produced false. The same digit counts and decimal
 * character feed the formula, the model template's parameters and the interpretation line.
 */
#include "graph/RegressionText.h"

#include <cmath>
#include <numbers>

#include "core/Codes.h"
#include "core/IntegerText.h"
#include "graph/LabelFormat.h"
#include "graph/SignificantFormat.h"

namespace velora::graph {

namespace {

// The sign is written by hand and only the magnitude is formatted, so B can be appended straight
// after a term to give a1*t+a2 or a1*t-a2.
QString Signed(int digits, double v, QChar decimal) {
    return (v < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           FormatSignificant(digits, std::fabs(v), decimal);
}

QString PadLeft(const QString& s, int width) {
    // Right-aligns with leading blanks. Text already as long as width, or longer, is returned
    // whole, never cut.
    return s.size() >= width ? s : QString(width - s.size(), QLatin1Char(' ')) + s;
}

}  // namespace

QString FixedWidth(double v, int width, int decimals, QChar decimal) {
    return PadLeft(FixedText(v, decimals, decimal), width);
}

RegressionText BackTranslate(const RegressionTextInput& in) {
    using std::numbers::ln10;
    using std::numbers::ln2;
    const QChar d = in.Decimal;
    const auto fa = [&](int digits, double v) { return FormatSignificant(digits, v, d); };
    const double a = in.A, b = in.B;
    // The formula's constants get one digit more than the fit's counts. The interpretation uses
    // Da/Db as given, and Da+2 for a growth factor.
    const int da = in.Da + 1, db = in.Db + 1;
    const QString A = fa(da, a);
    const QString B = Signed(db, b, d);

    RegressionText t;
    t.Produced = true;
    // Fills the formula, the model template and the a1/a2 texts the template names, in that order.
    const auto set = [&t](QString formula, const QString& templ, QString a1, QString a2) {
        t.Formula = std::move(formula);
        t.Template = templ;
        t.Parameters[0] = std::move(a1);
        t.Parameters[1] = std::move(a2);
    };
    switch (in.Transform) {
        case 0:
            set(A + QStringLiteral("*t") + B, QStringLiteral("a1*t+a2"), A, B);
            break;
        case core::TransformLnX:
            set(A + QStringLiteral("*ln(t)") + B, QStringLiteral("a1*ln(t)+a2"), A, B);
            break;
        case core::TransformLogX:
            set(A + QStringLiteral("*log(t)") + B, QStringLiteral("a1*log(t)+a2"), A, B);
            break;
        // ln y = a·t + b means y = e^b·e^(a·t). The constant is e^b, the factor per unit of t is
        // e^a, and T = |ln 2 / a| is the doubling or halving time; e.g. a = −0.1 gives T ≈ 6.93. a
        // = 0 gives no T.
        case core::TransformLnY: {
            const QString eb = fa(db, std::exp(b));
            set(eb + QStringLiteral("*exp(") + A + QStringLiteral("*t)"),
                QStringLiteral("a2*exp(a1*t)"), A, eb);
            t.Interpretation = QStringLiteral("a=") + fa(in.Da + 2, std::exp(a)) +
                               QStringLiteral(", b=") + fa(in.Db, std::exp(b));
            if (a != 0.0)
                t.Interpretation += QStringLiteral(", T=") + fa(in.Da, std::fabs(ln2 / a));
            break;
        }
        // ln y = a·ln t + b is the power law y = e^b·t^a, so the fitted slope is the exponent.
        case core::TransformLnY | core::TransformLnX: {
            const QString eb = fa(db, std::exp(b));
            set(eb + QStringLiteral("*t^") + A, QStringLiteral("a2*t^a1"), A, eb);
            t.Interpretation = QStringLiteral("a=") + fa(in.Da, a) + QStringLiteral(", b=") +
                               fa(in.Db, std::exp(b));
            break;
        }
        // Here ln y = a·log t + b = (a/ln 10)·ln t + b, so the exponent is a/ln 10; e.g. a = 4.605
        // gives 2.
        case core::TransformLnY | core::TransformLogX: {
            const QString eb = fa(db, std::exp(b));
            const QString p = fa(da, a / ln10);
            set(eb + QStringLiteral("*t^") + p, QStringLiteral("a2*t^a1"), p, eb);
            t.Interpretation = QStringLiteral("a=") + fa(in.Da, a / ln10) + QStringLiteral(", b=") +
                               fa(in.Db, std::exp(b));
            break;
        }
        // log y = a·t + b gives y = 10^b·10^(a·t). The factor per unit of t is 10^a and T = |ln
        // 2/(a·ln 10)|; e.g. a = 0.30103 gives T = 1.
        case core::TransformLogY: {
            const QString tb = fa(db, std::pow(10.0, b));
            set(tb + QStringLiteral("*10^(") + A + QStringLiteral("*t)"),
                QStringLiteral("a2*10^(a1*t)"), A, tb);
            t.Interpretation = QStringLiteral("a=") + fa(in.Da + 2, std::pow(10.0, a)) +
                               QStringLiteral(", b=") + fa(in.Db, std::pow(10.0, b));
            if (a != 0.0)
                t.Interpretation += QStringLiteral(", T=") + fa(in.Da, std::fabs(ln2 / (ln10 * a)));
            break;
        }
        // log y = a·ln t + b is y = 10^b·t^(a·ln 10).
        case core::TransformLogY | core::TransformLnX: {
            const QString tb = fa(db, std::pow(10.0, b));
            const QString p = fa(da, ln10 * a);
            set(tb + QStringLiteral("*t^") + p, QStringLiteral("a2*t^a1"), p, tb);
            t.Interpretation = QStringLiteral("a=") + fa(in.Da, ln10 * a) + QStringLiteral(", b=") +
                               fa(in.Db, std::pow(10.0, b));
            break;
        }
        // Both axes in base 10: log y = a·log t + b, so the exponent is a itself.
        case core::TransformLogY | core::TransformLogX: {
            const QString tb = fa(db, std::pow(10.0, b));
            set(tb + QStringLiteral("*t^") + A, QStringLiteral("a2*t^a1"), A, tb);
            t.Interpretation = QStringLiteral("a=") + fa(in.Da, a) + QStringLiteral(", b=") +
                               fa(in.Db, std::pow(10.0, b));
            break;
        }
        case core::TransformDerivative: {
            // The line fitted the derivative: the data follow 0.5*a*t^2 + b*t + c.
            const QString absA = fa(da, std::fabs(a));
            // a1 carries a's sign for the model. The formula writes that sign once, before "0.5*",
            // and then the magnitude; a = −9.8 takes a1.left(1) = "-" and gives "-0.5*" followed
            // by 9.8.
            const QString a1 = (a < 0 ? QStringLiteral("-") : QString()) + absA;
            set(a1.left(a < 0 ? 1 : 0) + QStringLiteral("0.5*") + absA + QStringLiteral("t^2") + B +
                    QStringLiteral("*t"),
                QStringLiteral("0.5*a1*t^2+a2*t+a3"), a1, B);
            // a3 is the constant from ParabolaConstant, shown with b's digit count.
            t.Parameters[2] = fa(db, in.C);
            break;
        }
        default:
            // Transforms without a back-translation leave Produced false, so RunRegression writes
            // no formula to the memo or status panel.
            t.Produced = false;
            break;
    }
    return t;
}

QString RegressionHeader(int count, std::uint32_t first, std::uint32_t last, double xFirst,
                         double xLast, std::uint16_t transform, QChar decimal) {
    // The first-axis transform is undone, so the header shows t in the plotted quantity; on an ln
    // axis 2.0 shows as e².
    const auto shown = [transform](double x) {
        if (core::XTransformOf(transform) == core::TransformLn)
            return std::exp(x);
        if (core::XTransformOf(transform) == core::TransformLogAxis)
            return std::pow(10.0, x);
        return x;
    };
    // The count is padded to 2, the point numbers to 3, and the values to width 3 with one
    // decimal; count 3 with points 5..40 starts " 3) nr: [  5: 40], t: [".
    QString h = PadLeft(core::IntegerText(count), 2) + QStringLiteral(") nr: [") +
                PadLeft(core::IntegerText(first), 3) + u':' + PadLeft(core::IntegerText(last), 3) +
                QStringLiteral("], t: [") + FixedWidth(shown(xFirst), 3, 1, decimal) + u':' +
                FixedWidth(shown(xLast), 3, 1, decimal) + QStringLiteral("] , ");
    // Shorter headers are filled with blanks to 30 characters so the formulas after them line up.
    // A longer header is left as it is.
    if (h.size() < 30)
        h += QString(30 - h.size(), QLatin1Char(' '));
    return h;
}

}  // namespace velora::graph
