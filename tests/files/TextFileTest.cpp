// The text-file layer: line ends and code page, atomic saves that fail without harm, the
// append file of a continuous save, CheckIO, and the whole read and write operations.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "files/DataFileLines.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/TextFile.h"
#include "support/StateFixture.h"

namespace velora::files {
namespace {

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void PutFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(TextFileTest, LinesEndWithAnyLineEndAndComeBackAsWindows1252) {
    const std::vector<QString> lines = DataFileLines("a\r\nb\nc\rd\xF8\x80\x81").Head(10);
    EXPECT_EQ(lines, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"),
                                           QStringLiteral("c"), QStringLiteral("dø€\u0081")}));
    LineWriter w;
    w.Add(u"T/°C");
    w.AddAscii("1,2");
    EXPECT_EQ(w.Bytes(), QByteArray("T/\xB0"
                                    "C\r\n1,2\r\n"));
}

// A full disk, a quota or an I/O error at any step of a save: the error comes back, the old file
// keeps every byte and its mode, and no new file is left beside it.
TEST(TextFileTest, AFailedSaveAtAnyStepLeavesTheOldFileUntouched) {
    using platform::SaveStep;
    struct Case {
        SaveStep Step;
        qsizetype Block;
        int Errno;
        int Code;
    };
    const Case cases[] = {
        {SaveStep::Create, 0, ENOSPC, IOWriteError},
        {SaveStep::Create, 0, EACCES, IOAccessDenied},
        {SaveStep::Write, 0, ENOSPC, IOWriteError},
        {SaveStep::Write, 2, ENOSPC, IOWriteError},
        {SaveStep::Write, 4, EDQUOT, IOWriteError},
        {SaveStep::Sync, 0, EIO, IOHardwareError},
        {SaveStep::Sync, 0, ENOSPC, IOWriteError},
        {SaveStep::Close, 0, EIO, IOHardwareError},
        {SaveStep::Rename, 0, EROFS, IOWriteProtected},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.DAT"));
    PutFile(path, "old contents");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const QByteArray big(300000, 'n');
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Step) * 100 + c.Block);
        const platform::SaveFault fault = [&](SaveStep step, qsizetype block) {
            return step == c.Step && block == c.Block ? c.Errno : 0;
        };
        EXPECT_EQ(SaveFileAtomically(path, big, 65536, fault), c.Code);
        EXPECT_EQ(FileBytes(path), QByteArray("old contents"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("x.DAT")}));
    }
    // A folder that does not exist.
    EXPECT_NE(SaveFileAtomically(dir.filePath(QStringLiteral("nix/x.DAT")), big), 0);
    EXPECT_EQ(SaveFileAtomically(path, big), 0);
    EXPECT_EQ(FileBytes(path), big);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the old file's mode, not the new file's 0600
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("x.DAT")}));
}

// While it lives, writes past bytes fail with EFBIG, as a full disk refuses them with ENOSPC
// (the signal that would end the process is ignored, so the write returns the error).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : m_signal(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        struct rlimit small = m_saved;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        ::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    struct rlimit m_saved {};
    void (*m_signal)(int);
};

