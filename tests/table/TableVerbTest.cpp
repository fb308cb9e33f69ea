// The command line's "table" verb, run in-process on a graph file written for the test.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/LogicWiring.h"
#include "cli/TableVerb.h"
#include "core/AppState.h"
#include "files/DataFileSave.h"
#include "files/DataFilesOf.h"
#include "support/ScriptedMessageDialog.h"

namespace velora::test {
namespace {

// Each test gets its own temporary directory holding a graph file t.DAT written by the
// constructor, and every call to Run builds a fresh state, so the cases inside one test do not
// share slots or recorded messages.
class TableVerb : public ::testing::Test {
  protected:
    TableVerb() {
        // t = 0..3, y = 1..4: the graph file fills A and B.
        core::AppState source;
        auto& s = source.Store;
        // The store is indexed from 1, so t = i - 1 gives column A the values 0 1 2 3 and YData[1]
        // gives column B the values 1 2 3 4.
        for (int i = 1; i <= 4; ++i) {
            s.XData[i] = i - 1;
            s.YData[1][i] = i;
        }
        // PointCount and RangeLast both cover the four points.
        s.PointCount = 4;
        s.RangeLast = 4;
        // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal assertion cannot return from a
        // constructor; a failed write is still recorded against the test.
        EXPECT_TRUE(files::WriteDataFile(source, files::DataFilesOf(source), Path(), u','));
    }
    QString Path() const { return dir.filePath(QStringLiteral("t.DAT")); }

    // As velora-cli runs it: the slots of its composition root, the messages recorded.
    expr::VerbOutput Run(std::initializer_list<const char*> words) {
        QStringList args;
        for (const char* w : words)
            args << QString::fromUtf8(w);
        core::AppState state;
        ScriptedMessageDialog dialog;
        state.InstallDialog(dialog);
        app::LogicParts parts;
        app::FillLogicSlots(state, parts);
        // FILE is replaced before DIR, so an argument such as "DIR/tom.DAT" becomes a path inside
        // the temporary directory and "FILE" becomes the graph file's full path.
        for (QString& a : args) {
            a.replace(QStringLiteral("FILE"), Path());
            a.replace(QStringLiteral("DIR"), dir.path());
        }
        expr::VerbOutput r = cli::RunTableVerb(state, parts.Files, args);
        // Locals are destroyed in reverse order (parts, dialog, then state), so the slots are
        // cleared and the default seams put back before state can be left pointing at the
        // destroyed dialog and parts.
        app::ClearAllSlots(state, parts.Cycle);
        state.InstallDefaultSeams();
        return r;
    }

    QTemporaryDir dir;
};

// Formulas run left to right, so D can use C: row 2 gives C = 2*2 = 4 and D = 4 + 1/2 = 4.5.
// Lower-case names are accepted and printed upper-case.
TEST_F(TableVerb, FormulasInOrderThenTheColumns) {
    const auto r = Run({"FILE", "--column", "C=2*b", "--column", "d=c+a/2"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out,
              "rows: 4\n"
              "A: 0 1 2 3\n"
              "B: 1 2 3 4\n"
              "C: 2 4 6 8\n"
              "D: 2 4.5 7 9.5\n");
}

// The spread is the population deviation: for B = 1..4 the squared deviations from 2.5 sum to 5,
// and sqrt(5/4) = 1.118. Only substrings are checked.
TEST_F(TableVerb, StatisticsOfAColumnAndARange) {
    auto r = Run({"FILE", "--statistics", "B"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("mean: 2.5\nspread: 1.118033988749895\nmin: 1\nmax: 4\n"),
              std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("class: 5.854101966249685 100\n"), std::string::npos) << r.Out;
    // --rows is one-based and inclusive: 2:3 takes B = 2 and 3, giving mean 2.5 and spread 0.5.
    r = Run({"FILE", "--statistics", "b", "--rows", "2:3"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("mean: 2.5\nspread: 0.5\nmin: 2\nmax: 3\n"), std::string::npos);
}

TEST_F(TableVerb, FormulaErrorAndUsageHaveTheirExitCodes) {
    // Column a is 2 in row 3, so the formula divides by zero there; the error goes to stdout, and
    // rfind at position 0 checks the prefix.
    const auto e = Run({"FILE", "--column", "C=1/(a-2)"});
    EXPECT_EQ(e.ExitCode, 1);
    EXPECT_EQ(e.Out.rfind("error: 3 32 ", 0), 0u) << e.Out;

    QFile csv(dir.filePath(QStringLiteral("t.CSV")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("1;2\r\n");
    csv.close();
    QFile empty(dir.filePath(QStringLiteral("tom.DAT")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("VELORA,1,titel,1\r\nnavn,0,2,0,2\r\nx/s,y/m\r\n");
    empty.close();
    struct Case {
        std::initializer_list<const char*> args;
        int exitCode;
        const char* err = "";  // a part of stderr
    };
    // Exit code 1 marks a file or data failure and 2 a usage error. For an empty table the valid
    // range is reported as 1:0.
    const Case cases[] = {
        // No rows and no --rows: the table is empty, not a range out of bounds.
        {{"DIR/tom.DAT", "--statistics", "B"}, 1, "Tabellen er tom"},
        {{"DIR/tom.DAT", "--statistics", "B", "--rows", "1:1"}, 2, "--rows must lie within 1:0"},
        {{"DIR/t.CSV"}, 1},
        {{"DIR/ingen.DAT"}, 1},
        {{}, 2},
        {{"FILE", "--column"}, 2},
        {{"FILE", "--column", "T=1"}, 2},
        {{"FILE", "--column", "=1"}, 2},
        {{"FILE", "--statistics", "B", "--rows", "3:2"}, 2},
        {{"FILE", "--statistics", "B", "--rows", "1:9"}, 2},
        {{"FILE", "--rows", "1:2"}, 2},
        {{"FILE", "FILE"}, 2},
        {{"FILE", "--fast"}, 2},
    };
    for (const Case& c : cases) {
        // The trace shows the first argument before placeholder replacement, or nothing for the
        // case with no arguments.
        SCOPED_TRACE(c.args.size() ? *c.args.begin() : "");
        const auto r = Run(c.args);
        EXPECT_EQ(r.ExitCode, c.exitCode);
        EXPECT_FALSE(r.Err.empty());
        EXPECT_NE(r.Err.find(c.err), std::string::npos) << r.Err;
    }
}

}  // namespace
}  // namespace velora::test
