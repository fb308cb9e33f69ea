/*
 * Table-driven tests of the formula evaluator. Each Case gives a formula line, its text and t, and
 * then either a value (code 0) or an error code and the position where the error lies. The fixture
 * gives a1..a6 and the columns known values. Every case runs through the free Evaluate and then
 * twice through one cached Evaluator, and all three results must match. On success the value is
 * written into the line, and on failure the line keeps kUnchanged. Further tests check that the
 * cached parse follows edits to the text and to the values, that deep nesting is refused, and that
 * a line number out of range throws core::IndexError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/CheckedArray.h"
#include "core/FormulaLines.h"
#include "expr/ErrorMessages.h"
#include "expr/Evaluator.h"

namespace velora::expr {
namespace {

// Short name for the column formula line, which most cases use.
constexpr int F = core::ColumnFormulaLine;
// Used as t to show that a non-finite input is refused with an error rather than carried into the
// result.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A sentinel written before each evaluation, so a test can tell whether the evaluation stored a
// value into the line.
constexpr double kUnchanged = -123.0;  // a line's value before the evaluation

// One row of kCases; value and tolerance matter only when code is 0.
struct Case {
    int line;
    const char16_t* text;
    double t;
    int code;      // 0: value expected
    int position;  // of the error
    double value;
    // Zero means the value must match exactly; a positive value switches the check to EXPECT_NEAR.
    double tolerance = 0.0;
};

// a1 = 2, a2 = 3, a3 = 0.5, a4 = 4, a5 = 10, a6 = 99; column k holds 10·k (a = 10 ... s = 190).
const Case kCases[] = {
    // Reading numbers and letters.
    {F, u"SIN(PI/2)", 0, 0, 0, 1},
    {F, u"1,5*2", 0, 0, 0, 3},
    {F, u"2.5e-1", 0, 0, 0, 0.25},
    {F, u",5+5.", 0, 0, 0, 5.5},
    {F, u" 2\t*\r\n3 ", 0, 0, 0, 6},
    {F, u"T*2", 1.5, 0, 0, 3},
    // Numbers are read whole, not cut to ten characters.
    {F, u"1.234567891", 0, 0, 0, 1.234567891},
    {F, u"12345678901", 0, 0, 0, 12345678901.0},
    {F, u"6.02214076e23", 0, 0, 0, 6.02214076e23},
    {F, u"1,23456E-10", 0, 0, 0, 1.23456e-10},
    {F, u"1e-999", 0, 0, 0, 0},
    {F, u"1e999", 0, 2, 1, 0},
    {F, u"3+1e+", 0, 2, 3, 0},
    {F, u"3+.", 0, 2, 3, 0},
    // Precedence and signs.
    {F, u"-2^2", 0, 0, 0, -4},
    {F, u"2^-1", 0, 0, 0, 0.5},
    {F, u"2'3", 0, 0, 0, 8},
    {F, u"2+3*4", 0, 0, 0, 14},
    {F, u"1-2-3", 0, 0, 0, -4},
    {F, u"8/4/2", 0, 0, 0, 1},
    {F, u"-(1+2)*3", 0, 0, 0, -9},
    {F, u"2*(-3)", 0, 0, 0, -6},
    {F, u"2*-3", 0, 6, 3, 0},
    {F, u"2^3^2", 0, 3, 4, 0},
    {F, u"(2^3^2)", 0, 8, 5, 0},
    // Variables: t, pi, parameters before the line, columns a..s.
    {F, u"a1*t", 3, 0, 0, 6},
    {F, u"a5+a1", 0, 0, 0, 12},
    {F, u"a6", 0, 9, 1, 0},
    {2, u"a2+1", 0, 9, 1, 0},
    {2, u"a1+1", 0, 0, 0, 3},
    {F, u"a+b*c", 0, 0, 0, 610},
    {F, u"e", 0, 0, 0, 50},
    {F, u"S-r", 0, 0, 0, 10},
    {F, u"x", 0, 20, 1, 0},
    {F, u"a10", 0, 20, 1, 0},
    {F, u"sinus(1)", 0, 20, 1, 0},
    // The model and scratch lines see a1..a5 as the column formula line does.
    {core::ModelLine, u"a1*exp(-a2*t)+a3*sin(a4*t)", 0, 0, 0, 2},
    {core::ModelLine, u"a6", 0, 9, 1, 0},
    {core::ScratchLine, u"a5*2", 0, 0, 0, 20},
    {19, u"a4", 0, 0, 0, 4},
    // Functions and their failures.
    {F, u"log(1000)", 0, 0, 0, 3, 1e-12},
    {F, u"ln(exp(2))+sqr(16)+abs(-1)", 0, 0, 0, 7, 1e-12},
    {F, u"arctan(1)*4-atn(1)-atan(1)-acot(1)-arccot(1)", 0, 0, 0, 0, 1e-14},
    {F, u"asin(1)+acos(1)+arcsin(-1)+arccos(0,5)", 0, 0, 0, std::acos(0.5), 1e-14},
    {F, u"cos(0)+tan(0)+cot(pi/4)", 0, 0, 0, 2, 1e-14},
    {F, u"tan(pi/2)", 0, 0, 0, 1.633123935319537e16, 1e4},
    {F, u"cot(0)", 0, 33, 6, 0},
    {F, u"asin(2)", 0, 33, 7, 0},
    {F, u"acos(-1.5)+1", 0, 33, 10, 0},
    {F, u"ln(0)", 0, 34, 5, 0},
    {F, u"log(-1)", 0, 34, 7, 0},
    {F, u"sqr(-1)", 0, 34, 7, 0},
    {F, u"exp(40)", 0, 31, 7, 0},
    {F, u"exp(80)", 0, 33, 7, 0},
    {F, u"sin t", 0, 6, 5, 0},
    {F, u"sin(2", 0, 8, 5, 0},
    // Powers.
    {F, u"10^16", 0, 0, 0, 1e16},
    {F, u"10^17", 0, 31, 5, 0},
    {F, u"(-2)^3", 0, 0, 0, -8},
    {F, u"(-8)^(1/3)", 0, 31, 10, 0},
    {F, u"0^-1", 0, 31, 4, 0},
    {F, u"0^0", 0, 0, 0, 1},
    {F, u"t^0.5", 0, 0, 0, 0},  // a run starts at t = 0
    {F, u"t^0.5", 4, 0, 0, 2},
    // Results that are not finite numbers never leave the evaluator.
    {F, u"1e300*1e300", 0, 33, 11, 0},
    {F, u"-1e308-1e308", 0, 33, 12, 0},
    {F, u"t+1", kNaN, 33, 1, 0},
    // Syntax errors, and the first error wins.
    {F, u"", 0, 6, 0, 0},
    {F, u"1+", 0, 6, 2, 0},
    {F, u"2 3", 0, 3, 3, 0},
    {F, u"(2", 0, 8, 2, 0},
    {F, u"1/0", 0, 32, 3, 0},
    {F, u"1/0+", 0, 32, 4, 0},
    {F, u"1/0#", 0, 4, 4, 0},
    {F, u"2*æ", 0, 4, 3, 0},
    {F, u"1<<2", 0, 20, 2, 0},
    {F, u"1<2", 0, 3, 2, 0},
    {F, u"stop", 0, 6, 1, 0},
    {F, u"1,*2", 0, 3, 2, 0},
    // hvis(condition; then; else), with ";" or, where it cannot be a decimal comma, ",".
    {F, u"hvis(t>1;10;20)", 2, 0, 0, 10},
    {F, u"HVIS(t>1;10;20)", 0, 0, 0, 20},
    {F, u"hvis(t > 1, 10, 20)", 2, 0, 0, 10},
    {F, u"hvis(t>1,5;1;0)", 1.2, 0, 0, 0},
    {F, u"hvis(t>=1 og t<=3 eller t=5;1;0)", 5, 0, 0, 1},
    {F, u"hvis(t>=1 og t<=3 eller t=5;1;0)", 4, 0, 0, 0},
    {F, u"hvis(t<>1;1;0)+hvis(t><1;1;0)+hvis(t<1;1;0)", 1, 0, 0, 0},
    {F, u"hvis(t=0.3;1;0)", 0.1 + 0.2, 0, 0, 1},
    {F, u"hvis(t<>1;1/0;2)", 1, 0, 0, 2},  // the branch not chosen is not computed
    {F, u"hvis(t>0;1;2+)", 1, 6, 14, 0},   // but it is read
    {F, u"hvis(t>0;1/0;2)", 1, 32, 13, 0},
    {F, u"hvis(t;1;2)", 0, 5, 7, 0},
    {F, u"hvis(t>1 2;3)", 0, 7, 10, 0},
    {F, u"hvis(t>1;2;3", 0, 8, 12, 0},
    {F, u"hvis t>1", 0, 6, 6, 0},
};

// Gives every test the same starting values: Line[k].Value is parameter ak, and ColumnValues[c] is
// the column named by the c-th letter.
class EvaluatorCases : public ::testing::Test {
  protected:
    EvaluatorCases() {
        const double params[] = {2, 3, 0.5, 4, 10, 99};
        // Parameters are numbered from 1, so params[k - 1] holds ak.
        for (int k = 1; k <= 6; ++k)
            lines.Line[k].Value = params[k - 1];
        // Column c holds 10·c, so for example b = 20 and e = 50, as the cases "e" and "S-r"
        // expect.
        for (int c = 1; c <= core::FormulaColumnCount; ++c)
            lines.ColumnValues[c] = 10.0 * c;
    }
    core::FormulaLines lines;
};

TEST_F(EvaluatorCases, ValuesErrorsAndPositions) {
    // Made once before the loop, so its kept parse must notice each new text placed in the line
    // below.
    Evaluator cached(lines);
    for (const Case& c : kCases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " in line " + std::to_string(c.line));
        // The evaluator reads the formula from the line itself, not from an argument.
        lines.Line[c.line].Text = text;
        lines.Line[c.line].Value = kUnchanged;
        const EvalResult r = Evaluate(lines, c.line, c.t);
        EXPECT_EQ(r.ErrorCode, c.code);
        if (c.code == 0) {
            EXPECT_EQ(r.ErrorPosition, 0);
            EXPECT_TRUE(r.Message.isEmpty());
            if (c.tolerance > 0) {
                EXPECT_NEAR(r.Value, c.value, c.tolerance);
            } else {
                EXPECT_EQ(r.Value, c.value);
            }
            // A successful evaluation also stores its result into the line it evaluated.
            EXPECT_EQ(lines.Line[c.line].Value, r.Value);
        } else {
            EXPECT_EQ(r.ErrorPosition, c.position);
            EXPECT_EQ(r.Message, ErrorMessage(c.code));
            // A failed evaluation leaves the line's old value in place.
            EXPECT_EQ(lines.Line[c.line].Value, kUnchanged);
        }
        // Parsing once and reusing the parsed text gives the very same result.
        for (int round = 0; round < 2; ++round) {
            // Reset again, so that a value written by the previous round cannot hide a missing
            // write in this one.
            lines.Line[c.line].Value = kUnchanged;
            const EvalResult again = cached.Evaluate(c.line, c.t);
            EXPECT_EQ(again.ErrorCode, r.ErrorCode);
            EXPECT_EQ(again.ErrorPosition, r.ErrorPosition);
            EXPECT_EQ(again.Message, r.Message);
            EXPECT_EQ(again.Value, r.Value);
        }
        // Clears the text so each case starts with only its own line holding text.
        lines.Line[c.line].Text.clear();
    }
}

// Worked numbers: a1 = 2, t = 3 and b = 20 give 26; after a1 = 5 and b = 1 the same text gives 16,
// so the cached parse reads the current values rather than copies taken when it parsed.
TEST_F(EvaluatorCases, ParsedTextFollowsTheLineAndTheValuesItReads) {
    Evaluator cached(lines);
    lines.Line[F].Text = QStringLiteral("a1*t+b");
    EXPECT_EQ(cached.Evaluate(F, 3).Value, 26);
    lines.Line[1].Value = 5;
    lines.ColumnValues[2] = 1;
    EXPECT_EQ(cached.Evaluate(F, 3).Value, 16);
    // A changed text must be parsed anew: 5·3 − 1 = 14.
    lines.Line[F].Text = QStringLiteral("a1*t-b");
    EXPECT_EQ(cached.Evaluate(F, 3).Value, 14);
    lines.Line[F].Text = QStringLiteral("a1*t-");
    EXPECT_EQ(cached.Evaluate(F, 3).ErrorCode, ErrorCode::OpenExpected);
    // The failed evaluation keeps the 14 stored by the last good one.
    EXPECT_EQ(lines.Line[F].Value, 14);
}

// Nesting 5000 deep is refused with CannotCompute at character 201, so the refusal comes before
// the parser recurses through all 5000 levels; 100 levels still evaluate normally.
TEST_F(EvaluatorCases, DeepNestingIsRefusedNotOverflowed) {
    const int depth = 5000;
    lines.Line[F].Text = QString(depth, u'(') + u'1' + QString(depth, u')');
    const EvalResult r = Evaluate(lines, F, 0);
    EXPECT_EQ(r.ErrorCode, ErrorCode::CannotCompute);
    EXPECT_EQ(r.ErrorPosition, 201);

    lines.Line[F].Text = QString(100, u'(') + u'1' + QString(100, u')');
    EXPECT_EQ(Evaluate(lines, F, 0).Value, 1);
}

TEST_F(EvaluatorCases, LineOutsideTheFormulaLinesIsAnInternalError) {
    EXPECT_THROW(Evaluate(lines, 0, 0), core::IndexError);
    Evaluator cached(lines);
    EXPECT_THROW(cached.Evaluate(core::FormulaLineCount + 1, 0), core::IndexError);
}

}  // namespace
}  // namespace velora::expr
