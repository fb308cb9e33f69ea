// The open dispatcher and the save commands: names, the file type that follows the data, the
// questions before replacing a file, and what a failed open or save leaves behind.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/AppState.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"
#include "files/OpenCommands.h"
#include "files/SaveCommands.h"
#include "files/TableFile.h"
#include "files/TaskFiles.h"
#include "files/WaveFile.h"
#include "support/ScriptedFileDialogs.h"
#include "support/StateFixture.h"

namespace velora::test {
namespace {

// Windows-1252, as the program writes it ("Afkøling", "T/°C").
const QByteArray kGraphFile =
    "VELORA,Skolen,Afk\xF8"
    "ling,1\r\n,0,2,0,2\r\nt/s,T/\xB0"
    "C\r\n1,20\r\n2,25\r\n3,30\r\n";
// 22050 samples per second.
const QByteArray kSoundFile =
    "VELORA,Skolen,Lyd,1\r\n,0,2,0,2\r\nt/s,y/\r\n 4.53514739229025E-0005\r\n1\r\n-2\r\n3\r\n";

// Each test gets a fresh temporary folder, scripted file dialogs installed in the state, and a
// TaskFiles whose caption hook collects every caption in order.
class TaskFileCommands : public StateFixture {
  protected:
    // The dialogs are installed before any command runs, so every open or save question in a test
    // is answered from the script rather than by a window.
    TaskFileCommands() {
        state.InstallFileDialogs(fileDialogs);
        files.Hooks.SetCaption = [this](const QString& c) { captions << c; };
    }

    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that
    // return void; a failed open is reported and the path is still returned.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Gives an empty array when the file cannot be opened, so a file that was never written
    // compares equal to QByteArray().
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A reference into the state through DataFilesOf, so the test sees exactly the name the
    // commands stored.
    QString& DataFileName() { return files::DataFilesOf(state).DataFileName; }

    // QTemporaryDir deletes the folder and everything the test wrote in it when the fixture ends.
    QTemporaryDir dir;
    ScriptedFileDialogs fileDialogs;
    files::TaskFiles files;
    // Appended to by the SetCaption hook; tests check back() or isEmpty() to see whether a command
    // set a caption.
    QStringList captions;
};

// SaveExtension looks only at the sound fields: no samples gives ".DAT" whatever the interval.
// Five samples at 1/11025, 1/22050 or 1/44100 s give ".WAV". Five samples at 1/8000 s, 0 or a
// negative interval give ".LYD".
TEST(SaveNames, ExtensionFollowsTheData) {
    struct Case {
        std::int32_t samples;
        double interval;
        const char* ext;
    };
    const Case cases[] = {
        {0, 0.0, ".DAT"},          {5, 1.0 / 8000, ".LYD"},  {5, 1.0 / 11025, ".WAV"},
        {5, 1.0 / 22050, ".WAV"},  {5, 1.0 / 44100, ".WAV"}, {5, 0.0, ".LYD"},
        {5, -1.0 / 22050, ".LYD"}, {0, 1.0 / 22050, ".DAT"},
    };
    for (const Case& c : cases) {
        core::AppState s;
        s.Store.SoundCount = c.samples;
        s.Store.SoundInterval = c.interval;
        // Streaming the sample count and interval makes a failing row name itself.
        EXPECT_EQ(files::SaveExtension(s.Store), QString::fromLatin1(c.ext))
            << c.samples << " " << c.interval;
    }
}

// WithExtension changes only the part after the last dot of the file name. An empty path becomes
// the bare extension. "graf.old.txt" keeps ".old". A dot in the folder "v1.2" is not an extension,
// so ".DAT" is appended. An existing ".dat" in other letter case is kept as the user wrote it.
TEST(SaveNames, ExtensionIsReplacedInTheFileNameOnly) {
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    };
    const Case cases[] = {
        {"", ".DAT", ".DAT"},
        {"/hjem/elev/lyd.LYD", ".WAV", "/hjem/elev/lyd.WAV"},
        {"/hjem/elev/graf.dat", ".DAT", "/hjem/elev/graf.dat"},  // the user's spelling stays
        {"/hjem/v1.2/graf", ".DAT", "/hjem/v1.2/graf.DAT"},
        {"/hjem/graf.old.txt", ".DAT", "/hjem/graf.old.DAT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files::WithExtension(QString::fromUtf8(c.path), QString::fromLatin1(c.ext)),
                  QString::fromUtf8(c.expected));
    }
}

// Three data rows give PointCount 3. The byte 0xF8 in the header comes back as "ø" in the title.
// The caption uses the file name alone, not the folder.
TEST_F(TaskFileCommands, OpenGraphFileSetsNameCaptionAndFace) {
    const QString path = Write(QStringLiteral("afk.DAT"), kGraphFile);
    ASSERT_TRUE(files::OpenDataFile(state, files, path));
    EXPECT_EQ(DataFileName(), path);
    EXPECT_EQ(state.Store.PointCount, 3u);
    EXPECT_EQ(state.Store.Title, QStringLiteral("Afkøling"));
    EXPECT_EQ(state.Shell.PanelMode, 2);
    EXPECT_TRUE(state.Shell.TaskSaved);
    EXPECT_EQ(captions.back(), QStringLiteral("Velora - afk.DAT - Dataopsamling og analyse"));
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("Autoscale")));  // no frame in the file
}

