/*
 * Parses RIFF WAVE files through a positional read callback, so one parser serves both an
 * in-memory buffer and a file on disk. ParseWaveFile checks the 12-byte RIFF/WAVE head and walks
 * the chunk headers to find the first fmt chunk and the first data chunk. It then validates the
 * format with CheckFormat and reads up to SoundSampleLimit frames in blocks, turning each frame's
 * first channel into a 16-bit sample. ReadWaveFileInto runs the parser on a regular file, shows
 * any read or parse error as a message, and otherwise commits the samples and sets the rate, the
 * Fourier block size and the status text.
 */
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/NumberText.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"
#include "files/GraphFile.h"
#include "files/SoundFile.h"
#include "files/TextFile.h"
#include "files/WaveFile.h"
#include "platform/RegularFile.h"

namespace velora::files {

namespace {

constexpr int kFourierLimit = 2048;
constexpr int kChunkLimit = 4096;  // a file of tiny chunks must not be walked for ever
constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
constexpr qint64 kFmtSize = 16;
constexpr qint64 kExtensibleSize = 40;
// Each block read asks for at most 1 MiB of whole frames.
constexpr qint64 kReadBlock = 1 << 20;
// The KSDATAFORMAT_SUBTYPE GUIDs of PCM and float differ only in their first two bytes.
constexpr unsigned char kSubtypeTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// WAVE fields are little-endian, so the first byte is the low one.
std::uint16_t Le16(const char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                      static_cast<unsigned char>(p[1]) << 8);
}

std::uint32_t Le32(const char* p) {
    return static_cast<std::uint32_t>(Le16(p)) | static_cast<std::uint32_t>(Le16(p + 2)) << 16;
}

LoadedWave Refused(const QString& reason) {
    LoadedWave w;
    w.Error = QStringLiteral("fejl i waveformat: ") + reason;
    return w;
}

struct Format {
    std::uint16_t Tag = 0;
    int Channels = 0;
    std::uint32_t Rate = 0;
    int BlockAlign = 0;
    int Bits = 0;
};

// The format chunk's fields, the tag of an extensible one replaced by its subtype; a reason
// when the chunk is too short or its subtype is not PCM or float.
std::optional<QString> ReadFormat(const WaveReadAt& read, qint64 at, qint64 size, Format& f) {
    if (size < kFmtSize)
        return QStringLiteral("fmt-blokken er for kort");
    // The buffer is zero-filled and only min(size, 40) bytes are read, so a plain 16-byte chunk
    // leaves the extensible part at 0.
    char b[kExtensibleSize] = {};
    const qint64 want = std::min(size, kExtensibleSize);
    if (read(at, b, want) != want)
        return QStringLiteral("filen slutter i fmt-blokken");
    f.Tag = Le16(b);
    f.Channels = Le16(b + 2);
    f.Rate = Le32(b + 4);
    // The byte rate at offset 8 is not read; the block align and the bit width are checked against
    // each other later.
    f.BlockAlign = Le16(b + 12);
    f.Bits = Le16(b + 14);
    if (f.Tag != kTagExtensible)
        return std::nullopt;
    if (size < kExtensibleSize)
        return QStringLiteral("fmt-blokken er for kort til WAVE_FORMAT_EXTENSIBLE");
    // In an extensible chunk the subtype GUID starts at offset 24: its first two bytes are taken
    // as the format tag and the other 14 must match kSubtypeTail.
    const std::uint16_t subtype = Le16(b + 24);
    if (std::memcmp(b + 26, kSubtypeTail, sizeof kSubtypeTail) != 0 ||
        (subtype != kTagPcm && subtype != kTagFloat)) {
        return QStringLiteral("ukendt underformat (GUID)");
    }
    f.Tag = subtype;
    return std::nullopt;
}

std::optional<QString> CheckFormat(const Format& f) {
    if (f.Tag != kTagPcm && f.Tag != kTagFloat) {
        return QStringLiteral("formatkode ") + core::IntegerText(f.Tag) +
               QStringLiteral(" understøttes ikke (kun PCM og float)");
    }
    if (f.Channels == 0)
        return QStringLiteral("0 kanaler");
    if (f.Rate == 0)
        return QStringLiteral("samplingsfrekvensen er 0");
    // PCM is accepted at any width from 1 to 32 bits; float only at 32 bits.
    const bool pcm = f.Tag == kTagPcm && f.Bits >= 1 && f.Bits <= 32;
    if (!pcm && !(f.Tag == kTagFloat && f.Bits == 32))
        return core::IntegerText(f.Bits) + QStringLiteral(" bit understøttes ikke");
    // A block is one sample per channel, nothing more: a file whose block disagrees is read at
    // the wrong pace (a 440 Hz tone with blocks of 3 bytes came out as 660 Hz).
    if (const int needed = f.Channels * ((f.Bits + 7) / 8); f.BlockAlign != needed) {
        return QStringLiteral("blokjusteringen er ") + core::IntegerText(f.BlockAlign) +
               QStringLiteral(", men kanaler og bits giver ") + core::IntegerText(needed);
    }
    return std::nullopt;
}

std::int16_t SampleOf(const char* p, const Format& f) {
    // The width in bytes is rounded up: 12 bits give 2 bytes and 24 bits give 3.
    const int width = (f.Bits + 7) / 8;
    if (f.Tag == kTagFloat) {
        float x = 0.0F;
        const std::uint32_t raw = Le32(p);
        std::memcpy(&x, &raw, sizeof x);
        if (std::isnan(x))
            return 0;
        const double v = std::round(static_cast<double>(x) * 32768.0);
        return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
    if (width == 1)
        return static_cast<std::int16_t>((static_cast<unsigned char>(p[0]) - 128) * 256);
    // The top 16 bits of a wider sample: its last two bytes.
    return static_cast<std::int16_t>(Le16(p + width - 2));
}

// The kept frames, read in blocks of whole frames.
bool ReadSamples(const WaveReadAt& read, qint64 at, qint64 frames, const Format& f,
                 std::vector<std::int16_t>& samples) {
    samples.reserve(static_cast<std::size_t>(frames));
    // Whole frames per block, at least one; a 4-byte block gives 262144 frames per read.
    // CheckFormat has already made BlockAlign at least 1.
    const qint64 perBlock = std::max<qint64>(1, kReadBlock / f.BlockAlign);
    std::vector<char> block;
    for (qint64 done = 0; done < frames;) {
        const qint64 n = std::min(perBlock, frames - done);
        const qint64 bytes = n * f.BlockAlign;
        block.resize(static_cast<std::size_t>(bytes));
        // A short read gives up with the samples only partly filled, and the caller then refuses
        // the file.
        if (read(at + done * f.BlockAlign, block.data(), bytes) != bytes)
            return false;
        for (qint64 i = 0; i < n; ++i)
            samples.push_back(SampleOf(block.data() + i * f.BlockAlign, f));
        done += n;
    }
    return true;
}

}  // namespace

LoadedWave ParseWaveFile(const WaveReadAt& read, qint64 fileSize) {
    char head[12];
    if (fileSize < 12 || read(0, head, 12) != 12)
        return Refused(QStringLiteral("filen er for kort"));
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return Refused(QStringLiteral("ingen RIFF- og WAVE-mærker"));
    std::optional<Format> format;
    qint64 dataAt = -1;
    qint64 dataSize = 0;
    qint64 at = 12;
    // The walk stops when fewer than 8 bytes remain for a chunk header, after kChunkLimit chunks,
    // or on a short header read.
    for (int chunks = 0; at + 8 <= fileSize && chunks < kChunkLimit; ++chunks) {
        char h[8];
        if (read(at, h, 8) != 8)
            break;
        // The 32-bit size is widened to qint64, so body + size cannot overflow even at 0xFFFFFFFF.
        const qint64 size = Le32(h + 4);
        const qint64 body = at + 8;
        // Only the first fmt chunk and the first data chunk are taken; any repeat of them is
        // skipped like an unknown chunk.
        if (std::memcmp(h, "fmt ", 4) == 0 && !format) {
            Format f;
            if (const auto reason = ReadFormat(read, body, size, f))
                return Refused(*reason);
            format = f;
        } else if (std::memcmp(h, "data", 4) == 0 && dataAt < 0) {
            dataAt = body;
            // A streamed file could not go back to write the size: 0 or 0xFFFFFFFF.
            const bool streamed = size == 0 || size == 0xFFFFFFFF;
            // A declared size larger than the rest of the file is cut to the bytes actually there.
            dataSize = streamed ? fileSize - body : std::min(size, fileSize - body);
            // Streamed data runs to the end of the file, so the walk stops here; a fmt chunk
            // placed after it is never seen and the file is refused with "ingen fmt-blok".
            if (streamed)
                break;
        }
        // Once both chunks are found, no further chunk headers are read.
        if (format && dataAt >= 0)
            break;
        // Chunk bodies are padded to an even length: a 7-byte body moves on by 8 + 7 + 1 bytes.
        at = body + size + (size & 1);
    }
    if (!format)
        return Refused(QStringLiteral("ingen fmt-blok"));
    if (dataAt < 0)
        return Refused(QStringLiteral("ingen data-blok"));
    // The format is checked only after both chunks are found, so a file with no data chunk reports
    // "ingen data-blok" even when its format is also bad.
    if (const auto reason = CheckFormat(*format))
        return Refused(*reason);
    // A partial last frame is dropped: 1001 data bytes with 4-byte frames give 250 frames.
    const qint64 frames = std::max<qint64>(0, dataSize) / format->BlockAlign;
    if (frames < 1)
        return Refused(QStringLiteral("ingen samples"));
    LoadedWave w;
    w.Rate = format->Rate;
    w.Channels = format->Channels;
    w.Bits = format->Bits;
    w.Format = format->Tag == kTagFloat ? WaveFormat::Float : WaveFormat::Pcm;
    // Frames past SoundSampleLimit are never read; FramesCut counts how many were left out.
    const qint64 kept = std::min<qint64>(frames, SoundSampleLimit);
    w.FramesCut = frames - kept;
    if (!ReadSamples(read, dataAt, kept, *format, w.Samples))
        return Refused(QStringLiteral("filen kunne ikke læses"));
    w.Ok = true;
    return w;
}

LoadedWave ParseWaveFile(QByteArrayView bytes) {
    // At the end of the buffer this returns fewer bytes than asked; an offset before the start or
    // past the end gives -1.
    const auto read = [bytes](qint64 offset, char* into, qint64 count) -> qint64 {
        if (offset < 0 || offset > bytes.size())
            return -1;
        const qint64 n = std::min(count, bytes.size() - offset);
        std::memcpy(into, bytes.data() + offset, static_cast<std::size_t>(n));
        return n;
    };
    return ParseWaveFile(read, bytes.size());
}

bool ReadWaveFileInto(core::AppState& state, const QString& path, LoadedWave* facts) {
    const platform::RegularFileReader file(path);
    // A nonzero code means the path could not be read as a regular file; parsing is then skipped,
    // wave stays not Ok, and the message comes from ReadFailureText.
    const int code = CodeOfProblem(file.Problem(), file.Errno());
    LoadedWave wave;
    if (code == 0) {
        wave = ParseWaveFile([&file](qint64 offset, char* into,
                                     qint64 count) { return file.ReadAt(offset, into, count); },
                             file.Size());
    }
    if (!wave.Ok) {
        core::MessageDialog(state, code != 0 ? ReadFailureText(path, code) : wave.Error,
                            core::KindInformation, core::BtnOK);
        state.Store.OperationFailed = 1;
        return false;
    }
    DataFileState& files = DataFilesOf(state);
    LoadedSound sound;
    sound.Ok = true;
    // For example, 44100 Hz gives an interval of about 22.68 µs.
    sound.Interval = 1.0 / wave.Rate;
    sound.Samples = std::move(wave.Samples);
    // The samples are cleared, so facts receives the format fields without a second copy of the
    // samples.
    wave.Samples.clear();
    if (facts)
        *facts = wave;
    CommitSound(state, files, sound);
    files.LoadedFileDate = file.Modified();
    auto& store = state.Store;
    state.SoundView.WaveSampleRate = wave.Rate;
    // The Fourier block is the sample count capped at 2048.
    state.SoundView.FourierBlockSize = std::min(store.SoundCount, kFourierLimit);
    const QChar decimal = state.Config.DecimalSeparator;
    // With a comma separator, 44100 Hz and 100000 samples give "f= 44,100 kHz, t = 2,268s".
    QString status = QStringLiteral("f= ") + core::FixedText(wave.Rate / 1000.0, 3, decimal) +
                     QStringLiteral(" kHz, t = ") +
                     core::FixedText(store.SoundCount * store.SoundInterval, 3, decimal) +
                     QStringLiteral("s");
    if (wave.FramesCut > 0) {
        // FramesCut is capped to the int range for CutReport.
        const int cut = static_cast<int>(std::min<qint64>(wave.FramesCut, INT32_MAX));
        status += QStringLiteral("; ") + CutReport(store.SoundCount, cut);
    }
    store.StatusText = status;
    state.Status().ShowMessage(status);
    return true;
}

}  // namespace velora::files
