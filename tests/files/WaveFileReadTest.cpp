// Reading WAVE files: the formats a sound file may hold, how their samples become 16-bit ones,
// the chunk walk, and the files that are refused without changing anything.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>

#include "core/AppState.h"
#include "files/WaveFile.h"
#include "support/StateFixture.h"
#include "support/TempFiles.h"

namespace velora::test {
namespace {

// Writes the low byte first, as WAVE stores numbers little-endian; the mask keeps negative samples
// right, so -2 becomes 0xFE then 0xFF.
void Put16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}
// Two 16-bit halves, low half first, give the four little-endian bytes of a 32-bit value.
void Put32(QByteArray& b, std::uint32_t v) {
    Put16(b, static_cast<int>(v & 0xFFFF));
    Put16(b, static_cast<int>(v >> 16));
}
// Builds a RIFF chunk: four-letter id, 32-bit size, body, and one zero pad byte after an odd body;
// the pad is never counted in the size, and a given size replaces the real one so tests can write
// streamed, oversized or hostile sizes.
QByteArray Chunk(const char* id, const QByteArray& body, std::optional<std::uint32_t> size = {}) {
    QByteArray b(id, 4);
    Put32(b, size.value_or(static_cast<std::uint32_t>(body.size())));
    b += body;
    if (body.size() % 2 == 1)
        b.append('\0');
    return b;
}
// The 16-byte fmt body in field order: format tag, channels, sample rate, byte rate (rate times
// block align), block align and bits per sample; block align is passed on its own so a test can
// make it disagree with channels and bits.
QByteArray Fmt(int tag, int channels, std::uint32_t rate, int align, int bits) {
    QByteArray f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * static_cast<std::uint32_t>(align));
    Put16(f, align);
    Put16(f, bits);
    return f;
}
// WAVE_FORMAT_EXTENSIBLE around a subtype (1 PCM, 3 float; anything else an unknown GUID).
QByteArray Extensible(int subtype, int channels, std::uint32_t rate, int align, int bits) {
    QByteArray f = Fmt(0xFFFE, channels, rate, align, bits);
    // The extension is 22 bytes: valid bits, a channel mask of 0 and the 16-byte subformat GUID,
    // whose first two bytes carry the subtype and whose other 14 are appended below.
    Put16(f, 22);
    Put16(f, bits);
    Put32(f, 0);
    Put16(f, subtype);
    f.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return f;
}
QByteArray Riff(const QByteArray& chunks) {
    QByteArray b("RIFF");
    // The RIFF size counts the four "WAVE" bytes plus all chunks, but not the eight bytes of the
    // RIFF id and size.
    Put32(b, static_cast<std::uint32_t>(chunks.size() + 4));
    return b + "WAVE" + chunks;
}
QByteArray Le16Samples(std::initializer_list<int> v) {
    QByteArray b;
    for (int s : v)
        Put16(b, s);
    return b;
}
// Copies each float's bit pattern into an integer and writes it little-endian, so the bytes do not
// depend on the host's byte order.
QByteArray FloatSamples(std::initializer_list<float> v) {
    QByteArray b;
    for (float x : v) {
        std::uint32_t raw = 0;
        std::memcpy(&raw, &x, 4);
        Put32(b, raw);
    }
    return b;
}