// The line starting with "##" carries the frame. The test expects xmax 20 and ymin -5 to be taken
// from it, and only a Redraw with no Autoscale.
TEST_F(TaskFileCommands, OpenedFileWithItsOwnFrameIsNotAutoscaled) {
    const QString path = Write(QStringLiteral("ramme.DAT"),
                               "VELORA,,,1\r\n,0,2,0,2\r\nt/s,U/V\r\n"
                               "\"##,0,20,0,1,-5,5,0,1\r\n1,2\r\n2,4\r\n");
    ASSERT_TRUE(files::OpenDataFile(state, files, path));
    EXPECT_FALSE(hooks.Log.contains(QStringLiteral("Autoscale")));
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("Redraw")));
    EXPECT_EQ(state.Graphics.Frame.xmax, 20.0);
    EXPECT_EQ(state.Graphics.Frame.ymin, -5.0);
}

// 4400 rows are written, but the store keeps 4396. The same StatusText reaches the status bar and
// names that count.
TEST_F(TaskFileCommands, RowsBeyondTheStoreAreReportedInTheStatusBar) {
    QByteArray bytes = "VELORA,,,1\r\n,0,2,0,2\r\nt/s,y/\r\n";
    for (int k = 1; k <= 4400; ++k)
        bytes += QByteArray::number(k) + ",1\r\n";
    ASSERT_TRUE(files::OpenDataFile(state, files, Write(QStringLiteral("lang.DAT"), bytes)));
    EXPECT_EQ(state.Store.PointCount, 4396u);
    ASSERT_FALSE(status.Messages.isEmpty());
    EXPECT_EQ(status.Messages.back(), state.Store.StatusText);
    EXPECT_TRUE(status.Messages.back().contains(QStringLiteral("4396")));

    // A following open that cuts nothing clears the report.
    ASSERT_TRUE(files::OpenDataFile(state, files, Write(QStringLiteral("kort.DAT"), kGraphFile)));
    EXPECT_TRUE(status.Messages.back().isEmpty());
}

// Three sample rows give SoundCount 3 and panel mode 5. Autoscale on start is turned off for
// sound.
TEST_F(TaskFileCommands, OpenSoundFileShowsTheSoundFace) {
    const QString path = Write(QStringLiteral("tone.lyd"), kSoundFile);
    ASSERT_TRUE(files::OpenDataFile(state, files, path));
    EXPECT_EQ(state.Shell.PanelMode, 5);
    EXPECT_EQ(state.Store.SoundCount, 3);
    EXPECT_FALSE(state.Run.AutoscaleOnStart);
}

