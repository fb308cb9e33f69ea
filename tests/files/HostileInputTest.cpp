// Hostile files given to the command line program itself: each must end within a few seconds
// with its exit code and a message that says what is wrong, never hang, crash or report an
// infinite or silently changed result as success.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

#include "files/TextFile.h"
#include "support/CliProcess.h"

namespace velora::test {
namespace {

// Each run gets 8000 ms. A run still going by then fails on its Finished check instead of holding
// up the suite; every case must end well inside this limit.
constexpr int kTimeLimitMs = 8000;
// Three CR LF lines used as the valid opening of most files below. Its size is subtracted when
// blank.DAT is padded, so a change here keeps that file at exactly the size cap.
const QByteArray kHeader = "VELORA,1,titel,1\r\nnavn,0,2,0,2\r\nx/s,y/m\r\n";

// Every run in this file goes through here, so no verb can run without the same time limit.
CliRun RunInTime(const QStringList& args) {
    return RunCli(args, kTimeLimitMs);
}

class HostileInput : public ::testing::Test {
  protected:
    // Rebuilt in a fresh temporary folder before each test. Several entries end in ".DAT" but are
    // a folder, a FIFO or a link, so only a check of the file's type, not its name, can tell them
    // apart.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Write("empty.DAT", "");
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.DAT")));
        // Opening a FIFO for reading blocks until a writer appears. A verb that opened it without
        // checking its type would hang, and the time limit turns that into a failure.
        ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.DAT")).constData(), 0600), 0);
        // A symbolic link to an endless stream of zero bytes: reading it to the end never
        // finishes, so it must be refused by type before it is read.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero.DAT")));
        // Sparse: over the cap without using the disk.
        QFile big(Path("big.DAT"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte over files::MaxDataFileBytes, so the "er for stor" check must reject it on size
        // alone.
        ASSERT_TRUE(big.resize(files::MaxDataFileBytes + 1));
        big.close();
        QByteArray blank = kHeader;
        // Header plus newlines comes to exactly MaxDataFileBytes: kHeader.size() + (Max -
        // kHeader.size()) = Max. This is the largest file allowed, and info expects "points: 0"
        // from it.
        blank.append(QByteArray(files::MaxDataFileBytes - kHeader.size(), '\n'));
        Write("blank.DAT", blank);
        // A NUL byte inside the y column name. The expected info line prints it escaped as "\x00",
        // so the name is neither cut short there nor printed raw.
        Write("nul.DAT",
              QByteArray("VELORA,1,titel,1\r\nnavn\r\nx/s,y") + '\0' + "m\r\n1,2\r\n2,3\r\n");
        Write("bom.DAT", "\xEF\xBB\xBF" + kHeader + "1,2\r\n2,3\r\n");
        // Each value fits in a double, but the span 1.7e308 - (-1.7e308) = 3.4e308 exceeds the
        // largest double (about 1.8e308) and overflows. That is why info and plot report the data
        // range as too large and fit cannot compute E.
        Write("huge.DAT", kHeader + "-1.7e308,1.7e308\r\n1.7e308,-1.7e308\r\n");
        // Semicolons with a decimal comma. The field "1,5" is not a number, is read as 0 with a
        // warning, and the row still counts, giving "points: 1".
        Write("comma.DAT", "VELORA;1;titel;1\r\nnavn;0;2;0;2\r\nx/s;y/m\r\n1;1,5\r\n");
        Write("good.DAT", kHeader + "1,2\r\n2,3\r\n3,5\r\n");
        Write("noext", kHeader + "1,2\r\n");
        // Header only, no rows: info and other verbs may read it, but fit must refuse it because
        // there are no measurements.
        Write("none.DAT", kHeader);
        Write("tabel.TXT", "VELORA,x\r\n\r\nt/s,U/V\r\n1,2.5\r\n2,4.5\r\n");
        // The same table with semicolons and decimal commas: info reports a table, but every graph
        // verb refuses both .TXT and .CSV.
        Write("tabel.CSV", "VELORA;x\r\n\r\nt/s;U/V\r\n1;2,5\r\n2;4,5\r\n");
        Write("maaling.XYZ", kHeader + "1,2\r\n");
        Write("nan.DAT", kHeader + "1,2\r\n2,nan\r\n3,inf\r\n4,1e400\r\n5,abc\r\n6,12\r\n");
    }
    // The name need not exist: missing.DAT and output names go through here too.
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // An ASSERT in this helper only leaves the helper: SetUp is marked failed but goes on. The
    // file is closed when f goes out of scope, before the next step.
    void Write(const char* name, const QByteArray& bytes) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QTemporaryDir dir;
};

TEST_F(HostileInput, EveryVerbEndsInTimeWithItsCodeAndMessage) {
    struct Case {
        const char* Verb;
        const char* File;
        int Exit;
        const char* Err;  // part of stderr
        const char* Out;  // part of stdout
    };
    const Case cases[] = {
        {"info", "empty.DAT", 1, "Besked: ukendt dataformat", ""},
        {"info", "folder.DAT", 1, "er en mappe", ""},
        {"info", "fifo.DAT", 1, "er ikke en almindelig fil", ""},
        {"info", "zero.DAT", 1, "er ikke en almindelig fil", ""},
        {"info", "big.DAT", 1, "er for stor", ""},
        {"info", "blank.DAT", 0, "", "points: 0\n"},
        {"info", "nul.DAT", 0, "", "y: y\\x00m\n"},
        {"info", "bom.DAT", 0, "", "points: 2\n"},
        {"info", "huge.DAT", 1, "dataområdet er for stort", ""},
        {"info", "comma.DAT", 0, "linje 4: \"1,5\" er ikke et tal og er læst som 0", "points: 1"},
        {"info", "missing.DAT", 1, "findes ikke!", ""},
        {"info", "noext", 1, "filens art kan ikke ses uden en endelse", ""},
        {"fit", "noext", 1, "filens art kan ikke ses uden en endelse", ""},
        {"fit", "none.DAT", 1, "Der er ingen målinger", ""},
        {"info", "tabel.TXT", 0, "", "kind: table\n"},
        {"fit", "tabel.TXT", 1, "en tabelfil (.TXT) har ingen graf", ""},
        {"regress", "tabel.TXT", 1, "en tabelfil (.TXT) har ingen graf", ""},
        {"analyse", "tabel.CSV", 1, "en tabelfil (.CSV) har ingen graf", ""},
        {"fit", "maaling.XYZ", 1, "filer med endelsen '.XYZ' kan ikke læses", ""},
        {"fit", "zero.DAT", 1, "er ikke en almindelig fil", ""},
        {"fit", "fifo.DAT", 1, "er ikke en almindelig fil", ""},
        {"fit", "big.DAT", 1, "er for stor", ""},
        {"fit", "huge.DAT", 1, "fejlsummen E kan ikke udregnes", ""},
        {"fit", "comma.DAT", 0, "er ikke et tal", "E: "},
        {"fit", "good.DAT", 0, "", "E: "},
        {"plot", "fifo.DAT", 1, "er ikke en almindelig fil", ""},
        {"plot", "huge.DAT", 1, "dataområdet er for stort", ""},
    };
    // Each case starts a fresh process. SCOPED_TRACE tags any failure with its verb and file.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Verb) + " " + c.File);
        QStringList args{QString::fromUtf8(c.Verb), Path(c.File)};
        // fit gets a model and a start value, so that it reaches reading the file instead of
        // stopping on missing options; analyse and plot likewise get the option each needs.
        if (args[0] == QStringLiteral("fit"))
            args << QStringLiteral("--model") << QStringLiteral("a1*t") << QStringLiteral("--a1")
                 << QStringLiteral("1");
        if (args[0] == QStringLiteral("analyse"))
            args << QStringLiteral("--mean");
        if (args[0] == QStringLiteral("plot"))
            args << QStringLiteral("-o") << Path("out.png");
        const CliRun r = RunInTime(args);
        // ASSERT, not EXPECT: the first hang stops the test, and the cases after it are not run.
        ASSERT_TRUE(r.Finished) << "still running after " << kTimeLimitMs << " ms";
        EXPECT_EQ(r.ExitCode, c.Exit) << r.Err.constData();
        // Only a part of each stream is required, so the messages may carry more text, such as the
        // path, around it.
        EXPECT_TRUE(r.Err.contains(c.Err)) << r.Err.constData();
        EXPECT_TRUE(r.Out.contains(c.Out)) << r.Out.constData();
    }
}

// Values that are no numbers are read as 0, as they always were; a result made from them must
// not pass for one from a clean file: every verb that reads the graph says so on stderr.
TEST_F(HostileInput, EveryVerbThatReadsAGraphSaysWhatItCouldNotRead) {
    // Each "OUT" in the arguments becomes this path, so files from convert, plot and print land in
    // the temporary folder.
    const QString out = Path("out");
    const std::vector<QStringList> runs = {
        {QStringLiteral("info")},
        {QStringLiteral("regress")},
        {QStringLiteral("analyse"), QStringLiteral("--extrema")},
        {QStringLiteral("fit"), QStringLiteral("--model"), QStringLiteral("a1*t"),
         QStringLiteral("--a1"), QStringLiteral("1")},
        {QStringLiteral("convert"), QStringLiteral("OUT.TXT")},
        {QStringLiteral("plot"), QStringLiteral("-o"), QStringLiteral("OUT.png")},
        {QStringLiteral("print"), QStringLiteral("-o"), QStringLiteral("OUT.pdf")},
        {QStringLiteral("table")},
    };
    // Taken by value, so the insert and replace below change only this copy. insert(1) puts the
    // file right after the verb.
    for (QStringList args : runs) {
        SCOPED_TRACE(args[0].toStdString());
        args.insert(1, Path("nan.DAT"));
        args.replaceInStrings(QStringLiteral("OUT"), out);
        const CliRun r = RunInTime(args);
        ASSERT_TRUE(r.Finished);
        // Exit code 0: the non-numbers are read as 0 and the verb completes, so the only sign of
        // them is the warning below.
        EXPECT_EQ(r.ExitCode, 0) << r.Err.constData();
        EXPECT_TRUE(
            r.Err.contains("linje 5: \"nan\" er ikke et tal og er læst som 0; 3 felter "
                           "mere er heller ikke tal"))
            << r.Err.constData();
    }
}

TEST_F(HostileInput, OutputsNeverReplaceASpecialFileOrReportAFailedWrite) {
    struct Case {
        const char* Out;
        const char* Err;
    };
    const Case cases[] = {
        {"fifo.png", "ikke en almindelig fil"},
        {"folder.svg", "navnet er en mappe"},
        {"no-such-folder/x.pdf", "cannot write"},
    };
    // Made here, not in SetUp: these names are only used as outputs.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.png")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.svg")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Out);
        // good.DAT reads cleanly, so only the output target can make the run fail.
        const CliRun r = RunInTime(
            {QStringLiteral("plot"), Path("good.DAT"), QStringLiteral("-o"), Path(c.Out)});
        ASSERT_TRUE(r.Finished);
        EXPECT_EQ(r.ExitCode, 1);
        EXPECT_TRUE(r.Err.contains(c.Err)) << r.Err.constData();
        // A failed write must print nothing to stdout, so no success line is shown.
        EXPECT_TRUE(r.Out.isEmpty()) << r.Out.constData();
    }
    // A short simulated measurement of 3 values at 0.05 s ends quickly, so the only failure left
    // is writing into the FIFO.
    const CliRun m =
        RunInTime({QStringLiteral("measure"), QStringLiteral("--simulate"),
                   QStringLiteral("--interval"), QStringLiteral("0.05"), QStringLiteral("--count"),
                   QStringLiteral("3"), QStringLiteral("-o"), Path("fifo.DAT")});
    ASSERT_TRUE(m.Finished);
    EXPECT_EQ(m.ExitCode, 1);
    EXPECT_TRUE(m.Err.contains("ikke en almindelig fil")) << m.Err.constData();
    for (const char* name : {"fifo.png", "fifo.DAT"}) {
        struct stat st {};
        // lstat looks at the entry itself. If a save had replaced the FIFO with a regular file,
        // S_ISFIFO would be false.
        ASSERT_EQ(::lstat(QFile::encodeName(Path(name)).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
    }
}

// "log" reads its instrument over a port; the sound card records in the window. Asked to log
// it, the command says so at once instead of waiting out the silent-instrument limit.
TEST_F(HostileInput, LogRefusesTheSoundCardAtOnce) {
    // An interval of 10 with a count of 1 leaves the run to be refused before it starts; the 8000
    // ms limit fails it otherwise.
    const CliRun r =
        RunInTime({QStringLiteral("log"), QStringLiteral("--port"), QStringLiteral("COM1"),
                   QStringLiteral("--apparatus"), QStringLiteral("40"),
                   QStringLiteral("--interval"), QStringLiteral("10"), QStringLiteral("--count"),
                   QStringLiteral("1"), QStringLiteral("-o"), Path("lyd.DAT")});
    ASSERT_TRUE(r.Finished) << "still running after " << kTimeLimitMs << " ms";
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.Err.contains("lydkortet (apparat 40) måles ikke med log")) << r.Err.constData();
    EXPECT_TRUE(r.Out.isEmpty()) << r.Out.constData();
    // The refusal happens before any output file is made.
    EXPECT_FALSE(QFile::exists(Path("lyd.DAT")));
}

}  // namespace
}  // namespace velora::test
