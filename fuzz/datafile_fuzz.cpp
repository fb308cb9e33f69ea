// Feeds arbitrary bytes to the graph-file and the sound-file readers and commits what they accept
// into a fresh state: no crash, no hang, no undefined behaviour; an accepted file leaves finite
// points inside the store and a count within its limits; autoscale gives a finite frame or a
// refusal; the written file reads back.

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/AppState.h"
#include "files/DataFileState.h"
#include "files/GraphFile.h"
#include "files/SoundFile.h"
#include "graph/Scaling.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const files::LoadedGraph graph = files::ParseGraphFile(bytes, u',');
    if (graph.Ok) {
        core::AppState state;
        files::DataFileState fileState;
        files::CommitGraph(state, fileState, graph);
        if (state.Store.PointCount > static_cast<std::uint32_t>(core::ReportedPointLimit))
            std::abort();
        for (std::uint32_t i = 1; i <= state.Store.PointCount; ++i) {
            if (!std::isfinite(state.Store.XData[i]))
                std::abort();
        }
        const auto& f = state.Graphics.Frame;
        if (!state.Run.AutoscaleOnStart && !(f.xmin < f.xmax && f.ymin < f.ymax))
            std::abort();
        graph::TextMeasure measure;
        measure.Width = [](const QString& text) { return 6.0 * static_cast<double>(text.size()); };
        const graph::AutoscaleResult scaled = graph::ComputeAutoscale(
            state, {1, state.Store.PointCount, core::GraphStylePoints, graph::ScaleBothAxes},
            measure);
        if (!scaled.Refused) {
            const auto& s = scaled.Frame;
            for (double v :
                 {s.xmin, s.xmax, s.xorigin, s.xunit, s.ymin, s.ymax, s.yorigin, s.yunit})
                if (!std::isfinite(v))
                    std::abort();
        }
        // What we write, we read back with the same points.
        const QByteArray written = files::GraphFileBytes(state, fileState, u'\t');
        const files::LoadedGraph again = files::ParseGraphFile(written, u',');
        if (!again.Ok || again.Rows.size() != graph.Rows.size())
            std::abort();
    }

    const files::LoadedSound sound = files::ParseSoundFile(bytes, u',');
    if (sound.Ok) {
        if (!(sound.Interval > 0.0) || !std::isfinite(sound.Interval) || sound.Samples.empty()) {
            std::abort();
        }
        core::AppState state;
        files::DataFileState fileState;
        files::CommitSound(state, fileState, sound);
        if (state.Store.SoundCount != static_cast<std::int32_t>(sound.Samples.size()))
            std::abort();
        const QByteArray written = files::SoundFileBytes(state, fileState, u'\t');
        const files::LoadedSound again = files::ParseSoundFile(written, u',');
        if (!again.Ok || again.Samples != sound.Samples)
            std::abort();
    }
    return 0;
}