// Every kind of failed open must leave the earlier good file in place: its name, its three points
// and panel mode 2.
TEST_F(TaskFileCommands, FailedOpenChangesNeitherNameNorFace) {
    const QString good = Write(QStringLiteral("god.DAT"), kGraphFile);
    ASSERT_TRUE(files::OpenDataFile(state, files, good));
    const QString missing = dir.filePath(QStringLiteral("mangler.DAT"));
    const QString foreign = Write(QStringLiteral("fremmed.DAT"), "DATA,x\r\n\r\n\r\n1,2\r\n");
    const QString table = Write(QStringLiteral("tabel.TXT"), "VELORA,x\r\n\r\n\r\n1,2\r\n");
    const QString wave = Write(QStringLiteral("lyd.wav"), QByteArray("RIFF\0\0\0\0WAVEdata", 16));
    // Both hooks are pointed at the real readers, so the ".TXT" and ".wav" cases produce the
    // readers' own error texts.
    files.Hooks.ReadTableFile = [](core::AppState& s, const QString& p) {
        return files::ReadTableFileInto(s, p);
    };
    files.Hooks.ReadWaveFile = [](core::AppState& s, const QString& p) {
        return files::ReadWaveFileInto(s, p);
    };
    struct Case {
        QString path;
        QString message;
    };
    // The cases cover a missing file, a wrong first word, a table without column names, a WAVE
    // file without a fmt block, a ".jpg" refused by extension, and a ".doc" that is never read at
    // all.
    const Case cases[] = {
        {missing, QStringLiteral("Filen\n\r") + missing + QStringLiteral("\n\rfindes ikke!")},
        {foreign, QStringLiteral("ukendt dataformat")},
        {table, QStringLiteral("fejl i fil: ingen søjlenavne i linje 3")},
        {wave, QStringLiteral("fejl i waveformat: ingen fmt-blok")},
        {dir.filePath(QStringLiteral("foto.jpg")),
         QStringLiteral("Billeder kan ikke hentes endnu")},
        {dir.filePath(QStringLiteral("noter.doc")), QStringLiteral("ukendt dataformat")},
    };
    state.Shell.PanelMode = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Reset before each case, so reading 1 afterwards proves this open set the flag itself.
        state.Store.OperationFailed = 0;
        EXPECT_FALSE(files::OpenDataFile(state, files, c.path));
        EXPECT_EQ(state.Store.OperationFailed, 1);
        EXPECT_EQ(dialog.Texts().back(), c.message);
        EXPECT_EQ(DataFileName(), good);
        EXPECT_EQ(state.Store.PointCount, 3u);
        EXPECT_EQ(state.Shell.PanelMode, 2);
    }
    // "&Gem data" still writes the file that was read, not the one that failed.
    ASSERT_TRUE(files::SaveDataCommand(state, files));
    // The save goes to god.DAT. The missing name is still not created, and the foreign file keeps
    // its bytes.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(Read(foreign), QByteArray("DATA,x\r\n\r\n\r\n1,2\r\n"));
}

// A ".csv" is passed unchanged, exactly once, to ReadTableFile. The hook returns true without the
// file existing, and the name is still recorded.
TEST_F(TaskFileCommands, OtherReadersAreReachedThroughHooks) {
    QStringList read;
    files.Hooks.ReadTableFile = [&read](core::AppState&, const QString& p) {
        read << p;
        return true;
    };
    const QString path = dir.filePath(QStringLiteral("tabel.csv"));
    ASSERT_TRUE(files::OpenDataFile(state, files, path));
    EXPECT_EQ(read, QStringList{path});
    EXPECT_EQ(DataFileName(), path);
}

