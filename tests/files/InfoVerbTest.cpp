// The "info" verb: what it prints for a graph file with and without a frame and for a sound
// file, and its exit codes; and the line a continuous save appends.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli/InfoVerb.h"
#include "files/DataFileSave.h"
#include "support/StateFixture.h"

namespace velora::files {
namespace {

// A failed open is only an EXPECT, so Put still returns the path and the test goes on.
class InfoVerbTest : public test::StateFixture {
  protected:
    QString Put(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(InfoVerbTest, PrintsGraphAndSoundFiles) {
    // Tab-separated, with a title holding non-UTF-8 bytes that info prints as "Forsøg". The "##"
    // line's eight numbers come back, in order, on the frame line.
    const QString framed = Put(QStringLiteral("a.DAT"),
                               "VELORA\tE\tFors\xF8g\t1\r\n\t0\t2\t0\t2\r\nt/s\tH\xF8jde/m\r\n"
                               "\"##\t 0\t 10\t 0\t 1\t-1\t 5.5\t 0\t 0.5\r\n"
                               " 1\t 2\t 3\t 4\r\n 2\t 3\t 4\t 5\r\n");
    auto r = cli::RunInfoVerb(state, {framed});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out,
              "kind: graph\npoints: 2\ncolumns: 1 2 3\nx: t/s\ny: Højde/m\n"
              "title: Forsøg\nframe: 0 10 0 1 -1 5.5 0 0.5\n");

    // After the three header lines, " 1.25E-0001" is read as 0.125 and printed as the interval.
    // The three lines after it are the points.
    const QString sound = Put(QStringLiteral("s.lyd"),
                              "VELORA,E,T,1\r\n,0,2,0,2\r\nx,y\r\n 1.25E-0001\r\n1\r\n2\r\n3\r\n");
    r = cli::RunInfoVerb(state, {sound});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("kind: sound\npoints: 3\ncolumns: 1\nx: t/s\ny: y/\n"), std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("\ninterval: 0.125\n"), std::string::npos);

    // Without a frame the graph is autoscaled: the frame holds the points.
    const QString bare = Put(QStringLiteral("b.DAT"),
                             "VELORA,E,T,1\r\n,0,2,0,2\r\nx/,y/\r\n"
                             "0,0\r\n10,100\r\n");
    r = cli::RunInfoVerb(state, {bare});
    ASSERT_EQ(r.ExitCode, 0);
    // Here the frame comes from the state that the run filled in, not from a line in the file.
    EXPECT_EQ(r.Out.find("frame: -1 10 0 1 -1 10 0 1"), std::string::npos) << r.Out;
    EXPECT_LT(state.Graphics.Frame.xmin, 0.0 + 1e-9);
    EXPECT_GE(state.Graphics.Frame.xmax, 10.0);
    EXPECT_GE(state.Graphics.Frame.ymax, 100.0);
}

TEST_F(InfoVerbTest, ExitCodes) {
    // Wrong argument counts (none, or two) give 2. A missing file, unknown content or an unknown
    // extension gives 1.
    EXPECT_EQ(cli::RunInfoVerb(state, {}).ExitCode, 2);
    EXPECT_EQ(cli::RunInfoVerb(state, {QStringLiteral("a"), QStringLiteral("b")}).ExitCode, 2);
    EXPECT_EQ(cli::RunInfoVerb(state, {dir.filePath(QStringLiteral("nix.DAT"))}).ExitCode, 1);
    EXPECT_EQ(cli::RunInfoVerb(state, {Put(QStringLiteral("c.DAT"), "hej\r\n")}).ExitCode, 1);
    EXPECT_EQ(cli::RunInfoVerb(state, {Put(QStringLiteral("d.xyz"), "VELORA\r\n")}).ExitCode, 1);
}

// ContinuousRowLine joins one row over columns 1 up to the third argument. Numbers come from
// ColumnValues at index 3 and text from Cells at index 4, and text columns appear only when the
// fourth argument is true.
TEST_F(InfoVerbTest, ContinuousRowJoinsNumbersAndTextCells) {
    auto& t = state.TableData;
    t.ColumnValues[1][3] = 1.5;
    t.ColumnIsText[2] = 1;
    t.Cells[2][4] = QStringLiteral("kl 10");
    t.ColumnValues[3][3] = -2;
    EXPECT_EQ(ContinuousRowLine(state, 4, 3, true, u';'), QStringLiteral(" 1.5;kl 10;-2"));
    EXPECT_EQ(ContinuousRowLine(state, 4, 3, false, u';'), QStringLiteral(" 1.5;-2"));
    t.ColumnIsText[1] = 1;
    // With column 1 now text as well and text left out, the two columns give no fields and the
    // result is an empty line.
    EXPECT_EQ(ContinuousRowLine(state, 4, 2, false, u'\t'), QString());
}

}  // namespace
}  // namespace velora::files
