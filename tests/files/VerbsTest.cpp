// The command line's "measure" and "plot" verbs, run in-process: a simulated run saved as a
// graph file, and the graph drawn into PNG, SVG and PDF files of the asked size.

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app/LogicWiring.h"
#include "cli/InfoVerb.h"
#include "cli/MeasureVerb.h"
#include "cli/PlotVerb.h"
#include "core/AppState.h"
#include "files/DataFileSave.h"
#include "files/DataFilesOf.h"

namespace velora::test {
namespace {

// Splits on single spaces and drops empty pieces, so a doubled space in a case string never turns
// into an empty argument; there is no quoting, so no argument can hold a space.
QStringList Words(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The measure verb as velora-cli runs it: with the slots its composition root fills.
expr::VerbOutput Measure(core::AppState& state, const QStringList& args) {
    // Each call fills the slots from its own local parts and clears them again before parts goes
    // out of scope at the return.
    app::LogicParts parts;
    app::FillLogicSlots(state, parts);
    expr::VerbOutput r = cli::RunMeasureVerb(state, parts.Cycle, args);
    app::ClearAllSlots(state, parts.Cycle);
    return r;
}

// Gives each test its own temporary directory; Path names a file in it, and Args turns a case
// string into arguments with every "DIR" replaced by that directory's path, so "-o DIR/x.DAT"
// becomes "-o" and "<dir>/x.DAT".
class Verbs : public ::testing::Test {
  protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList Args(const char* text) const {
        QStringList args = Words(text);
        for (QString& a : args)
            a.replace(QStringLiteral("DIR"), dir.path());
        return args;
    }
    QTemporaryDir dir;
};

TEST_F(Verbs, MeasuredFileReadsBackWithTheSimulatedPoints) {
    core::AppState state;
    // Twenty simulated points 0.05 apart; the checks below expect point k (counted from 1) to hold
    // y = k - 1 and x = 0.05·(k - 1), so point 20 has y 19 at x 0.95.
    const auto r = Measure(state, Args("--simulate --interval 0.05 --count 20 -o DIR/x.DAT"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "points: 20\nfile: " + Path("x.DAT").toStdString() + "\n");

    // A fresh state reads the file, so every value checked comes from disk and not from the
    // measuring state.
    core::AppState reread;
    ASSERT_TRUE(files::ReadDataFile(reread, files::DataFilesOf(reread), Path("x.DAT")).Ok);
    ASSERT_EQ(reread.Store.PointCount, 20u);
    for (std::uint32_t k = 1; k <= 20; ++k) {
        EXPECT_EQ(reread.Store.YData[1][k], static_cast<double>(k - 1)) << k;
        EXPECT_NEAR(reread.Store.XData[k], 0.05 * (k - 1), 1e-9) << k;
    }
    // The points rose past the start's axes, but the file's frame holds them all: its memo gives
    // no advice to press Auto.
    QFile saved(Path("x.DAT"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_FALSE(saved.readAll().contains("tryk Auto"));
    // The largest y is 19, so a frame that holds every point must reach at least that.
    EXPECT_GE(reread.Graphics.Frame.ymax, 19.0);
    core::AppState info;
    const auto i = cli::RunInfoVerb(info, {Path("x.DAT")});
    ASSERT_EQ(i.ExitCode, 0) << i.Err;
    EXPECT_NE(i.Out.find("points: 20\n"), std::string::npos) << i.Out;
    EXPECT_NE(i.Out.find("x: t/s\n"), std::string::npos) << i.Out;  // a time run's axis
}

TEST_F(Verbs, PlotDrawsEachKindOfPicture) {
    core::AppState measuring;
    ASSERT_EQ(Measure(measuring, Args("--simulate --interval 1 --count 5 -o DIR/g.DAT")).ExitCode,
              0);
    // Each picture gets a fresh state, and the three runs differ only in the output's extension;
    // 100 bytes is only a floor that an empty file cannot pass.
    for (const char* out : {"g.png", "g.svg", "g.pdf"}) {
        SCOPED_TRACE(out);
        core::AppState state;
        const QString target = Path(out);
        const auto r =
            cli::RunPlotVerb(state, {Path("g.DAT"), QStringLiteral("-o"), target,
                                     QStringLiteral("--size"), QStringLiteral("300x200")});
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        ASSERT_TRUE(QFile::exists(target));
        EXPECT_GT(QFile(target).size(), 100);
    }
    const QImage png(Path("g.png"));
    EXPECT_EQ(png.size(), QSize(300, 200));
    // Something besides the white background was drawn.
    int dark = 0;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x)
            dark += qGray(png.pixel(x, y)) < 128 ? 1 : 0;
    }
    // More than 200 of the 300 × 200 = 60000 pixels must be darker than mid-grey.
    EXPECT_GT(dark, 200);
}

TEST_F(Verbs, BadInputAndUsageHaveTheirExitCodes) {
    // A file whose bytes are not a graph, for the cases that must fail on reading their input.
    QFile junk(Path("junk.DAT"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("\x01\x02 not a graph\r\n");
    junk.close();
    struct Case {
        bool plot;
        const char* args;
        int exitCode;
    };
    // Exit code 1 goes with input that cannot be read or output that cannot be written (junk
    // bytes, a missing file, a directory that does not exist); 2 goes with refused arguments such
    // as a missing -o or input, an unknown extension, a bad size, an interval or count out of
    // range, or no --simulate.
    const Case cases[] = {
        {true, "DIR/junk.DAT -o DIR/a.png", 1},
        {true, "DIR/missing.DAT -o DIR/a.png", 1},
        {true, "DIR/junk.DAT", 2},
        {true, "-o DIR/a.png", 2},
        {true, "DIR/junk.DAT -o DIR/a.gif", 2},
        {true, "DIR/junk.DAT -o DIR/a.png --size 20x20", 2},
        {true, "DIR/junk.DAT -o DIR/a.png --size wide", 2},
        {true, "DIR/junk.DAT -o", 2},
        {false, "--interval 1 --count 5 -o DIR/m.DAT", 2},
        {false, "--simulate --interval 0 --count 5 -o DIR/m.DAT", 2},
        {false, "--simulate --interval 0.01 --count 5 -o DIR/m.DAT", 2},  // under one tick
        {false, "--simulate --interval x --count 5 -o DIR/m.DAT", 2},
        {false, "--simulate --interval 1 --count 0 -o DIR/m.DAT", 2},
        {false, "--simulate --interval 1 --count 4397 -o DIR/m.DAT", 2},
        {false, "--simulate --interval 100 --count 4000 -o DIR/m.DAT", 2},
        {false, "--simulate --interval 1 --count 5 -o DIR/m.png", 2},
        {false, "--simulate --interval 1 --count 5", 2},
        {false, "--simulate --interval 1 --count 5 -o DIR/ingen/m.DAT", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        core::AppState state;
        const auto r =
            c.plot ? cli::RunPlotVerb(state, Args(c.args)) : Measure(state, Args(c.args));
        EXPECT_EQ(r.ExitCode, c.exitCode) << r.Err;
        EXPECT_TRUE(r.Out.empty());
        EXPECT_FALSE(r.Err.empty());
    }
    // No case, including those that failed only while reading their input, may leave a.png behind.
    EXPECT_FALSE(QFile::exists(Path("a.png")));
}

}  // namespace
}  // namespace velora::test
