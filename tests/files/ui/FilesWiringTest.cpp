// The file commands in the main window: "&Hent Opgave ..." and the command line open a graph
// file with its caption, title and face; "&Gem data" writes it; the instrument named on the
// command line still reaches its own slot.

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "core/MeasurementCycle.h"
#include "core/ui/ActionSet.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "files/ContinuousSaver.h"
#include "files/FileSlots.h"
#include "files/TaskFiles.h"
#include "files/ui/FilesWiring.h"
#include "support/ScriptedFileDialogs.h"
#include "support/StateFixture.h"

namespace velora::test {
namespace {

// A small graph file that the tests expect to open with three points and the title "Fald".
const QByteArray kGraphFile =
    "VELORA;Skolen;Fald;1\r\n;0;2;0;2\r\nt/s;h/m\r\n"
    "\"##;0;2;0;1;0;10;0;1\r\n0;1\r\n1;4\r\n2;9\r\n";

class FilesWiringTest : public StateFixture {
  protected:
    // The apparatus slot is replaced by a counter before the file slots are filled and the wiring
    // is built, and the graph file is written into this test's own temporary directory.
    FilesWiringTest() : form(state) {
        state.Tasks().ChooseApparatus.Fill([this](core::AppState&) { ++chosen; });
        files::FillFileSlots(state, cycle, files, saver);
        wiring = std::make_unique<files::ui::FilesWiring>(state, form, files);
        state.InstallFileDialogs(fileDialogs);
        path = dir.filePath(QStringLiteral("fald.DAT"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(kGraphFile);
    }
    QAction* Act_(core::Act a) { return form.Actions().Get(a); }

    int chosen = 0;
    QTemporaryDir dir;
    QString path;
    core::MeasurementCycle cycle;
    files::TaskFiles files;
    // saver is built from files, so files must be declared above it, as members are constructed in
    // declaration order.
    files::ContinuousSaver saver{files};
    core::ui::MainWindow form;
    std::unique_ptr<files::ui::FilesWiring> wiring;
    ScriptedFileDialogs fileDialogs;
};

TEST_F(FilesWiringTest, OpenCommandShowsTheTask) {
    ASSERT_TRUE(Act_(core::Act::OpenTask)->isEnabled());
    // The scripted dialog answers the next file request with the graph's path, so the command
    // opens it with no user input.
    fileDialogs.Answer(path);
    Act_(core::Act::OpenTask)->trigger();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Velora - fald.DAT - Dataopsamling og analyse"));
    EXPECT_EQ(form.Image()->TitleLabel()->text(), QStringLiteral("Fald"));
    EXPECT_EQ(state.Shell.PanelMode, 2);
    EXPECT_FALSE(form.ModePanel(0)->isHidden());
    EXPECT_EQ(state.Store.PointCount, 3u);

    // Changes the third y from 9 to 16, so the saved file must differ from the one the fixture
    // wrote; saving writes back to the opened path and shows no dialog.
    state.Store.YData[1][3] = 16.0;
    Act_(core::Act::SaveData)->trigger();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("16"));
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

TEST_F(FilesWiringTest, CommandLineOpensThroughTheSameCommand) {
    // The word after the path names an instrument; the count in chosen shows that it still reaches
    // the apparatus slot exactly once.
    form.Start({path, QStringLiteral("APPARAT:12")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Velora - fald.DAT - Dataopsamling og analyse"));
    EXPECT_EQ(state.Store.PointCount, 3u);
    EXPECT_EQ(state.Shell.PanelMode, 2);
    EXPECT_EQ(chosen, 1);
}

}  // namespace
}  // namespace velora::test
