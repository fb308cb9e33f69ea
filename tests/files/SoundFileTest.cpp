// The sound data file and the WAVE file: round trip, the first 1024 points, refused files, a
// memo that does not grow, the WAVE header, and a WAVE file read by an independent reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/IntegerText.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/SoundFile.h"
#include "files/WaveFile.h"
#include "support/StateFixture.h"

namespace velora::files {
namespace {

// Builds a sound data file with a header line of tab-separated fields, a second line, the axis
// names "t/s" and "y/", the interval line, and one integer sample per line. Sample i is i % 300 -
// 150, so sample 1 is -149 and sample 300 is -150.
QByteArray SoundFile(int samples, const QByteArray& interval = " 2.26757369614512E-0005") {
    QByteArray b = "VELORA\tejer\ttitel\t1\r\n\t0\t2\t0\t2\r\nt/s\ty/\r\n" + interval + "\r\n";
    for (int i = 1; i <= samples; ++i)
        b += core::IntegerText(i % 300 - 150).toLatin1() + "\r\n";
    return b;
}

// StateFixture supplies state, memo and dialog. files holds the data-file state that CommitSound
// and SoundFileBytes share.
class SoundFileTest : public test::StateFixture {
  protected:
    DataFileState files;
};

// For 300 samples the view shows all 300. For 5000 samples it shows the first 1024, while
// SoundSamples still holds all 5000, and the last one, 5000 % 300 - 150 = 50, is checked at index
// count. XData[2] is twice the interval, and the spectrum block is 300 or 4096.
TEST_F(SoundFileTest, ShowsTheFirst1024SamplesAndKeepsAll) {
    for (int count : {300, 5000}) {
        const LoadedSound s = ParseSoundFile(SoundFile(count) + "\r\n", u',');
        ASSERT_TRUE(s.Ok) << s.Error.toStdString();
        CommitSound(state, files, s);
        EXPECT_EQ(state.Store.SoundCount, count);
        EXPECT_EQ(state.Store.PointCount, static_cast<std::uint32_t>(std::min(count, 1024)));
        EXPECT_EQ(state.Store.RangeLast, state.Store.PointCount);
        EXPECT_EQ(state.Store.XData[2], 2 * 2.26757369614512E-0005);
        EXPECT_EQ(state.Store.YData[1][1], -149.0);
        EXPECT_EQ(state.Store.SoundSamples[count], count % 300 - 150);
        EXPECT_EQ(state.Store.XName, QStringLiteral("t/s"));
        EXPECT_EQ(state.Store.DataKind, 0);
        // A spectrum of the file takes all of it, up to 4096 samples.
        EXPECT_EQ(state.SoundView.FourierBlockSize, std::min(count, 4096));
    }
}

TEST_F(SoundFileTest, RoundTripKeepsSamplesIntervalAndMemoWithoutGrowing) {
    // A line led by a quote after the samples becomes the memo line "en note" without its quote.
    const LoadedSound first = ParseSoundFile(SoundFile(10) + "\"en note\r\n", u',');
    ASSERT_TRUE(first.Ok);
    CommitSound(state, files, first);
    QByteArray bytes = SoundFileBytes(state, files, u'\t');
    // Saving uses a tab and parsing uses ','. Each round clears the memo, reads the saved bytes
    // back and saves again, so a memo line written twice would show up as a second memo line.
    for (int trip = 0; trip < 3; ++trip) {
        memo.Clear();
        const LoadedSound again = ParseSoundFile(bytes, u',');
        ASSERT_TRUE(again.Ok);
        CommitSound(state, files, again);
        EXPECT_EQ(memo.Lines(), QStringList({QStringLiteral("en note")}));
        EXPECT_EQ(state.Store.SoundInterval, 2.26757369614512E-0005);
        EXPECT_EQ(state.Store.SoundCount, 10);
        bytes = SoundFileBytes(state, files, u'\t');
    }
    // The interval is written with a leading blank in exponent form, followed by the samples -149
    // and -148.
    EXPECT_TRUE(bytes.contains("\r\n 2.26757369614512E-0005\r\n-149\r\n-148\r\n"));
}

TEST_F(SoundFileTest, SamplesAreCutAndBadFilesRefused) {
    // Of 100060 samples, 100050 are kept and the 10 past that are counted in SamplesCut.
    const LoadedSound big = ParseSoundFile(SoundFile(100060), u',');
    ASSERT_TRUE(big.Ok);
    EXPECT_EQ(big.Samples.size(), 100050u);
    EXPECT_EQ(big.SamplesCut, 10);
    // A sample outside 16 bits is set to the nearer end and counted (its low 16 bits would turn
    // a full swing into its opposite); a text that is no number is 0.
    const LoadedSound wide = ParseSoundFile(
        SoundFile(0) + "70000\r\n-1.9\r\nx\r\n32768\r\n-32769\r\n32767\r\n1e300\r\n", u',');
    ASSERT_TRUE(wide.Ok);
    // 70000 becomes 32767. -1.9 becomes -1, cut toward zero and not counted. "x" becomes 0 and is
    // not counted. 32768, -32769 and 1e300 go to the nearer end. Together with 70000 that makes 4
    // clamped.
    EXPECT_EQ(wide.Samples, (std::vector<std::int16_t>{32767, -1, 0, 32767, -32768, 32767, 32767}));
    EXPECT_EQ(wide.SamplesClamped, 4);
    EXPECT_EQ(ClampReport(wide.SamplesClamped),
              QStringLiteral("4 lydværdier uden for -32768..32767 er sat til grænsen"));
    struct Case {
        QByteArray Bytes;
        const char* Error;
    };
    // The interval must be a positive, finite number: 0, a negative, nan and 1e305 are all
    // refused. A header that ends before the data, and a file that does not start with VELORA,
    // each get their own message.
    const Case cases[] = {
        {SoundFile(5, "0"), "fejl i fil: ugyldigt tidsinterval"},
        {SoundFile(5, "-1e-3"), "fejl i fil: ugyldigt tidsinterval"},
        {SoundFile(5, "nan"), "fejl i fil: ugyldigt tidsinterval"},
        {SoundFile(5, "1e305"), "fejl i fil: ugyldigt tidsinterval"},
        {SoundFile(0), "fejl i fil: ingen lyddata"},
        {"VELORA\r\n\r\n\r\n", "fejl i fil: filen slutter før data"},
        {"RIFF....WAVE", "ukendt dataformat"},
    };
    for (const Case& c : cases) {
        const LoadedSound s = ParseSoundFile(c.Bytes, u',');
        EXPECT_FALSE(s.Ok);
        // The first 60 bytes name the failing case without flooding the output.
        EXPECT_EQ(s.Error, QString::fromUtf8(c.Error)) << c.Bytes.left(60).constData();
    }
}

// Two 16-bit samples give 4 data bytes after a 44-byte header, 48 in all. The RIFF size at offset
// 4 is 36 + 4 = 40. The rate 22050 is stored low byte first as 22 56. One channel of 2 bytes
// doubles it to 44100 bytes a second. -2 is FE FF in two's complement.
TEST(WaveFileTest, HeaderAndSamplesAreLittleEndian) {
    core::MeasurementStore store;
    store.SoundInterval = 1.0 / 22050;
    store.SoundCount = 2;
    store.SoundSamples[1] = 1;
    store.SoundSamples[2] = -2;
    const auto bytes = WaveFileBytes(store);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 48);
    EXPECT_EQ(bytes->left(4), "RIFF");
    EXPECT_EQ(bytes->mid(4, 4), QByteArray("\x28\0\0\0", 4));  // 36 + 4
    EXPECT_EQ(bytes->mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes->mid(24, 4), QByteArray("\x22\x56\0\0", 4));  // 22050
    EXPECT_EQ(bytes->mid(28, 4), QByteArray("\x44\xAC\0\0", 4));  // 44100 bytes a second
    EXPECT_EQ(bytes->mid(36, 8), QByteArray("data\x04\0\0\0", 8));
    EXPECT_EQ(bytes->mid(44), QByteArray("\x01\x00\xFE\xFF", 4));
    EXPECT_TRUE(IsStandardSoundRate(1.0 / 44100));
    EXPECT_FALSE(IsStandardSoundRate(1.0 / 8000));
    // A zero interval or zero samples give no bytes at all.
    store.SoundInterval = 0;
    EXPECT_FALSE(WaveFileBytes(store));
    store.SoundInterval = 1.0 / 8000;
    store.SoundCount = 0;
    EXPECT_FALSE(WaveFileBytes(store));
}

// A successful WAVE save clears OperationFailed, which was set to 1 before, and shows no dialog. A
// save with no rate sets the flag and creates no file.
TEST_F(SoundFileTest, WaveSaveResetsTheFailureFlagAndRefusesNoRate) {
    QTemporaryDir dir;
    state.Store.OperationFailed = 1;
    state.Store.SoundCount = 3;
    state.Store.SoundInterval = 1.0 / 11025;
    EXPECT_TRUE(WriteDataFile(state, files, dir.filePath(QStringLiteral("a.wav")), u'\t'));
    EXPECT_EQ(state.Store.OperationFailed, 0);
    EXPECT_TRUE(dialog.Shown().empty());
    state.Store.SoundInterval = 0;
    EXPECT_FALSE(WriteDataFile(state, files, dir.filePath(QStringLiteral("b.WAV")), u'\t'));
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.WAV"))));
}

// Slow: starts python3, whose "wave" module reads the file independently of our code.
TEST_F(SoundFileTest, SlowWaveFileReadsBackInPython) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not found";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    state.Store.SoundInterval = 1.0 / 44100;
    state.Store.SoundCount = 5000;
    for (int j = 1; j <= 5000; ++j)
        state.Store.SoundSamples[j] = static_cast<std::int16_t>(j * 7 - 16000);
    ASSERT_TRUE(WriteDataFile(state, files, path, u'\t'));
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import sys, wave, struct\n"
                                    "w = wave.open(sys.argv[1])\n"
                                    "f = w.readframes(w.getnframes())\n"
                                    "s = struct.unpack('<%dh' % w.getnframes(), f)\n"
                                    "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), "
                                    "w.getnframes(), s[0], s[-1])\n"),
                     path});
    // The test fails if python3 has not finished within 30 seconds.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("1 2 44100 5000 -15993 19000"));
}

}  // namespace
}  // namespace velora::files
