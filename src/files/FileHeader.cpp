#include "files/FileHeader.h"

#include <algorithm>

#include "core/AppState.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"

namespace velora::files {

namespace {

constexpr int kLastNumberFormat = 2;

// An integer field of a header line, or the fallback when it is missing, not an integer or
// outside lo..hi.
int HeaderInteger(const QStringList& fields, int index, int fallback, int lo, int hi) {
    if (index >= fields.size())
        return fallback;
    const auto v = ParseIntegerField(fields[index]);
    if (!v || *v < lo || *v > hi)
        return fallback;
    return static_cast<int>(*v);
}

}  // namespace

QString IncompleteFileText() {
    return QStringLiteral("fejl i fil: filen slutter før data");
}

QString ParseHeader(const std::vector<QString>& lines, QChar separator, LoadedHeader& header) {
    // The magic word is checked before the line count, so a foreign file gets the unknown-format
    // text even when it is short.
    if (lines.empty() || !HasMagicWord(lines[0]))
        return QStringLiteral("ukendt dataformat");
    if (lines.size() < 3)
        return IncompleteFileText();
    header.Separator = DetectSeparator(lines[0], separator);
    const QChar s = header.Separator;
    const QStringList f1 = SplitFields(lines[0], s);
    header.Title = f1.size() > 2 ? f1[2] : QString();
    header.GraphStyle = static_cast<std::uint16_t>(
        HeaderInteger(f1, 3, core::GraphStylePoints, core::GraphStylePoints, core::LastGraphStyle));
    const QStringList f2 = SplitFields(lines[1], s);
    header.DisplayName = f2.isEmpty() ? QString() : f2[0].left(MaxDisplayNameLength);
    header.XNumberFormat =
        static_cast<std::uint16_t>(HeaderInteger(f2, 1, 0, 0, kLastNumberFormat));
    header.LabelDecimalsX = HeaderInteger(f2, 2, 2, 0, MaxLabelDecimals);
    header.YNumberFormat =
        static_cast<std::uint16_t>(HeaderInteger(f2, 3, 0, 0, kLastNumberFormat));
    header.LabelDecimalsY = HeaderInteger(f2, 4, 2, 0, MaxLabelDecimals);
    return QString();
}

void BeginCommit(core::AppState& state, DataFileState& files, const LoadedHeader& header) {
    auto& store = state.Store;
    auto& graphics = state.Graphics;
    // Nothing of the previous data survives: a short row reads 0 in its missing columns.
    store.XData.Fill(0.0);
    for (int k = 1; k <= core::ColumnCount; ++k)
        store.YData[k].Fill(0.0);
    // Only column 1 is switched on here; CommitGraph switches on further columns from the widest
    // row it read.
    store.ColumnOn.Fill(0);
    store.ColumnOn[1] = 1;
    store.PointCount = 0;
    store.SoundCount = 0;
    store.StatusText.clear();
    store.ShowSpread = 0;
    store.AxisTransform = 0;
    store.Title = header.Title;
    store.GraphStyle = header.GraphStyle;
    state.Serial.Apparatus.displayName = header.DisplayName;
    state.Analysis.LabelDecimalsX = header.LabelDecimalsX;
    state.Analysis.LabelDecimalsY = header.LabelDecimalsY;
    files.XNumberFormat = header.XNumberFormat;
    files.YNumberFormat = header.YNumberFormat;
    graphics.AxisType = core::AxisCross;
    graphics.GridType = core::GridDots;
    graphics.HoldAxes = 0;
    // The alarms return to their defaults, and then the two colours are set to green and red, the
    // same fallbacks ParseAlarms uses when a file's alarm line lacks them.
    graphics.Alarms = core::AlarmSettings{};
    graphics.Alarms.YminAlarmColour = core::ColourGreen;
    graphics.Alarms.YmaxAlarmColour = core::ColourRed;
    CommitModelTexts(state, ModelTexts{});
    // A load is autoscaled unless it brings a frame; CommitGraph clears this flag only when the
    // file had a valid "##" line.
    state.Run.AutoscaleOnStart = true;
    state.Table().ClearTable();
}

void EndCommit(core::AppState& state) {
    auto& store = state.Store;
    state.Shell.TaskSaved = true;
    state.Marked.RectMarked = false;
    store.XRaw = store.XData;
    store.ModelT = store.XData;
    store.ModelTShown = store.XData;
    store.YRaw[1] = store.YData[1];
    for (int k = 2; k <= core::ColumnCount; ++k) {
        if (store.ColumnOn[k])
            store.YRaw[k] = store.YData[k];
    }
    // The model values are gone: an earlier curve must not stay on as a line at 0. A model the
    // file names is drawn once the user computes it ("f(t)").
    store.ModelF.Fill(0.0);
    state.Graphics.ModelShown = 0;
    store.CurveDataReady = true;
    state.Titration.ShowPk = false;
}

}  // namespace velora::files