// The real failure, not an injected one: a file size limit makes the kernel refuse the write
// past it (as a full disk does), and the save must see it before anything is renamed.
TEST(TextFileTest, ASaveCutByTheSystemLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.DAT"));
    PutFile(path, "old contents");
    auto limit = std::make_unique<FileSizeLimit>(4096);
    const int code = SaveFileAtomically(path, QByteArray(10000, 'n'));
    AppendFile growing;
    const int created = growing.Create(path, QByteArray(3000, 'h'));
    const int appended = growing.AppendLine(QString(2000, QLatin1Char('r')));
    // A run whose first row got onto the disk: the row cut by the full disk is taken back.
    const QString runPath = dir.filePath(QStringLiteral("run.DAT"));
    AppendFile run;
    const int runCreated = run.Create(runPath, QByteArray(1000, 'h'));
    const int firstRow = run.AppendLine(QString(998, QLatin1Char('1')));
    const int cutRow = run.AppendLine(QString(3000, QLatin1Char('2')));
    limit.reset();
    EXPECT_EQ(code, IOWriteError);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(appended, IOWriteError);
    EXPECT_EQ(growing.Close(), IOWriteError);
    EXPECT_EQ(FileBytes(path), QByteArray("old contents"));
    EXPECT_EQ(runCreated, 0);
    EXPECT_EQ(firstRow, 0);
    EXPECT_EQ(cutRow, IOWriteError);
    EXPECT_EQ(run.Close(), IOWriteError);
    EXPECT_EQ(FileBytes(runPath), QByteArray(1000, 'h') + QByteArray(998, '1') + "\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("run.DAT"), QStringLiteral("x.DAT")}));
}

// A continuous save leaves the old file until its first row is written: a run that ends before
// (or a program killed before) does not empty it.
TEST(TextFileTest, AppendFileReplacesTheOldFileOnlyWithItsFirstRow) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.DAT"));
    PutFile(path, "old run");
    {
        AppendFile abandoned;
        EXPECT_EQ(abandoned.Create(path, "h1\r\n"), 0);
        EXPECT_EQ(FileBytes(path), QByteArray("old run"));
    }  // gone without a row and without Close: the program died
    EXPECT_EQ(FileBytes(path), QByteArray("old run"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("run.DAT")}));
    AppendFile run;
    EXPECT_EQ(run.Create(path, "h1\r\n"), 0);
    EXPECT_EQ(run.AppendLine(u" 1, 2"), 0);
    EXPECT_EQ(FileBytes(path), QByteArray("h1\r\n 1, 2\r\n"));  // on the disk before the end
    EXPECT_EQ(run.AppendLine(u" 2, 4", true), 0);
    EXPECT_EQ(FileBytes(path), QByteArray("h1\r\n 1, 2\r\n 2, 4\r\n"));
    EXPECT_EQ(run.Close(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("run.DAT")}));
}

TEST(TextFileTest, AppendFileReportsTheFirstErrorOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.DAT"));
    AppendFile good;
    EXPECT_EQ(good.Create(path, "h1\r\n"), 0);
    EXPECT_EQ(good.AppendLine(u" 1, 2"), 0);
    EXPECT_EQ(good.AppendLine(u" 2, 4", true), 0);  // synced to the disk at once
    EXPECT_EQ(good.AppendLine(u" 3, 6"), 0);
    EXPECT_EQ(good.Close(), 0);
    EXPECT_EQ(FileBytes(path), QByteArray("h1\r\n 1, 2\r\n 2, 4\r\n 3, 6\r\n"));

    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    AppendFile full;
    EXPECT_EQ(full.Create(QStringLiteral("/dev/full"), "header\r\n"), IOWriteError);
    EXPECT_EQ(full.AppendLine(u"1"), IOWriteError);
    EXPECT_EQ(full.FirstError(), IOWriteError);
}

