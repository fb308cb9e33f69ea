// The command line's "regress" and "analyse" on small graph files written by the test.

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "app/LogicWiring.h"
#include "cli/AnalyseVerb.h"
#include "cli/RegressVerb.h"
#include "core/AppState.h"
#include "support/ScriptedMessageDialog.h"

namespace velora::graph {
namespace {

class AnalysisVerbsTest : public ::testing::Test {
  protected:
    // A graph file with the points given as "x<TAB>y" lines.
    QString File(const char* name, const char* rows) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // A fixed three-line header with CRLF ends comes before the points; the LF ends of the
        // given rows are turned into CRLF to match it.
        QByteArray text =
            "VELORA\tDataopsamling og analyse\tTitel\t1\r\n\t0\t0\t0\t0\r\nt/s\ty/\r\n";
        text += QByteArray(rows).replace("\n", "\r\n");
        f.write(text);
        return path;
    }
    // Each call builds its own AppState with the scripted dialog installed, so messages are
    // recorded in dialog.Texts() and never shown. The logic slots are filled before the verb runs
    // and cleared after it, so no run sees another run's state.
    expr::VerbOutput Run(bool regress, QStringList args) {
        core::AppState state;
        state.InstallDialog(dialog);
        app::LogicParts parts;
        app::FillLogicSlots(state, parts);
        const expr::VerbOutput r =
            regress ? cli::RunRegressVerb(state, args) : cli::RunAnalyseVerb(state, args);
        app::ClearAllSlots(state, parts.Cycle);
        return r;
    }
    QTemporaryDir dir;
    test::ScriptedMessageDialog dialog;
};

TEST_F(AnalysisVerbsTest, RegressPrintsTheFitAndTheFormula) {
    const QString f = File("line.DAT", "1\t3\n2\t5\n3\t7\n4\t100\n");
    // --to 3 limits the fit to points 1 to 3 and leaves out the outlier (4, 100). y = 2t + 1
    // passes through all three points exactly, hence the zero standard deviations and an r2 of 1.
    const auto r = Run(true, {f, QStringLiteral("--to"), QStringLiteral("3")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out,
              "n: 3\nfirst: 1\nlast: 3\nslope: 2\nintercept: 1\nslope-sd: 0\nintercept-sd: 0\n"
              "residual-sd: 0\nr2: 1\nformula: 2.000*t+1.000\n");
}

TEST_F(AnalysisVerbsTest, RegressOnLnAxisInterpretsTheDecay) {
    // Each y is 0.8187 (e^-0.2) times the one before; transform 4 takes ln of the second axis,
    // giving a slope of -0.2, and 3.46 is ln 2 / 0.2.
    const QString f = File("decay.DAT",
                           "0\t5\n1\t4.0936537653899\n2\t3.3516002301782\n"
                           "3\t2.7440581804701\n");
    const auto r = Run(true, {f, QStringLiteral("--transform"), QStringLiteral("4")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("a: 0.8187"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("T: 3.46"), std::string::npos) << r.Out;
}

TEST_F(AnalysisVerbsTest, AnalyseIntegralZerosAndExtrema) {
    const QString f = File("wave.DAT", "0\t1\n1\t-1\n2\t1\n3\t-1\n4\t1\n");
    // --to 7 lies past the data and is cut back to the last x, 4, while --from 0.5 stays, so
    // points 2 to 5 are used. The -0.25 equals the area under the straight pieces: the triangle
    // from 0.5 to 1 gives -0.25 and each whole unit after it sums to zero.
    auto r = Run(false, {f, QStringLiteral("--integral"), QStringLiteral("--from"),
                         QStringLiteral("0.5"), QStringLiteral("--to"), QStringLiteral("7")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "integral: -0.25\nfrom: 0.5\nto: 4\nfirst: 2\nlast: 5\n");
    r = Run(false, {f, QStringLiteral("--zeros")});
    // The zeros fall halfway along each segment, where the line crosses zero, and the gap between
    // neighbours is 1.
    EXPECT_EQ(r.Out, "zero: 0.5\nzero: 1.5\nzero: 2.5\nzero: 3.5\nmean-gap: 1\n");
    r = Run(false, {f, QStringLiteral("--extrema")});
    // The first point (0, 1) is reported as a maximum, but the last point (4, 1) is not.
    EXPECT_EQ(r.Out, "max: 0 1\nmax: 2 1\nmin: 1 -1\nmin: 3 -1\n");
}

TEST_F(AnalysisVerbsTest, UsageRefusalsAndBadFiles) {
    const QString f = File("neg.DAT", "1\t-1\n2\t2\n");
    // Exit code 2 means a usage refusal: no analysis option, two options at once, or --transform 3
    // for regress.
    EXPECT_EQ(Run(false, {f}).ExitCode, 2);
    EXPECT_EQ(Run(false, {f, QStringLiteral("--mean"), QStringLiteral("--zeros")}).ExitCode, 2);
    EXPECT_EQ(Run(true, {f, QStringLiteral("--transform"), QStringLiteral("3")}).ExitCode, 2);
    // Exit code 1 means the run failed: a missing file, or ln of negative second-axis data, whose
    // message names point 1 (y = -1).
    EXPECT_EQ(Run(true, {dir.filePath(QStringLiteral("none.DAT"))}).ExitCode, 1);
    EXPECT_EQ(Run(true, {f, QStringLiteral("--transform"), QStringLiteral("4")}).ExitCode, 1);
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Negative data på 2.aksen\r\nnr:1, "));
    const QString flat = File("flat.DAT", "1\t1\n2\t-1\n");
    const auto mean = Run(false, {flat, QStringLiteral("--mean")});
    EXPECT_EQ(mean.ExitCode, 1);
    // The mean refusal comes back on Err, and the exit code is 1.
    EXPECT_NE(mean.Err.find("Beregning af middelværdi er ikke mulig"), std::string::npos);
}

}  // namespace
}  // namespace velora::graph
