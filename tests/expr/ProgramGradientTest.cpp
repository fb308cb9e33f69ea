// The derivatives of a formula in a1..a4 against central differences of the formula itself, for
// every operator and function; and the points where a derivative does not exist, which are
// marked for difference quotients instead.

#include <gtest/gtest.h>

#include <cmath>

#include "expr/Compiler.h"
#include "expr/ProgramGradient.h"

namespace velora::expr {
namespace {

// Only a1 and a2 are varied; every other line keeps whatever a default FormulaLines holds.
struct Point {
    double a1, a2;
};

// Line[k] holds ak, so Line[1] is a1 and Line[2] is a2; index 0 is left untouched.
core::FormulaLines LinesAt(Point p) {
    core::FormulaLines lines;
    lines.Line[1].Value = p.a1;
    lines.Line[2].Value = p.a2;
    return lines;
}

// Evaluates f once at p and t on a stack of StackNeeded plus one slots. The check flags any point
// where a central difference would straddle a failure of f.
double ValueAt(const Program& program, Point p, double t) {
    std::vector<double> stack(static_cast<std::size_t>(program.StackNeeded) + 1);
    const EvalResult r = program.Run(LinesAt(p), t, stack.data());
    EXPECT_TRUE(r.Ok());
    return r.Value;
}

TEST(ProgramGradient, AgreesWithCentralDifferencesForEveryOperation) {
    // The list covers each operator and each named function at least once, including the
    // conditional hvis.
    const char16_t* formulas[] = {u"-a1+a2*t-a1/a2",
                                  u"(a1*t)^a2",
                                  u"a2^(a1*t)",
                                  u"t^2*a1-a2^3",
                                  u"sin(a1*t)+cos(a2)",
                                  u"tan(a1)+cot(a2)",
                                  u"asin(a1/4)+acos(a2/4)",
                                  u"atan(a1*t)+acot(a2)",
                                  u"log(a1)+ln(a2*t)",
                                  u"exp(a1-a2)",
                                  u"sqr(a1*a2)",
                                  u"abs(a1-a2*t)",
                                  u"hvis(a1>t;a1*a1;a2)+a5",
                                  u"a1*pi/(1+a2)"};
    // The third point has a1 < 0, where formulas such as log(a1) or (a1*t)^a2 fail and are skipped
    // below.
    const Point points[] = {{0.7, 1.3}, {1.9, 0.4}, {-0.6, 2.2}};
    for (const char16_t* text : formulas) {
        const Program program = Compile(QString::fromUtf16(text), core::ModelLine);
        GradientRunner runner(program);
        for (const Point p : points) {
            for (const double t : {0.5, 1.5}) {
                const auto lines = LinesAt(p);
                std::vector<double> stack(static_cast<std::size_t>(program.StackNeeded) + 1);
                const EvalResult plain = program.Run(lines, t, stack.data());
                const GradientResult g = runner.Run(lines, t);
                // The gradient run must fail exactly where the plain run fails, with the same
                // error code, before any derivative is compared.
                ASSERT_EQ(g.Result.ErrorCode, plain.ErrorCode);
                if (!plain.Ok())
                    continue;  // (a1*t)^a2 at a1 < 0, ln of a negative number
                // The value computed alongside the derivatives must equal the plain run bit for
                // bit, not just within a tolerance.
                EXPECT_EQ(g.Result.Value, plain.Value);
                // With h = 1e-6 the truncation error is of order h^2, about 1e-12, and rounding
                // adds about 1e-16/1e-6 = 1e-10. Both stay well inside the 1e-6 tolerance below.
                const double h = 1e-6;
                const double d1 = (ValueAt(program, {p.a1 + h, p.a2}, t) -
                                   ValueAt(program, {p.a1 - h, p.a2}, t)) /
                                  (2 * h);
                const double d2 = (ValueAt(program, {p.a1, p.a2 + h}, t) -
                                   ValueAt(program, {p.a1, p.a2 - h}, t)) /
                                  (2 * h);
                const auto text8 = QString::fromUtf16(text).toStdString();
                // The tolerance 1e-6*(1+|d|) is absolute for derivatives near 0 and relative for
                // large ones.
                EXPECT_NEAR(g.D[0], d1, 1e-6 * (1 + std::fabs(d1))) << text8 << " a1 " << p.a1;
                EXPECT_NEAR(g.D[1], d2, 1e-6 * (1 + std::fabs(d2))) << text8 << " a2 " << p.a2;
                EXPECT_FALSE(g.Missing[0] || g.Missing[1]) << text8;
                // No formula here mentions a3, so its entry must stay exactly 0.
                EXPECT_EQ(g.D[2], 0.0);
            }
        }
    }
}

// Only the parameter whose derivative does not exist is marked.
TEST(ProgramGradient, MarksTheParametersWithoutADerivative) {
    // Each case gives a formula, a point, and whether a1 and a2 should be marked Missing there.
    const struct {
        const char16_t* formula;
        Point at;
        bool a1, a2;
    } cases[] = {
        {u"abs(a1)+a2", {0, 1}, true, false},    {u"sqr(a1)*a2", {0, 1}, true, false},
        {u"a2^a1", {2, -2}, true, false},        {u"a2^a1", {2, 0}, false, false},
        {u"(a1-1)^0.5+a2", {1, 3}, true, false}, {u"asin(a1)+a2", {1, 0}, true, false},
        {u"a1^2+abs(a2)", {0, 0}, false, true},
    };
    for (const auto& c : cases) {
        const Program program = Compile(QString::fromUtf16(c.formula), core::ModelLine);
        GradientRunner runner(program);
        // The value itself must still compute at every case, with t = 1. Missing marks only the
        // parameter that lacks a derivative there.
        const GradientResult g = runner.Run(LinesAt(c.at), 1.0);
        ASSERT_TRUE(g.Result.Ok()) << QString::fromUtf16(c.formula).toStdString();
        EXPECT_EQ(g.Missing[0], c.a1) << QString::fromUtf16(c.formula).toStdString();
        EXPECT_EQ(g.Missing[1], c.a2) << QString::fromUtf16(c.formula).toStdString();
    }
}

}  // namespace
}  // namespace velora::expr
