// The command line's "convert" verb and the table and WAVE lines of "info", run in-process with
// the slots the command line's composition root fills.

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "app/LogicWiring.h"
#include "cli/ConvertVerb.h"
#include "cli/InfoVerb.h"
#include "core/AppState.h"
#include "graph/Scaling.h"
#include "support/TempFiles.h"

namespace velora::test {
namespace {

// Fills the slots as the command line's composition root does and clears them in the destructor.
// Each test runs the verbs on its own state and temporary folder.
class ConvertVerb : public ::testing::Test {
  protected:
    ConvertVerb() { app::FillLogicSlots(state, parts); }
    ~ConvertVerb() override { app::ClearAllSlots(state, parts.Cycle); }

    expr::VerbOutput Convert(const QString& in, const QString& out) {
        return cli::RunConvertVerb(state, {in, out});
    }
    // An unreadable file yields empty bytes, so the contains checks fail instead of throwing.
    QByteArray Read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    app::LogicParts parts;
    core::AppState state;
};

// A .DAT graph of 3 points becomes a CSV table with ';' between fields and ',' as the decimal, so
// 4.5 is written "4,5".
TEST_F(ConvertVerb, GraphToCsvToGraphAndBack) {
    const QString dat = WriteTestFile(dir, QStringLiteral("fald.DAT"),
                                      "VELORA,Skolen,Fald,1\r\n,0,2,0,2\r\nt/s,h/m\r\n"
                                      "0,1\r\n1,4.5\r\n2,9\r\n");
    const QString csv = dir.filePath(QStringLiteral("fald.CSV"));
    expr::VerbOutput r = Convert(dat, csv);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "kind: table\npoints: 3\ncolumns: 7\ncut: 0\n");
    EXPECT_TRUE(Read(csv).contains("t/s;h/m;") && Read(csv).contains("\r\n1;4,5;"))
        << Read(csv).toStdString();

    const QString back = dir.filePath(QStringLiteral("igen.dat"));
    r = Convert(csv, back);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Only the first 21 characters are compared: "kind: graph\n" has 12 and "points: 3" has 9.
    EXPECT_EQ(r.Out.substr(0, 21), "kind: graph\npoints: 3");
    // The second point's value of the first y series survives the round trip.
    EXPECT_EQ(state.Store.YData[1][2], 4.5);
}

TEST_F(ConvertVerb, AGraphFileOpensWithItsPointsInSight) {
    // The command line fits the axes as the window's graph view does; the frame is written
    // into the file, so without it a curve up to 100 lay outside the default 0..10 frame.
    const QString txt = WriteTestFile(dir, QStringLiteral("h.TXT"),
                                      "VELORA\tx\r\n\r\nt/s\tN/stk\r\n0\t100\r\n5\t22\r\n"
                                      "10\t5\r\n");
    // graph::AutoscaleAll is passed as the third argument. The frame must then enclose x 0..10 and
    // y 5..100.
    const expr::VerbOutput r = cli::RunConvertVerb(
        state, {txt, dir.filePath(QStringLiteral("h.DAT"))}, graph::AutoscaleAll);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const core::AxisFrame& f = state.Graphics.Frame;
    EXPECT_LE(f.xmin, 0.0);
    EXPECT_GE(f.xmax, 10.0);
    EXPECT_LE(f.ymin, 5.0);
    EXPECT_GE(f.ymax, 100.0);
}

// The first column holds text, so the graph takes t as x and y as its one series: 2 points and 2
// columns.
TEST_F(ConvertVerb, TextColumnIsSkippedForTheGraph) {
    const QString txt =
        WriteTestFile(dir, QStringLiteral("t.TXT"),
                      "VELORA\tx\r\n\r\nnavn\tt/s\ty/m\r\nen\t 1\t 2\r\nto\t 2\t 3\r\n");
    const expr::VerbOutput r = Convert(txt, dir.filePath(QStringLiteral("t.DAT")));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "kind: graph\npoints: 2\ncolumns: 2\ncut: 0\n");
    EXPECT_EQ(state.Store.XData[2], 2.0);
    EXPECT_EQ(state.Store.YData[1][2], 3.0);
}

// The WAVE file is found under the folder named by VELORA_SOURCE_DIR. Info reports 8 points, 8000
// per second, 2 channels and 16-bit PCM.
TEST_F(ConvertVerb, WaveToSoundAndInfo) {
    const QString wav = qEnvironmentVariable("VELORA_SOURCE_DIR") +
                        QStringLiteral("/tests/files/wave/s16-stereo.wav");
    expr::VerbOutput r = cli::RunInfoVerb(state, {wav});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("kind: sound\npoints: 8\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("rate: 8000\nchannels: 2\nbits: 16\nformat: pcm\n"), std::string::npos);
    const QString lyd = dir.filePath(QStringLiteral("lyd.LYD"));
    r = Convert(wav, lyd);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The sound file holds one column, and a sample value of 16384 appears on a line of its own.
    EXPECT_EQ(r.Out, "kind: sound\npoints: 8\ncolumns: 1\ncut: 0\n");
    EXPECT_TRUE(Read(lyd).contains("\r\n16384\r\n"));
}

TEST_F(ConvertVerb, TableInfo) {
    const QString txt = WriteTestFile(dir, QStringLiteral("t.TXT"),
                                      "VELORA,x\r\n\r\nnavn,t/s\r\nen, 1\r\nto, 2\r\n");
    const expr::VerbOutput r = cli::RunInfoVerb(state, {txt});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // rfind from position 0 checks that the output starts with this block.
    EXPECT_EQ(r.Out.rfind("kind: table\nrows: 2\nname.A: navn\nname.B: t/s\n", 0), 0u) << r.Out;
    EXPECT_NE(r.Out.find("text: A\n"), std::string::npos);
}

// Wrong file-type pairs and a missing second argument end with 2; a valid pair whose input does
// not exist ends with 1.
TEST_F(ConvertVerb, BadPairsAndFiles) {
    struct Case {
        QStringList args;
        int exit;
    };
    const QString missing = dir.filePath(QStringLiteral("mangler.TXT"));
    const Case cases[] = {
        {{QStringLiteral("a.WAV"), QStringLiteral("b.TXT")}, 2},
        {{QStringLiteral("a.DAT"), QStringLiteral("b.LYD")}, 2},
        {{QStringLiteral("a.DAT")}, 2},
        {{missing, dir.filePath(QStringLiteral("b.DAT"))}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(cli::RunConvertVerb(state, c.args).ExitCode, c.exit);
    }
}

}  // namespace
}  // namespace velora::test
