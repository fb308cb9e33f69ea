// Continuous saving during a simulated run: the header when the run is prepared, one flushed
// row per point, the end reported once; a cancel or a write error switches the saving off and
// is never reported as a success.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/MeasurementCycle.h"
#include "files/ContinuousSaver.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"
#include "files/TaskFiles.h"
#include "support/ScriptedFileDialogs.h"
#include "support/StateFixture.h"

namespace velora::test {
namespace {

class ContinuousSave : public StateFixture {
  protected:
    ContinuousSave() {
        state.InstallFileDialogs(fileDialogs);
        files::InstallContinuousSave(cycle, saver);
        state.Shell.SimulationOn = 1;
        state.Run.SaveContinuously = true;
    }

    // Prepares and runs count points at the interval; the run ends by itself.
    void Run(double interval, int count, const std::function<void()>& afterPrepare = {}) {
        state.Run.Interval = interval;
        state.Store.MaxPoints = count;
        ASSERT_TRUE(cycle.PrepareRun(state));
        if (afterPrepare)
            afterPrepare();
        cycle.StartRun(state);
        for (int t = 0; t < 200 * (count + 1) && state.Run.TimerEnabled; ++t) {
            cycle.Tick(state);
            clock.AdvanceMs(50);
        }
        ASSERT_FALSE(state.Run.TimerEnabled);
    }

    QTemporaryDir dir;
    ScriptedFileDialogs fileDialogs;
    files::TaskFiles files;
    files::ContinuousSaver saver{files};
    core::MeasurementCycle cycle;
};

TEST_F(ContinuousSave, RowsAreWrittenWhileMeasuring) {
    const QString chosen = dir.filePath(QStringLiteral("løbende.dat"));
    fileDialogs.Answer(chosen);
    int rowsSeenDuringRun = -1;
    cycle.Hooks().WriteTableRow.Fill([&](core::AppState&, std::uint32_t k) {
        if (k != 3)
            return;
        QFile f(chosen);  // point 3 is stored after the row of point 2 reached the disk
        if (f.open(QIODevice::ReadOnly)) {
            rowsSeenDuringRun = static_cast<int>(f.readAll().count('\n'));
        }
    });
    Run(0.1, 4);

    ASSERT_EQ(fileDialogs.Calls().size(), 1u);
    EXPECT_EQ(fileDialogs.Calls()[0].Request.Title, QStringLiteral("Gem data løbende som..."));
    EXPECT_EQ(fileDialogs.Calls()[0].Request.Filter, QStringLiteral("Velora opgaver (*.DAT)"));
    EXPECT_EQ(rowsSeenDuringRun, 3 + 2);
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Data gemt i: ") + chosen});
    EXPECT_EQ(files::DataFilesOf(state).DataFileName, chosen);
    EXPECT_TRUE(state.Shell.TaskSaved);
    EXPECT_FALSE(state.Run.SaveContinuously);

    // The file reads back as a graph with the run's points.
    core::AppState reread;
    ASSERT_TRUE(files::ReadDataFile(reread, files::DataFilesOf(reread), chosen).Ok);
    ASSERT_EQ(reread.Store.PointCount, 4u);
    for (std::uint32_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(reread.Store.XData[k], state.Store.XData[k]);
        EXPECT_EQ(reread.Store.YData[1][k], state.Store.YData[1][k]);
    }
}

TEST_F(ContinuousSave, CancelledNameSwitchesTheSavingOff) {
    Run(0.1, 2);
    EXPECT_FALSE(state.Run.SaveContinuously);
    EXPECT_TRUE(dialog.Texts().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ContinuousSave, FileThatCannotBeCreatedIsReported) {
    fileDialogs.Answer(dir.filePath(QStringLiteral("ingen-mappe/x.DAT")));
    Run(0.1, 2);
    EXPECT_FALSE(state.Run.SaveContinuously);
    EXPECT_TRUE(files::DataFilesOf(state).DataFileName.isEmpty());
    ASSERT_EQ(dialog.Texts(), QStringList{QStringLiteral("Fejl ved skrivning til fil")});
    EXPECT_EQ(dialog.Shown()[0].Kind, core::KindWarning);
}

// When the file's folder has gone mid-run (a stick pulled, a folder deleted) the next row fails:
// the rows would go to a file nobody can find. The error is said once, the rest of the run goes on,
// and no success is reported at the end.
TEST_F(ContinuousSave, FirstWriteErrorStopsTheSavingAndIsSaidOnce) {
    QDir(dir.path()).mkdir(QStringLiteral("usb"));
    const QString chosen = dir.filePath(QStringLiteral("usb/x.DAT"));
    fileDialogs.Answer(chosen);
    Run(5.0, 3, [&] { QDir(dir.filePath(QStringLiteral("usb"))).removeRecursively(); });
    EXPECT_EQ(state.Store.PointCount, 3u);
    EXPECT_FALSE(state.Run.SaveContinuously);
    ASSERT_EQ(dialog.Texts(), QStringList{QStringLiteral("Fejl ved skrivning til fil")});
    EXPECT_EQ(dialog.Shown()[0].Kind, core::KindWarning);
}

}  // namespace
}  // namespace velora::test
