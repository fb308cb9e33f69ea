// A formula run over many points at once against the same formula run point by point: the same
// values and derivatives to the last bit, the same marks where a derivative does not exist, and
// a failure wherever some point fails.

#include <gtest/gtest.h>

#include <vector>

#include "expr/BlockRun.h"
#include "expr/Compiler.h"

namespace velora::expr {
namespace {

core::FormulaLines Lines() {
    core::FormulaLines lines;
    lines.Line[1].Value = 0.7;
    lines.Line[2].Value = 1.3;
    lines.Line[3].Value = -0.4;
    lines.Line[4].Value = 2.1;
    return lines;
}

// More points than one chunk, and a last chunk that is not full.
std::vector<double> Times(double first, double last) {
    std::vector<double> t(600);
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = first + (last - first) * static_cast<double>(i) / static_cast<double>(t.size() - 1);
    return t;
}

TEST(BlockRun, SameValuesDerivativesAndFailuresAsPointByPoint) {
    const struct {
        const char16_t* formula;
        double first, last;
        bool fails;
    } cases[] = {
        {u"a1*exp(-a2*t)+a3*sin(a4*t)", 0.0, 8.8, false},
        {u"-a1+a2*t-a1/a2+t^2*a3-a4^3", -2.0, 2.0, false},
        {u"(a1*t)^a2+a4^(a1*t)", 0.0, 3.0, false},
        {u"tan(a1)+cot(a2)+atan(a3*t)+acot(a4)+cos(a2*t)", -1.0, 1.0, false},
        {u"asin(a1/4)+acos(a2/4)+log(a4)+abs(a3-t)", -1.0, 1.0, false},
        {u"sqr(a1*t)+a3", 0.0, 1.0, false},  // no derivative in a1 at t = 0
        {u"sqr(a1*t)", -1.0, 1.0, true},
        {u"ln(1,5-t)*a2", 0.0, 2.0, true},  // from the second chunk on
        {u"a1/(t-t)", 0.0, 2.0, true},
        {u"a2*t+a5", 0.0, 1.0, false},
        {u"a1*exp(a4*t)-a3", 15.0, 17.6, false},  // e^x on both sides of the unchecked range
        {u"exp(a4*t)-a2", 0.0, 20.0, true},       // beyond exp's limit
    };
    for (const auto& c : cases) {
        const auto text = QString::fromUtf16(c.formula).toStdString();
        const Program program = Compile(QString::fromUtf16(c.formula), core::ModelLine);
        ASSERT_TRUE(CanRunInBlocks(program)) << text;
        const core::FormulaLines lines = Lines();
        const std::vector<double> t = Times(c.first, c.last);
        const std::size_t n = t.size();

        std::vector<double> stack(static_cast<std::size_t>(program.StackNeeded) + 1);
        GradientRunner gradient(program);
        std::vector<double> values(n);
        std::array<std::vector<double>, GradientSize> d;
        std::array<bool, GradientSize> missing{};
        bool fails = false;
        for (std::size_t i = 0; i < n; ++i) {
            const EvalResult r = program.Run(lines, t[i], stack.data());
            const GradientResult g = gradient.Run(lines, t[i]);
            ASSERT_EQ(r.Ok(), g.Result.Ok()) << text;
            fails = fails || !r.Ok();
            values[i] = r.Value;
            for (std::size_t k = 0; k < GradientSize; ++k) {
                d[k].push_back(g.D[k]);
                missing[k] = missing[k] || g.Missing[k];
            }
        }
        ASSERT_EQ(fails, c.fails) << text;  // the case tests what it says

        BlockRunner blocks(program);
        std::vector<double> blockValues(n);
        std::array<std::vector<double>, GradientSize> blockD;
        std::array<std::span<double>, GradientSize> spans;
        for (std::size_t k = 0; k < GradientSize; ++k) {
            blockD[k].assign(n, -99.0);
            spans[k] = blockD[k];
        }
        // a3 is left out: its derivatives are not wanted and its span stays as it was.
        const std::array<bool, GradientSize> wanted{true, true, false, true};
        std::array<bool, GradientSize> blockMissing{};
        const bool valuesOk = blocks.Values(lines, t, blockValues);
        std::vector<double> passValues(n);
        const bool derivativesOk =
            blocks.Derivatives(lines, t, wanted, spans, blockMissing, passValues);
        EXPECT_EQ(valuesOk, !fails) << text;
        EXPECT_EQ(derivativesOk, !fails) << text;
        if (fails)
            continue;
        EXPECT_EQ(blockValues, values) << text;
        EXPECT_EQ(passValues, values) << text;  // the values from the derivatives' pass
        for (std::size_t k = 0; k < GradientSize; ++k) {
            if (!wanted[k]) {
                EXPECT_EQ(blockD[k], std::vector<double>(n, -99.0)) << text;
                continue;
            }
            EXPECT_EQ(blockD[k], d[k]) << text << " a" << k + 1;
            EXPECT_EQ(blockMissing[k], missing[k]) << text << " a" << k + 1;
        }
    }
}

TEST(BlockRun, MarksAParameterWithoutADerivativeAtSomePoint) {
    const Program program = Compile(QStringLiteral("abs(a1-t)+a2*t"), core::ModelLine);
    BlockRunner blocks(program);
    const std::vector<double> t = Times(0.0, 1.0);
    std::vector<double> d1(t.size()), d2(t.size());
    std::array<bool, GradientSize> missing{};
    core::FormulaLines lines;
    lines.Line[1].Value = t[300];  // abs has no derivative where a1 = t
    ASSERT_TRUE(
        blocks.Derivatives(lines, t, {true, true, false, false}, {d1, d2, {}, {}}, missing));
    EXPECT_TRUE(missing[0]);
    EXPECT_FALSE(missing[1]);
}

TEST(BlockRun, FormulasWithConditionsRunPointByPoint) {
    EXPECT_FALSE(CanRunInBlocks(Compile(QStringLiteral("hvis(a1>t;a1*a1;a2)"), core::ModelLine)));
    EXPECT_FALSE(CanRunInBlocks(Compile(QStringLiteral("a1*(t"), core::ModelLine)));
    EXPECT_TRUE(CanRunInBlocks(Compile(QStringLiteral("a1*t"), core::ModelLine)));
}

}  // namespace
}  // namespace velora::expr