bool IsFifo(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A folder of names that are not regular files: a folder, a FIFO, symlinks.
struct SpecialNames {
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    bool Folder(const char* name) const { return QDir(dir.path()).mkdir(QString::fromUtf8(name)); }
    bool Fifo(const char* name) const {
        return ::mkfifo(QFile::encodeName(Path(name)).constData(), 0600) == 0;
    }
    bool Link(const QString& target, const char* name) const {
        return QFile::link(target, Path(name));
    }
};

// Every name that is not a regular file of at most the cap is refused before its bytes are read
// (a FIFO would block the open, /dev/zero never ends), each with its own code and text.
TEST(TextFileTest, ReadsOnlyRegularFilesUpToTheCap) {
    SpecialNames names;
    const auto path = [&names](const char* name) { return names.Path(name); };
    ASSERT_TRUE(names.Folder("folder.DAT"));
    ASSERT_TRUE(names.Fifo("fifo.DAT"));
    ASSERT_TRUE(names.Link(QStringLiteral("/dev/zero"), "zero.DAT"));
    ASSERT_TRUE(names.Link(path("loop.DAT"), "loop.DAT"));
    PutFile(path("cap.DAT"), QByteArray(MaxDataFileBytes, 'x'));
    {
        QFile big(path("big.DAT"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(MaxDataFileBytes + 1));  // sparse
    }
    struct Case {
        const char* Name;
        int Code;
        const char* Text;  // the end of the read failure's message
    };
    const Case cases[] = {
        {"missing.DAT", IOFileNotFound, "findes ikke!"},
        {"no-folder/x.DAT", IOFileNotFound, "findes ikke!"},
        {"folder.DAT", IOIsFolder, "er en mappe, ikke en fil!"},
        {"fifo.DAT", IONotRegularFile, "er ikke en almindelig fil og hentes ikke!"},
        {"zero.DAT", IONotRegularFile, "er ikke en almindelig fil og hentes ikke!"},
        {"big.DAT", IOFileTooBig, "er for stor (over 64 MB) og hentes ikke!"},
        {"loop.DAT", IOReadError, "kan ikke læses (læsefejl på disken)!"},
        {"cap.DAT", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TextFileRead r = ReadTextFile(path(c.Name));
        EXPECT_EQ(r.ErrorCode, c.Code);
        if (c.Code == 0) {
            EXPECT_EQ(r.Bytes.size(), MaxDataFileBytes);
            EXPECT_TRUE(r.Modified.isValid());
            continue;
        }
        EXPECT_TRUE(r.Bytes.isEmpty());
        const QString text = ReadFailureText(path(c.Name), c.Code);
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("Filen\n\r") + path(c.Name) + QStringLiteral("\n\r")));
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.Text))) << text.toStdString();
    }
    if (::geteuid() != 0) {
        PutFile(path("secret.DAT"), "x");
        ASSERT_TRUE(QFile::setPermissions(path("secret.DAT"), QFileDevice::WriteOwner));
        EXPECT_EQ(ReadTextFile(path("secret.DAT")).ErrorCode, IOAccessDenied);
        EXPECT_TRUE(ReadFailureText(path("secret.DAT"), IOAccessDenied)
                        .endsWith(QStringLiteral("kan ikke læses: ingen adgang!")));
    }
}

// A save never replaces a folder, FIFO or device (a symlink to one included) and leaves it as it
// was; a symlink to a regular file is written through and stays a link.
TEST(TextFileTest, SavesReplaceOnlyRegularFiles) {
    SpecialNames names;
    const auto path = [&names](const char* name) { return names.Path(name); };
    ASSERT_TRUE(names.Folder("folder.DAT"));
    ASSERT_TRUE(names.Fifo("fifo.DAT"));
    ASSERT_TRUE(names.Link(path("fifo.DAT"), "to-fifo.DAT"));
    ASSERT_TRUE(names.Link(QStringLiteral("/dev/null"), "to-null.DAT"));
    PutFile(path("real.DAT"), "old");
    ASSERT_TRUE(names.Link(path("real.DAT"), "to-real.DAT"));

    EXPECT_EQ(SaveFileAtomically(path("folder.DAT"), "new"), IOIsFolder);
    EXPECT_EQ(SaveFileAtomically(path("fifo.DAT"), "new"), IONotRegularFile);
    EXPECT_EQ(SaveFileAtomically(path("to-fifo.DAT"), "new"), IONotRegularFile);
    EXPECT_EQ(SaveFileAtomically(path("to-null.DAT"), "new"), IONotRegularFile);
    EXPECT_TRUE(IsFifo(path("fifo.DAT")));
    EXPECT_TRUE(QFileInfo(path("to-fifo.DAT")).isSymLink());
    EXPECT_EQ(QFileInfo(path("to-null.DAT")).symLinkTarget(), QStringLiteral("/dev/null"));

    EXPECT_EQ(SaveFileAtomically(path("to-real.DAT"), "new"), 0);
    EXPECT_TRUE(QFileInfo(path("to-real.DAT")).isSymLink());
    EXPECT_EQ(FileBytes(path("real.DAT")), QByteArray("new"));

    // A continuous save would wait for a reader of the FIFO for ever.
    AppendFile append;
    EXPECT_EQ(append.Create(path("fifo.DAT"), "header\r\n"), IONotRegularFile);
    EXPECT_EQ(append.AppendLine(u"1"), IONotRegularFile);
    EXPECT_TRUE(IsFifo(path("fifo.DAT")));
}

class DataFileOperationTest : public test::StateFixture {
  protected:
    DataFileState files;
    QTemporaryDir dir;
};

