// The ALSA devices on PCMs defined in memory: ALSA's file plugin in front of its null device
// reads a recording from a file and writes what is played to another, so no card is needed.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "platform/audio/AlsaSoundIn.h"
#include "platform/audio/AlsaSoundOut.h"
#include "support/TempFiles.h"

namespace velora::platform::audio {
namespace {

// The config defines PCM "t": the file plugin writes played frames raw to out and reads captured
// frames from in. Its slave is the null device.
std::string FilePcm(const QString& in, const QString& out) {
    return "pcm.t { type file slave.pcm { type null } file \"" + out.toStdString() +
           "\" infile \"" + in.toStdString() + "\" format raw }\n";
}

// Samples are copied in host byte order at two bytes each; an empty vector gives an empty array.
QByteArray Bytes(const std::vector<std::int16_t>& v) {
    return {reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size() * 2)};
}

// Polls about once a millisecond for up to 5000 tries. If the capture stays busy, a
// default-constructed result is returned for the caller's assertion to report.
sound::CaptureResult WaitForCapture(AlsaSoundIn& in) {
    for (int i = 0; i < 5000; ++i) {
        sound::CaptureResult r = in.CaptureDone();
        if (r.State != sound::CaptureResult::Status::Busy)
            return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}

// Members are initialised in declaration order, so dir exists before the two paths are built from
// it.
class AlsaDevicesTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString inPath = dir.filePath(QStringLiteral("in.raw"));
    QString outPath = dir.filePath(QStringLiteral("out.raw"));
};

TEST_F(AlsaDevicesTest, CaptureReturnsTheRecordingExactly) {
    // A ramp of step 37 from -30000, so a shifted or dropped sample changes the comparison.
    std::vector<std::int16_t> fixture(3000);
    for (std::size_t i = 0; i < fixture.size(); ++i)
        fixture[i] = static_cast<std::int16_t>(i * 37 - 30000);
    test::WriteTestFile(dir, QStringLiteral("in.raw"), Bytes(fixture));
    // Output goes to /dev/null, since only the captured samples are checked.
    AlsaSoundIn in("t", FilePcm(inPath, QStringLiteral("/dev/null")));
    ASSERT_TRUE(in.Init().Ok);
    ASSERT_TRUE(in.StartCapture(22050, static_cast<int>(fixture.size())).Ok);
    const sound::CaptureResult r = WaitForCapture(in);
    ASSERT_EQ(r.State, sound::CaptureResult::Status::Done) << r.Message.toStdString();
    EXPECT_EQ(r.Samples, fixture);
}

TEST_F(AlsaDevicesTest, PlaybackWritesExactlyTheFramesPlayed) {
    struct Case {
        std::vector<std::int16_t> Values;
        int Loops;
        int Channels;
        std::vector<std::int16_t> Written;
    };
    // Five values on two channels make two whole frames. The fifth value is never written, so each
    // loop adds four values.
    const Case cases[] = {
        {{1, -2, 3, -4, 5}, 3, 1, {1, -2, 3, -4, 5, 1, -2, 3, -4, 5, 1, -2, 3, -4, 5}},
        {{10, 20, 30, 40, 50}, 2, 2, {10, 20, 30, 40, 10, 20, 30, 40}},  // odd: half a frame
    };
    for (const Case& c : cases) {
        // The output file is removed and the input emptied, so each case reads back only its own
        // frames.
        QFile::remove(outPath);
        test::WriteTestFile(dir, QStringLiteral("in.raw"), {});
        AlsaSoundOut out("t", FilePcm(inPath, outPath));
        ASSERT_TRUE(out.Init().Ok);
        ASSERT_TRUE(out.Play(c.Values, c.Loops, c.Channels, 44100).Ok);
        // Waits up to about five seconds for playback to end.
        for (int i = 0; i < 5000 && !out.PlayDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(out.PlayDone());
        EXPECT_TRUE(out.StopPlay().Ok);
        QFile written(outPath);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), Bytes(c.Written)) << c.Channels;
    }
}

// The file device has no clock: a tone of 256 loops (19 minutes) is written at the pace it would
// play, not as fast as the disk takes it.
TEST_F(AlsaDevicesTest, ALoopedToneIsWrittenNoFasterThanItPlays) {
    test::WriteTestFile(dir, QStringLiteral("in.raw"), {});
    AlsaSoundOut out("t", FilePcm(inPath, outPath));
    ASSERT_TRUE(out.Init().Ok);
    // 99977 samples × 256 loops at 22050 Hz is about 1160 s, roughly 19 minutes.
    const std::vector<std::int16_t> tone(99977, 1000);
    ASSERT_TRUE(out.Play(tone, 256, 1, 22050).Ok);
    // After 300 ms the tone must still be playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(out.PlayDone());
    EXPECT_TRUE(out.StopPlay().Ok);
    const qint64 size = QFileInfo(outPath).size();
    EXPECT_GT(size, 0);
    // 2·22050·2 = 88200 bytes is two seconds of 16-bit mono at 22050 Hz.
    EXPECT_LT(size, 2 * 22050 * 2);  // within two seconds of sound
}

TEST_F(AlsaDevicesTest, AnUnknownDeviceIsRefusedWithItsText) {
    AlsaSoundIn in("intet", FilePcm(inPath, outPath));
    const sound::SoundCall init = in.Init();
    EXPECT_FALSE(init.Ok);
    // The Danish message names the device as given.
    EXPECT_EQ(init.Message, QStringLiteral("Lydkortet »intet« findes ikke"));
    // A failed Init leaves capture and playback refusing to start.
    EXPECT_FALSE(in.StartCapture(44100, 100).Ok);
    AlsaSoundOut out("intet", FilePcm(inPath, outPath));
    EXPECT_FALSE(out.Init().Ok);
    EXPECT_FALSE(out.Play(std::vector<std::int16_t>(10), 1, 1, 44100).Ok);
}

TEST_F(AlsaDevicesTest, AStopMidCaptureReturns) {
    // 200000 zero bytes are exactly the 100000 samples requested. StartCapture runs here without
    // Init, and a stop before the end must report Failed.
    test::WriteTestFile(dir, QStringLiteral("in.raw"), QByteArray(200000, '\0'));
    AlsaSoundIn in("t", FilePcm(inPath, QStringLiteral("/dev/null")));
    ASSERT_TRUE(in.StartCapture(44100, 100000).Ok);
    in.StopCapture();
    EXPECT_EQ(in.CaptureDone().State, sound::CaptureResult::Status::Failed);
}

}  // namespace
}  // namespace velora::platform::audio