TEST_F(TaskFileCommands, SaveWithoutNameAsksForOne) {
    // One point, so the "no data" question is not asked before the dialog.
    state.Store.PointCount = 1;
    const QString chosen = dir.filePath(QStringLiteral("ny"));
    fileDialogs.Answer(chosen);
    ASSERT_TRUE(files::SaveDataCommand(state, files));
    ASSERT_EQ(fileDialogs.Calls().size(), 1u);
    EXPECT_TRUE(fileDialogs.Calls()[0].Save);
    EXPECT_EQ(fileDialogs.Calls()[0].Request.Title, QStringLiteral("Gem data som..."));
    EXPECT_EQ(fileDialogs.Calls()[0].Request.Filter, QStringLiteral("Velora opgaver (*.DAT)"));
    // The chosen name has no extension, so SaveExtension's ".DAT" (no sound samples) is appended.
    EXPECT_EQ(DataFileName(), chosen + QStringLiteral(".DAT"));
    EXPECT_TRUE(Read(DataFileName()).startsWith("VELORA"));
    EXPECT_EQ(captions.back(), QStringLiteral("Velora - ny.DAT - Dataopsamling og analyse"));

    // A cancelled dialog writes nothing and changes no name.
    state.Store.OperationFailed = 0;
    // No answer is left in the script, so the dialog acts as cancelled and the command returns
    // false.
    EXPECT_FALSE(files::SaveDataAsCommand(state, files));
    EXPECT_EQ(DataFileName(), chosen + QStringLiteral(".DAT"));
}

TEST_F(TaskFileCommands, SavingTheOpenedFileAsksNothing) {
    const QString path = Write(QStringLiteral("afk.DAT"), kGraphFile);
    ASSERT_TRUE(files::OpenDataFile(state, files, path));
    // The point is changed after the open, so the check on " 99" proves the file was rewritten.
    // The empty dialog list proves nothing was asked.
    state.Store.YData[1][2] = 99.0;
    ASSERT_TRUE(files::SaveDataCommand(state, files));
    EXPECT_TRUE(dialog.Texts().isEmpty());
    EXPECT_TRUE(Read(path).contains(" 99"));
}

// A swapped extension must not silently replace somebody's file: sound data at 22050 Hz read
// from a ".LYD" file are saved as ".WAV" beside it.
TEST_F(TaskFileCommands, ReplacingAFileNobodyChoseIsAsked) {
    // Sound at 22050 samples per second gets ".WAV", so the save target is tone.WAV beside the
    // opened ".LYD". That file already exists with content the program never wrote.
    const QString lyd = Write(QStringLiteral("tone.LYD"), kSoundFile);
    const QString wav = Write(QStringLiteral("tone.WAV"), "stereo, long");
    ASSERT_TRUE(files::OpenDataFile(state, files, lyd));

    dialog.Answer(core::ResultNo);
    EXPECT_FALSE(files::SaveDataCommand(state, files));
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Fil findes, overskriv?"));
    EXPECT_EQ(dialog.Shown().back().Kind, core::KindInformation);
    EXPECT_EQ(Read(wav), QByteArray("stereo, long"));
    EXPECT_EQ(DataFileName(), lyd);

    dialog.Answer(core::ResultYes);
    state.Store.OperationFailed = 1;  // an old failure must not make this save look failed
    ASSERT_TRUE(files::SaveDataCommand(state, files));
    EXPECT_FALSE(dialog.Texts().contains(QStringLiteral("Fejl, data ikke gemt!")));
    EXPECT_TRUE(Read(wav).startsWith("RIFF"));
    EXPECT_EQ(DataFileName(), wav);
    // Now the program wrote it: the next save replaces it without a question.
    const auto asked = dialog.Shown().size();
    ASSERT_TRUE(files::SaveDataCommand(state, files));
    EXPECT_EQ(dialog.Shown().size(), asked);
    EXPECT_TRUE(dialog.AllAnswersUsed());
}

// A WAVE file read by its own reader may hold more than we write (stereo, long): "&Gem data"
// must not rewrite it without asking.
TEST_F(TaskFileCommands, OpenedWaveFileIsNotRewrittenWithoutAsking) {
    // The hook fakes a 44100 Hz read. SaveExtension then gives ".WAV", so the save targets the
    // same file that was opened.
    const QString wav = Write(QStringLiteral("optagelse.wav"), "RIFF stereo");
    files.Hooks.ReadWaveFile = [](core::AppState& s, const QString&) {
        s.Store.SoundCount = 2;
        s.Store.SoundInterval = 1.0 / 44100;
        s.Store.PointCount = 2;
        return true;
    };
    ASSERT_TRUE(files::OpenDataFile(state, files, wav));
    dialog.Answer(core::ResultNo);
    EXPECT_FALSE(files::SaveDataCommand(state, files));
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Fil findes, overskriv?")});
    EXPECT_EQ(Read(wav), QByteArray("RIFF stereo"));
}