TEST_F(DataFileOperationTest, CheckIOShowsTheTextAndSetsTheFlag) {
    EXPECT_FALSE(CheckIO(state, 0));
    EXPECT_EQ(state.Store.OperationFailed, 0);
    EXPECT_TRUE(CheckIO(state, 101));
    EXPECT_EQ(state.Store.OperationFailed, 1);
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].Text, QStringLiteral("skrivefejl (disken kan være fuld)"));
    EXPECT_EQ(dialog.Shown()[0].Kind, core::KindInformation);
    EXPECT_EQ(dialog.Shown()[0].Buttons, core::BtnOK);
}

// The window's "Gem data som" on a full disk (here the kernel's file size limit, which refuses
// the write as a full disk does): the save fails, says so in Danish, and the old file stays.
TEST_F(DataFileOperationTest, ASaveOnAFullDiskSaysSoAndKeepsTheOldFile) {
    state.Store.PointCount = 300;
    for (std::uint32_t k = 1; k <= 300; ++k) {
        state.Store.XData[k] = k * 0.1;
        state.Store.YData[1][k] = k * 1.234567;
    }
    state.Shell.TaskSaved = false;  // a run not saved yet
    const QString path = dir.filePath(QStringLiteral("sving.DAT"));
    PutFile(path, "old run");
    bool written = true;
    {
        const FileSizeLimit limit(1024);
        written = WriteDataFile(state, files, path, u',');
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_FALSE(state.Shell.TaskSaved);
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(
        dialog.Shown()[0].Text,
        QStringLiteral(
            "skrivefejl (disken kan være fuld)\n\rFilen er ikke gemt. En fil med samme navn er "
            "uændret."));
    EXPECT_EQ(FileBytes(path), QByteArray("old run"));
}

TEST_F(DataFileOperationTest, AMissingFileIsAFailureWithItsMessage) {
    state.Store.PointCount = 7;
    const QString path = dir.filePath(QStringLiteral("mangler.DAT"));
    const ReadOutcome r = ReadDataFile(state, files, path);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_EQ(dialog.Texts(), QStringList({QStringLiteral("Filen\n\r") + path +
                                           QStringLiteral("\n\rfindes ikke!")}));
    EXPECT_EQ(state.Store.PointCount, 7u);
}

TEST_F(DataFileOperationTest, ARefusedFileLeavesTheStateAsItWas) {
    state.Store.PointCount = 7;
    state.Store.Title = QStringLiteral("gammel");
    const QString path = dir.filePath(QStringLiteral("forkert.LYD"));
    PutFile(path, "VELORA,e,t,1\r\n,0,2,0,2\r\nx,y\r\n0\r\n1\r\n");
    EXPECT_FALSE(ReadDataFile(state, files, path).Ok);
    EXPECT_EQ(dialog.Texts(), QStringList({QStringLiteral("fejl i fil: ugyldigt tidsinterval")}));
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_EQ(state.Store.PointCount, 7u);
    EXPECT_EQ(state.Store.Title, QStringLiteral("gammel"));
}

TEST_F(DataFileOperationTest, SaveAndReadAGraphFile) {
    state.Store.PointCount = 2;
    state.Store.XData[2] = 3.25;
    state.Shell.TaskSaved = false;
    const QString path = dir.filePath(QStringLiteral("g.dat"));
    ASSERT_TRUE(WriteDataFile(state, files, path, u';'));
    EXPECT_TRUE(state.Shell.TaskSaved);
    EXPECT_TRUE(FileBytes(path).startsWith("VELORA;"));
    state.Store.XData[2] = 0;
    files.Separator = u',';
    const ReadOutcome r = ReadDataFile(state, files, path);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(state.Store.XData[2], 3.25);
    EXPECT_EQ(files.Separator, QChar(u','));  // the file's separator is not kept
    EXPECT_TRUE(files.LoadedFileDate.isValid());
    EXPECT_TRUE(state.Store.CurveDataReady);
    EXPECT_TRUE(r.StatusText.isEmpty());
}

TEST_F(DataFileOperationTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const QString path = dir.filePath(QStringLiteral("nix/g.DAT"));
    state.Shell.TaskSaved = false;
    EXPECT_FALSE(WriteDataFile(state, files, path, u'\t'));
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_FALSE(state.Shell.TaskSaved);
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].Kind, core::KindInformation);
}

}  // namespace
}  // namespace velora::files