TEST(WaveFileParse, FormatsWidthsAndChannels) {
    struct Case {
        const char* name;
        QByteArray file;
        std::vector<std::int16_t> samples;
        int channels;
        int bits;
        files::WaveFormat format;
    };
    // Frames of left then right: the left channel reads 100, -32768, 32767 and the right values
    // are dropped.
    const QByteArray stereo16 = Le16Samples({100, -7, -32768, 5, 32767, 9});
    // All cases run at 8000 Hz. 8-bit samples are unsigned, so (v - 128)·256 maps 0x00, 0x80, 0xFF
    // to -32768, 0, 32512; 24-bit bytes 00 34 12 are 0x123400, whose top 16 bits are 0x1234; the
    // 32-bit case has one 12-byte frame of three channels and keeps only the first, 0x12340000, as
    // 0x1234; float is scaled by 32768, so 1/65536 gives 0.5 and rounds to 1, 2.0 clamps to 32767
    // and NaN gives 0.
    const Case cases[] = {
        {"16-bit mono",
         Riff(Chunk("fmt ", Fmt(1, 1, 8000, 2, 16)) + Chunk("data", Le16Samples({1, -2, 32767}))),
         {1, -2, 32767},
         1,
         16,
         files::WaveFormat::Pcm},
        {"16-bit stereo keeps the left channel",
         Riff(Chunk("fmt ", Fmt(1, 2, 8000, 4, 16)) + Chunk("data", stereo16)),
         {100, -32768, 32767},
         2,
         16,
         files::WaveFormat::Pcm},
        {"8-bit stereo is centred",
         Riff(Chunk("fmt ", Fmt(1, 2, 8000, 2, 8)) +
              Chunk("data", QByteArray("\x00\x01\x80\x02\xFF\x03", 6))),
         {-32768, 0, 127 * 256},
         2,
         8,
         files::WaveFormat::Pcm},
        {"24-bit keeps its top 16 bits",
         Riff(Chunk("fmt ", Fmt(1, 1, 8000, 3, 24)) +
              Chunk("data", QByteArray("\x00\x34\x12\xFF\xFF\xFF", 6))),
         {0x1234, -1},
         1,
         24,
         files::WaveFormat::Pcm},
        {"32-bit, three channels",
         Riff(Chunk("fmt ", Fmt(1, 3, 8000, 12, 32)) +
              Chunk("data", QByteArray("\x00\x00\x34\x12zzzzyyyy", 12))),
         {0x1234},
         3,
         32,
         files::WaveFormat::Pcm},
        {"float rounds and clamps",
         Riff(Chunk("fmt ", Fmt(3, 1, 8000, 4, 32)) +
              Chunk("data", FloatSamples({0.5F, -1.0F, 2.0F, std::nanf(""), 1.0F / 65536}))),
         {16384, -32768, 32767, 0, 1},
         1,
         32,
         files::WaveFormat::Float},
        {"extensible float",
         Riff(Chunk("fmt ", Extensible(3, 1, 8000, 4, 32)) + Chunk("data", FloatSamples({-0.25F}))),
         {-8192},
         1,
         32,
         files::WaveFormat::Float},
        {"extensible PCM, LIST after the data, odd chunk before it",
         Riff(Chunk("fmt ", Extensible(1, 1, 8000, 2, 16)) + Chunk("junk", "abc") +
              Chunk("data", Le16Samples({4, 5})) + Chunk("LIST", "INFOxxxx")),
         {4, 5},
         1,
         16,
         files::WaveFormat::Pcm},
        {"data before fmt",
         Riff(Chunk("data", Le16Samples({6})) + Chunk("fmt ", Fmt(1, 1, 8000, 2, 16))),
         {6},
         1,
         16,
         files::WaveFormat::Pcm},
        {"streamed size 0 reads to the end",
         Riff(Chunk("fmt ", Fmt(1, 1, 8000, 2, 16)) + Chunk("data", Le16Samples({7, 8}), 0)),
         {7, 8},
         1,
         16,
         files::WaveFormat::Pcm},
        {"streamed size 0xFFFFFFFF",
         Riff(Chunk("fmt ", Fmt(1, 1, 8000, 2, 16)) +
              Chunk("data", Le16Samples({9, 10, 11}), 0xFFFFFFFF)),
         {9, 10, 11},
         1,
         16,
         files::WaveFormat::Pcm},
        {"a size past the end is clamped",
         Riff(Chunk("fmt ", Fmt(1, 1, 8000, 2, 16)) + Chunk("data", Le16Samples({12, 13}), 1000)),
         {12, 13},
         1,
         16,
         files::WaveFormat::Pcm},
        {"a half frame is dropped",
         Riff(Chunk("fmt ", Fmt(1, 1, 8000, 2, 16)) + Chunk("data", Le16Samples({12}) + "\x01")),
         {12},
         1,
         16,
         files::WaveFormat::Pcm},
    };
    // A data size of 0 or 0xFFFFFFFF reads to the end of the file, a size of 1000 over 4 bytes
    // stops at the end, and a 3-byte body with 2-byte frames gives one sample.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const files::LoadedWave w = files::ParseWaveFile(c.file);
        ASSERT_TRUE(w.Ok) << w.Error.toStdString();
        EXPECT_EQ(w.Samples, c.samples);
        EXPECT_EQ(w.Rate, 8000u);
        EXPECT_EQ(w.Channels, c.channels);
        EXPECT_EQ(w.Bits, c.bits);
        EXPECT_EQ(w.Format, c.format);
    }
}