// No sound data, so ".DAT" replaces ".txt" and the target becomes the existing data.DAT. The
// dialog never saw that name, so the question is asked, and No keeps the file.
TEST_F(TaskFileCommands, NameChangedAfterTheSaveDialogIsAsked) {
    state.Store.PointCount = 1;
    const QString other = Write(QStringLiteral("data.DAT"), "fremmed");
    fileDialogs.Answer(dir.filePath(QStringLiteral("data.txt")));  // the dialog checked data.txt
    dialog.Answer(core::ResultNo);
    EXPECT_FALSE(files::SaveDataAsCommand(state, files));
    EXPECT_EQ(Read(other), QByteArray("fremmed"));
}

// With zero points SaveData asks whether to stop. Yes stops: it returns false, sets
// OperationFailed and creates no file. No goes on and writes the file.
TEST_F(TaskFileCommands, SaveWithoutPointsAsksFirst) {
    const QString path = dir.filePath(QStringLiteral("tom.DAT"));
    dialog.Answer(core::ResultYes);
    EXPECT_FALSE(files::SaveData(state, files, path));
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Der er ingen data, afbryd")});
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_FALSE(QFile::exists(path));

    dialog.Answer(core::ResultNo);
    EXPECT_TRUE(files::SaveData(state, files, path));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(TaskFileCommands, FailedSaveSaysSoAndKeepsTheName) {
    const QString path = Write(QStringLiteral("afk.DAT"), kGraphFile);
    ASSERT_TRUE(files::OpenDataFile(state, files, path));
    // Cleared after the open, so an empty list afterwards proves the failed save set no caption.
    captions.clear();
    const QString bad = dir.filePath(QStringLiteral("mappe-findes-ikke/x.DAT"));
    fileDialogs.Answer(bad);
    EXPECT_FALSE(files::SaveDataAsCommand(state, files));
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Fejl, data ikke gemt!"));
    // Two texts: the file error from the write, then the general "not saved" message.
    EXPECT_EQ(dialog.Texts().size(), 2);  // the file error first
    EXPECT_EQ(DataFileName(), path);
    EXPECT_TRUE(captions.isEmpty());
}

// The second Answer argument is echoed as the next dialog's FilterIndex (0, then 1), and the next
// dialog opens in the folder of the file just opened. A successful open clears the marked
// rectangle. An empty answer returns false and keeps the name.
TEST_F(TaskFileCommands, OpenCommandRemembersFolderAndType) {
    const QString path = Write(QStringLiteral("afk.dat"), kGraphFile);
    fileDialogs.Answer(path, 1);
    state.Marked.RectMarked = true;
    ASSERT_TRUE(files::OpenTaskCommand(state, files));
    EXPECT_FALSE(state.Marked.RectMarked);
    fileDialogs.Answer(QString());
    EXPECT_FALSE(files::OpenTaskCommand(state, files));
    ASSERT_EQ(fileDialogs.Calls().size(), 2u);
    const auto& first = fileDialogs.Calls()[0].Request;
    EXPECT_EQ(first.Title, QStringLiteral("Hent opgave:"));
    // The open filter holds seven types separated by ";;".
    EXPECT_EQ(first.Filter.split(QStringLiteral(";;")).size(), 7);
    EXPECT_EQ(first.FilterIndex, 0);
    const auto& second = fileDialogs.Calls()[1].Request;
    EXPECT_EQ(second.FilterIndex, 1);
    EXPECT_EQ(QDir(second.Directory), QDir(dir.path()));
    EXPECT_EQ(DataFileName(), path);  // the cancel changed nothing
}

}  // namespace
}  // namespace velora::test
