// Deleting the points of the marked interval from the graph, the sound samples or the spectrum.

#include <algorithm>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/InternalError.h"
#include "core/StoreOperations.h"

namespace velora::core {

namespace {

std::uint32_t LessClamped(std::uint32_t v, std::uint32_t d) {
    return v > d ? v - d : 0;
}

// Moves the points after b down over a..b in every array that belongs to a point.
void MovePointsDown(MeasurementStore& s, std::uint32_t a, std::uint32_t b) {
    const long long n = s.PointCount;
    if (b >= n)
        return;
    s.XData.MoveDown(b + 1, n, a);
    for (int k = 1; k <= ColumnCount; ++k) {
        if (s.ColumnOn[k])
            s.YData[k].MoveDown(b + 1, n, a);
    }
    s.ModelF.MoveDown(b + 1, n, a);
    s.PointOn.MoveDown(b + 1, n, a);
}

// The untransformed copies: equal to the shown arrays without a transform; with one, the same
// points are deleted from them so that a later save or transform does not bring them back.
void UpdateRawArrays(MeasurementStore& s, std::uint32_t a, std::uint32_t b) {
    if (s.AxisTransform == 0) {
        s.XRaw = s.XData;
        for (int k = 1; k <= ColumnCount; ++k) {
            if (s.ColumnOn[k])
                s.YRaw[k] = s.YData[k];
        }
        return;
    }
    const long long rawCount = std::max<long long>(s.ShownCount, s.PointCount);
    if (b >= rawCount)
        return;
    s.XRaw.MoveDown(b + 1, rawCount, a);
    for (int k = 1; k <= ColumnCount; ++k) {
        if (s.ColumnOn[k])
            s.YRaw[k].MoveDown(b + 1, rawCount, a);
    }
}

// Removes the samples behind points a..b of the shown sound block.
void DeleteSamples(MeasurementStore& s, std::uint32_t a, std::uint32_t b) {
    const long long count = s.SoundCount;
    const long long from = static_cast<long long>(s.SoundBlockStart) + a - 1;
    const long long to =
        std::min<long long>(static_cast<long long>(s.SoundBlockStart) + b - 1, count);
    if (from < 1 || to < from)
        return;
    if (to < count)
        s.SoundSamples.MoveDown(to + 1, count, from);
    const long long removed = to - from + 1;
    s.SoundSamples.Fill(count - removed + 1, count, 0);
    s.SoundCount = static_cast<std::int32_t>(count - removed);
}

// Zeroes the bins a..b of the spectrum and their mirrors.
void DeleteSpectrumBins(MeasurementStore& s, std::uint32_t a, std::uint32_t b) {
    for (std::uint32_t i = a; i <= b; ++i) {
        s.YData[1][i] = 0.0;
        s.SpectrumRe[i] = 0.0f;
        s.SpectrumIm[i] = 0.0f;
        const int m = SpectrumMirrorIndex(static_cast<int>(i), s.TransformLength);
        if (m > 0) {
            s.SpectrumRe[m] = 0.0f;
            s.SpectrumIm[m] = 0.0f;
        }
    }
}

void DeleteRangeChecked(AppState& state) {
    auto& s = state.Store;
    if (s.GraphStyle == GraphStyleBlocks)
        return;
    if (s.SpectrumShown == 1 && s.PointCount < static_cast<std::uint32_t>(s.SoundCount / 4)) {
        MessageDialog(state, QStringLiteral("Slet data ikke aktiv"), KindInformation, BtnOK);
        return;
    }

    auto& marked = state.Marked;
    if (marked.RectMarked)
        state.Mouse().RecomputeRectangleInterval();
    const std::uint32_t a = marked.RectMarked ? marked.First : marked.SavedFirst;
    // An interval that reaches past the last point deletes up to the last point.
    const std::uint32_t b =
        std::min(marked.RectMarked ? marked.Last : marked.SavedLast, s.PointCount);
    if (b < a || a == 0) {
        MessageDialog(state, QStringLiteral("Ingen data at slette"), KindInformation, BtnOK);
        return;
    }

    const QString question = QStringLiteral("Data i [") + IntegerText(a) + QLatin1Char(':') +
                             IntegerText(b) + QStringLiteral("] slettes:");
    if (MessageDialog(state, question, KindChoice, BtnYes | BtnNo) != ResultYes)
        return;
    s.OperationFailed = 1;

    if (s.SpectrumShown == 1) {
        DeleteSpectrumBins(s, a, b);
        s.OperationFailed = 0;
        return;  // the caller rebuilds the sound from the spectrum
    }
    if (s.SoundCount > 0)
        DeleteSamples(s, a, b);

    MovePointsDown(s, a, b);
    UpdateRawArrays(s, a, b);

    const std::uint32_t d = b - a + 1;
    s.PointCount = LessClamped(s.PointCount, d);
    s.RangeLast = LessClamped(s.RangeLast, d);
    marked.SavedLast = LessClamped(marked.SavedLast, d);
    state.Analysis.RegressionLastPoint = LessClamped(state.Analysis.RegressionLastPoint, d);
    const std::uint32_t n = s.PointCount;
    if (marked.SavedFirst >= marked.SavedLast) {
        s.RangeFirst = 1;
        s.RangeLast = n;
        marked.SavedFirst = 1;
        marked.SavedLast = n;
    }
    s.ShownCount = static_cast<std::uint16_t>(n);

    SetPointCountText(state, n);
    marked.RectMarked = false;
    state.Titration.ShowPk = false;
    if (state.Analysis.DifferentiationPossible) {
        state.Analysis.DifferentiationPossible = XRisesStrictly(s, 1, n);
    }
    s.OperationFailed = 0;

    if (n > 0) {
        if (s.RangeLast < s.RangeFirst) {
            s.RangeFirst = 1;
            s.RangeLast = n;
        }
        state.Graph().AutoscaleSavedRangeAndRedraw();
        return;
    }
    ResetAnalysisState(state);
    s.ShowSpread = 0;
    ShowEmptyGraph(state, s.PictureFileLoaded());
    s.StatusText = QStringLiteral("Ingen data");
    state.Status().ShowMessage(s.StatusText);
}

}  // namespace

void DeleteRange(AppState& state) {
    RunChecked(state, QStringLiteral("sletning"), [&] { DeleteRangeChecked(state); });
}

int SpectrumMirrorIndex(int i, int n) {
    if (i < 2 || i > n)
        return 0;
    return n - i + 2;
}

bool XRisesStrictly(const MeasurementStore& store, std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t i = first + 1; i <= last; ++i) {
        if (!(store.XData[i] > store.XData[i - 1]))
            return false;
    }
    return true;
}

}  // namespace velora::core