TEST(WaveFileParse, HostileFilesAreRefusedWithTheirReason) {
    // One valid data chunk, shared so that each case fails only for its own fault in the header or
    // the fmt chunk.
    const QByteArray data = Chunk("data", Le16Samples({1, 2}));
    struct Case {
        const char* name;
        QByteArray file;
        const char* reason;
    };
    // Format codes show in the reasons in decimal, so 0x11 reads 17 and 0x55 reads 85. The chunk
    // of size 0xFFFFFFF0 claims more bytes than the file holds, so the walk never reaches the fmt
    // chunk behind it. In the last case the one-byte body is padded to two bytes, but its size of
    // 1 is what counts, leaving no whole 2-byte frame.
    const Case cases[] = {
        {"truncated", QByteArray("RIFF\x10\0\0\0WA", 10), "filen er for kort"},
        {"no WAVE", QByteArray("RIFF\x10\0\0\0AVI fmt ", 16), "ingen RIFF- og WAVE-mærker"},
        {"no fmt", Riff(data), "ingen fmt-blok"},
        {"no data", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 2, 16))), "ingen data-blok"},
        {"fmt under 16 bytes", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 2, 16).left(14)) + data),
         "fmt-blokken er for kort"},
        {"block align too small", Riff(Chunk("fmt ", Fmt(1, 2, 8000, 2, 16)) + data),
         "blokjusteringen er 2, men kanaler og bits giver 4"},
        {"block align 0", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 0, 16)) + data),
         "blokjusteringen er 0, men kanaler og bits giver 2"},
        // Read with its blocks, a 440 Hz tone would come out as 660 Hz.
        {"block align too large", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 3, 16)) + data),
         "blokjusteringen er 3, men kanaler og bits giver 2"},
        {"channels 0", Riff(Chunk("fmt ", Fmt(1, 0, 8000, 2, 16)) + data), "0 kanaler"},
        {"rate 0", Riff(Chunk("fmt ", Fmt(1, 1, 0, 2, 16)) + data), "samplingsfrekvensen er 0"},
        {"chunk size near 2^32 before fmt",
         Riff(Chunk("junk", "ab", 0xFFFFFFF0) + Chunk("fmt ", Fmt(1, 1, 8000, 2, 16)) + data),
         "ingen fmt-blok"},
        {"u-law", Riff(Chunk("fmt ", Fmt(7, 1, 8000, 1, 8)) + data),
         "formatkode 7 understøttes ikke (kun PCM og float)"},
        {"ADPCM", Riff(Chunk("fmt ", Fmt(0x11, 1, 8000, 256, 4)) + data),
         "formatkode 17 understøttes ikke (kun PCM og float)"},
        {"MP3", Riff(Chunk("fmt ", Fmt(0x55, 1, 8000, 1, 0)) + data),
         "formatkode 85 understøttes ikke (kun PCM og float)"},
        {"unknown GUID", Riff(Chunk("fmt ", Extensible(2, 1, 8000, 2, 16)) + data),
         "ukendt underformat (GUID)"},
        {"64-bit float", Riff(Chunk("fmt ", Fmt(3, 1, 8000, 8, 64)) + data),
         "64 bit understøttes ikke"},
        {"no whole frame", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 2, 16)) + Chunk("data", "x")),
         "ingen samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const files::LoadedWave w = files::ParseWaveFile(c.file);
        EXPECT_FALSE(w.Ok);
        // Every reason follows the same fixed prefix, so the cases list only the part that
        // differs.
        EXPECT_EQ(w.Error, QStringLiteral("fejl i waveformat: ") + QString::fromUtf8(c.reason));
    }
}

// Test files go into a directory that lives as long as the test; state and dialog come from
// StateFixture.
class WaveFileRead : public StateFixture {
  protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        return WriteTestFile(dir, name, bytes);
    }
    QTemporaryDir dir;
};

