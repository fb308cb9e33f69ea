/*
 * Tests the command-line fit verb, cli::RunFitVerb. It takes the state, the arguments and a
 * GraphLoader. The loader puts the graph for the given path into the state, or it fills in an
 * error text and returns false. The verb parses the options, loads the graph, runs the fit and
 * prints one "name: value" line for each result. The exit codes are 0 for a fit, 1 for a load,
 * model or fit failure, and 2 for a bad command line. Nist adds a loader that reads the NIST StRD
 * test data, so the precise fit can be checked against fixed output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cli/FitVerb.h"
#include "expr/ModelText.h"
#include "support/NistProblem.h"
#include "support/StateFixture.h"

namespace velora::expr {
namespace {

class FitVerb : public test::StateFixture {
  protected:
    // The graph the loader hands over: t = 0..9, y = t².
    GraphLoader Squares() {
        // Records the path it was given, so a test can check which file the verb asked for.
        return [this](core::AppState& s, const QString& path, QString&) {
            loadedPath = path;
            std::vector<double> x, y;
            for (int t = 0; t <= 9; ++t) {
                x.push_back(t);
                y.push_back(t * t);
            }
            PutGraphPoints(s, x, y);
            return true;
        };
    }
    // Runs the verb with the squares loader, so it never reads a file.
    VerbOutput Run(const QStringList& args) { return cli::RunFitVerb(state, args, Squares()); }
    QString loadedPath;
};

TEST_F(FitVerb, PrintsTheParametersAndTheError) {
    // The start a1 is written with a decimal comma and its step with a point; both are accepted.
    // --presses limits the search to three presses.
    const VerbOutput r =
        Run({QStringLiteral("sq.DAT"), QStringLiteral("--model"), QStringLiteral("a1*t^2+a2"),
             QStringLiteral("--a1"), QStringLiteral("0,5"), QStringLiteral("--d1"),
             QStringLiteral("0.1"), QStringLiteral("--presses"), QStringLiteral("3")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(loadedPath, QStringLiteral("sq.DAT"));
    const QStringList lines = QString::fromStdString(r.Out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("a1: 0.99")) ||
                lines[0].startsWith(QStringLiteral("a1: 1")))
        << r.Out;
    // a2 was not given, so it did not take part.
    EXPECT_EQ(lines[1], QStringLiteral("a2: 0"));
    EXPECT_EQ(lines[3], QStringLiteral("a4: 0"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("E: ")));
    // If E cannot be read back, value_or(1.0) makes the check fail.
    EXPECT_LT(ReadNumber(lines[4].mid(3)).value_or(1.0), 1e-3);
}

TEST_F(FitVerb, RefusesBadUseAndReportsLoadAndModelErrors) {
    const QString model = QStringLiteral("--model");
    // Exit code 2 for bad use: no --model, no file, a non-numeric a1, or --a5. In this output only
    // a1..a4 exist.
    EXPECT_EQ(Run({QStringLiteral("f.DAT")}).ExitCode, 2);
    EXPECT_EQ(Run({model, QStringLiteral("t")}).ExitCode, 2);
    EXPECT_EQ(Run({QStringLiteral("f.DAT"), model, QStringLiteral("t"), QStringLiteral("--a1"),
                   QStringLiteral("x")})
                  .ExitCode,
              2);
    EXPECT_EQ(Run({QStringLiteral("f.DAT"), model, QStringLiteral("t"), QStringLiteral("--a5"),
                   QStringLiteral("1")})
                  .ExitCode,
              2);
    // ln(t) cannot be computed at the first point, t = 0, so the model error goes to standard
    // output with exit code 1.
    const VerbOutput bad = Run({QStringLiteral("f.DAT"), model, QStringLiteral("ln(t)")});
    EXPECT_EQ(bad.ExitCode, 1);
    EXPECT_EQ(bad.Out, "error: 1 0 neg. udtryk kan ikke udregnes\n");

    const VerbOutput missing =
        cli::RunFitVerb(state, {QStringLiteral("none.DAT"), model, QStringLiteral("t")},
                        [](core::AppState&, const QString&, QString& error) {
                            error = QStringLiteral("cannot open 'none.DAT'");
                            return false;
                        });
    EXPECT_EQ(missing.ExitCode, 1);
    // A loader failure goes to standard error, prefixed with the verb's name.
    EXPECT_EQ(missing.Err, "velora-cli fit: cannot open 'none.DAT'\n");
}

// The graph of a NIST StRD problem (x as t, y as graph 1).
GraphLoader Nist() {
    // Reads the file under the test data's nist-strd folder and uses its x as t and its y as graph
    // 1.
    return [](core::AppState& s, const QString& path, QString& error) {
        const auto p = test::ReadNistProblem(QStringLiteral(VELORA_TEST_DATA "/nist-strd/") + path);
        if (!p) {
            error = QStringLiteral("cannot read ") + path;
            return false;
        }
        PutGraphPoints(s, p->X, p->Y);
        return true;
    };
}

TEST_F(FitVerb, PreciseAddsTheUncertaintiesAndTheStatus) {
    const VerbOutput r = cli::RunFitVerb(
        state,
        {QStringLiteral("Misra1a.dat"), QStringLiteral("--model"),
         QStringLiteral("a1*(1-exp(-a2*t))"), QStringLiteral("--a1"), QStringLiteral("500"),
         QStringLiteral("--a2"), QStringLiteral("1e-4"), QStringLiteral("--precise")},
        Nist());
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    // With --precise, the output adds the uncertainties u1 and u2, df, s, the iteration count and
    // the status to the usual lines, and here it must match digit for digit.
    EXPECT_EQ(r.Out,
              "a1: 238.94212914343123\n"
              "a2: 0.0005501564319011478\n"
              "a3: 0\n"
              "a4: 0\n"
              "u1: 2.707007523234804\n"
              "u2: 7.266868843715649e-06\n"
              "E: 0.12455138894439206\n"
              "df: 12\n"
              "s: 0.10187876330243056\n"
              "iterations: 16\n"
              "status: converged\n");
}

TEST_F(FitVerb, PreciseWithoutAResultPrintsItsLinesAndFails) {
    // Only the product a1*a2 is fixed by the data.
    const VerbOutput redundant = cli::RunFitVerb(
        state,
        {QStringLiteral("Misra1a.dat"), QStringLiteral("--model"),
         QStringLiteral("a1*a2*(1-exp(-a3*t))"), QStringLiteral("--a1"), QStringLiteral("500"),
         QStringLiteral("--a2"), QStringLiteral("1"), QStringLiteral("--a3"),
         QStringLiteral("1e-4"), QStringLiteral("--precise")},
        Nist());
    EXPECT_EQ(redundant.ExitCode, 1);
    // Where the data fix only a1·a2, an uncertainty prints as inf and the status names a parameter
    // that is not determined, and the verb fails with 1.
    EXPECT_NE(redundant.Out.find(": inf\n"), std::string::npos) << redundant.Out;
    EXPECT_NE(redundant.Out.find("status: not determined a"), std::string::npos) << redundant.Out;

    const QStringList tooFew{QStringLiteral("sq.DAT"),    QStringLiteral("--model"),
                             QStringLiteral("a1*t^2+a2"), QStringLiteral("--a1"),
                             QStringLiteral("1"),         QStringLiteral("--precise")};
    // Adding --presses to a --precise run is refused as bad use.
    EXPECT_EQ(Run(tooFew + QStringList{QStringLiteral("--presses"), QStringLiteral("2")}).ExitCode,
              2);
    const VerbOutput noPoints =
        cli::RunFitVerb(state, tooFew, [](core::AppState& s, const QString&, QString&) {
            // One point against the two parameters a1 and a2 fails before any result line is
            // printed, and the reason goes to standard error.
            PutGraphPoints(s, std::vector<double>{1.0}, std::vector<double>{2.0});
            return true;
        });
    EXPECT_EQ(noPoints.ExitCode, 1);
    EXPECT_EQ(noPoints.Out, "");
    EXPECT_NE(noPoints.Err.find("flere punkter end parametre"), std::string::npos);
}

}  // namespace
}  // namespace velora::expr
