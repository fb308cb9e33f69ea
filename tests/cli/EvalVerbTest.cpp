/*
 * Runs the eval verb in-process on formulas, with variables given as --NAME VALUE options, and
 * checks each case's exact stdout and exit code. A result and an evaluation error both go to
 * stdout as a single line, an error with exit 1; only a malformed command line exits 2.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "cli/EvalVerb.h"
#include "core/FormulaLines.h"

namespace velora::cli {
namespace {

using namespace Qt::StringLiterals;

struct VerbCase {
    QStringList args;
    int exitCode;
    const char* out;  // exact stdout; stderr only matters for usage errors
};

TEST(EvalVerb, PrintsTheValueOrTheErrorLine) {
    // The --t 2,5 case shows a comma accepted as the decimal mark: 4*2.5 + (-1e-3) = 9.999.
    const VerbCase cases[] = {
        {{u"sin(pi/2)"_s}, 0, "value: 1\n"},
        {{u"2^0.5"_s}, 0, "value: 1.4142135623730951\n"},
        {{u"1e6*1e10"_s}, 0, "value: 1e+16\n"},
        {{u"-t/4"_s, u"--t"_s, u"1"_s}, 0, "value: -0.25\n"},
        {{u"a1*t+a2"_s, u"--t"_s, u"2,5"_s, u"--a1"_s, u"4"_s, u"--a2"_s, u"-1e-3"_s},
         0,
         "value: 9.999\n"},
        {{u"a6"_s, u"--a6"_s, u"1"_s}, 1, "error: 9 1 ukendt variabel\n"},
        {{u"1/0+"_s}, 1, "error: 32 4 division med 0\n"},
        // No table: a column letter is an unknown name where it is read, not 0.
        {{u"e"_s}, 1, "error: 9 1 ukendt variabel\n"},
        {{u"q+1"_s}, 1, "error: 9 1 ukendt variabel\n"},
        {{u"2*exp(s)"_s}, 1, "error: 9 7 ukendt variabel\n"},
        {{u"1/0+e"_s}, 1, "error: 32 4 division med 0\n"},
        {{u"exp(1)"_s}, 0, "value: 2.718281828459045\n"},
        {{u"(-8)^(1/3)"_s}, 1, "error: 31 10 fejl i potensopløftning\n"},
        {{u""_s}, 1, "error: 6 0 ( forventet\n"},
        {{}, 2, ""},
        {{u"1"_s, u"2"_s}, 2, ""},
        {{u"t"_s, u"--t"_s}, 2, ""},
        {{u"t"_s, u"--t"_s, u"x"_s}, 2, ""},
        {{u"t"_s, u"--t"_s, u"inf"_s}, 2, ""},
        {{u"a1"_s, u"--a0"_s, u"1"_s}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // A fresh FormulaLines per case keeps formulas and variable values from leaking between
        // cases.
        core::FormulaLines lines;
        const expr::VerbOutput r = RunEvalVerb(lines, c.args);
        EXPECT_EQ(r.ExitCode, c.exitCode);
        EXPECT_EQ(r.Out, c.out);
        // Stderr gets text exactly for the usage errors.
        EXPECT_EQ(r.Err.empty(), c.exitCode != 2);
    }
}

}  // namespace
}  // namespace velora::cli