TEST_F(WaveFileRead, ThreeSecondsAt44100KeepTheLimit) {
    QByteArray samples;
    samples.reserve(3 * 44100 * 2);
    for (int j = 0; j < 3 * 44100; ++j)
        Put16(samples, j % 1000);
    const QString path =
        Write(QStringLiteral("tre.wav"),
              Riff(Chunk("fmt ", Fmt(1, 1, 44100, 2, 16)) + Chunk("data", samples)));
    // 3·44100 = 132300 samples of j mod 1000 are written; the store keeps 100050 sound samples
    // counted from 1, so index 100050 holds sample 100049, and 1024 plotted points whose first x
    // is one sample period, not 0. The time 2,269 s is 100050 / 44100 with a decimal comma, and
    // 32250 is 132300 minus 100050.
    ASSERT_TRUE(files::ReadWaveFileInto(state, path));
    const auto& store = state.Store;
    EXPECT_EQ(store.SoundCount, 100050);
    EXPECT_EQ(store.PointCount, 1024u);
    EXPECT_EQ(store.SoundSamples[100050], 100049 % 1000);
    EXPECT_EQ(store.YData[1][1024], 1023 % 1000);
    EXPECT_DOUBLE_EQ(store.XData[1], 1.0 / 44100);
    EXPECT_EQ(state.SoundView.FourierBlockSize, 2048);
    EXPECT_EQ(state.SoundView.WaveSampleRate, 44100u);
    EXPECT_TRUE(store.StatusText.startsWith(QStringLiteral("f= 44,100 kHz, t = 2,269s; ")))
        << store.StatusText.toStdString();
    EXPECT_TRUE(store.StatusText.contains(QStringLiteral("32250")));
}

TEST_F(WaveFileRead, RefusedFileChangesNothing) {
    // Known values in the store and sound view, so the test can see that the refused read leaves
    // them as they were.
    state.Store.PointCount = 3;
    state.Store.XData[1] = 4.0;
    state.SoundView.WaveSampleRate = 22050;
    const QString path = Write(QStringLiteral("ulaw.wav"),
                               Riff(Chunk("fmt ", Fmt(7, 1, 8000, 1, 8)) + Chunk("data", "abcd")));
    // A u-law file, format code 7, is refused: the reason goes to the dialog, OperationFailed
    // becomes 1, and the points and sample rate stay untouched.
    EXPECT_FALSE(files::ReadWaveFileInto(state, path));
    EXPECT_EQ(
        dialog.Texts().back(),
        QStringLiteral("fejl i waveformat: formatkode 7 understøttes ikke (kun PCM og float)"));
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_EQ(state.Store.PointCount, 3u);
    EXPECT_EQ(state.Store.XData[1], 4.0);
    EXPECT_EQ(state.SoundView.WaveSampleRate, 22050u);
    // A path that does not exist also returns false and reports through the same dialog.
    EXPECT_FALSE(files::ReadWaveFileInto(state, dir.filePath(QStringLiteral("mangler.wav"))));
    EXPECT_TRUE(dialog.Texts().back().endsWith(QStringLiteral("findes ikke!")));
}

// Files made with sox (tests/files/wave/README.md says how); sox dithers when it lowers the
// bit depth, so the sources were made at each width directly.
TEST(WaveFileSox, EveryFixtureReadsItsFirstSamples) {
    // The fixtures are found through the VELORA_SOURCE_DIR environment variable; if it is unset or
    // wrong the list is empty, and the next assertion fails rather than letting the loop pass with
    // no files.
    const QDir fixtures(qEnvironmentVariable("VELORA_SOURCE_DIR") +
                        QStringLiteral("/tests/files/wave"));
    const QStringList names = fixtures.entryList({QStringLiteral("*.wav")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile f(fixtures.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const files::LoadedWave w = files::ParseWaveFile(f.readAll());
        ASSERT_TRUE(w.Ok) << w.Error.toStdString();
        EXPECT_EQ(w.Rate, 8000u);
        // Each fixture holds 8 frames at 8000 Hz, whatever its width or format.
        EXPECT_EQ(w.Samples.size(), 8u);
        // A square wave of amplitude 0.5 in the first channel: +16384, then -16384.
        // sox writes 0.5 in 32 bits as 2^30 - 1, whose top 16 bits are 16383.
        EXPECT_NEAR(w.Samples[0], 16384, name.startsWith(u"s32") ? 1 : 0);
        EXPECT_EQ(w.Samples[7], -16384);
    }
}

}  // namespace
}  // namespace velora::test
