#pragma once
// The sound data file (".LYD"): the header lines, the sampling interval, one integer sample a
// line, then memo and model lines. Reading parses into a LoadedSound without touching the
// state; CommitSound puts a successful load in place. Writing produces the bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/StoreLimits.h"
#include "files/GraphFile.h"

namespace velora::files {

// The most sound samples a file read keeps (samples 1..100050).
inline constexpr int SoundSampleLimit = core::SoundCapacity - 2;

struct LoadedSound {
    bool Ok = false;
    QString Error;  // "ukendt dataformat", or a "fejl i fil" message (bad interval, no samples)
    LoadedHeader Header;
    double Interval = 0.0;              // > 0 and finite when Ok
    std::vector<std::int16_t> Samples;  // 1..100050 samples when Ok
    int SamplesCut = 0;                 // samples after the 100050th that were not kept
    int SamplesClamped = 0;             // samples outside -32768..32767, set to the nearer end
    QStringList Memo;                   // quoted lines, without the default model lines
    int MemoCut = 0;                    // memo lines past the memo cap that were not kept
};

LoadedSound ParseSoundFile(QByteArrayView bytes, QChar separator);

// The status-bar text for samples set to the nearer end of the 16-bit range; empty for none.
QString ClampReport(int clamped);

// Puts a successful load into the state (store cleared first): samples, interval, the first
// min(count, 1024) points, names "t/s" and "y/", memo; model back to the default.
void CommitSound(core::AppState& state, DataFileState& files, const LoadedSound& sound);

// The bytes of the sound data file of the current state.
QByteArray SoundFileBytes(const core::AppState& state, const DataFileState& files, QChar separator);

}  // namespace velora::files
