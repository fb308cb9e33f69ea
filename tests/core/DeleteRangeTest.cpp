/*
 * Tests DeleteRange, which removes the points between two 1-based indices after a Yes to its
 * question, and checks that every per-point array moves together: data, raw values, model, point
 * flags, and the extra column when it is on. Further cases cover an interval taken from a marked
 * rectangle, refusals that leave the store as it was, the sound samples behind a shown block,
 * spectrum bins zeroed together with their mirrors, and the differentiation flag being checked
 * again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/StoreOperations.h"
#include "support/StateFixture.h"

namespace velora::core {
namespace {

// Column 3 is filled in every case; whether it is on decides if the deletion moves it.
constexpr int kExtra = 3;  // the extra column used by the cases

// Recognisable values: every array gets its own offset, so a value that lands in the wrong
// array or at the wrong index shows.
double X(int i) {
    return i;
}
double Y(int k, int i) {
    // Y(3, 7) is 307: the hundreds give the column and the units give the point.
    return 100.0 * k + i;
}
double Model(int i) {
    return -i;
}
std::uint8_t On(int i) {
    // The flags alternate 1,0, so a flag left behind at its old index shows.
    return static_cast<std::uint8_t>(i % 2);
}
double XRawValue(int i) {
    // Raw values differ from the shown ones only when a transform is set, so raw arrays that fail
    // to move with the data show up.
    return 1000.0 + i;
}
double YRawValue(int k, int i) {
    return 2000.0 + 100.0 * k + i;
}

class DeleteRangeTest : public test::StateFixture {
  protected:
    // Fills points 1..n; PointOn is written after ResetAnalysisState so the reset cannot overwrite
    // the alternating pattern.
    void Fill(int n, bool extraOn, bool transform) {
        auto& s = state.Store;
        for (int i = 1; i <= n; ++i) {
            s.XData[i] = X(i);
            s.ModelF[i] = Model(i);
            s.XRaw[i] = transform ? XRawValue(i) : X(i);
            for (int k : {1, kExtra}) {
                s.YData[k][i] = Y(k, i);
                s.YRaw[k][i] = transform ? YRawValue(k, i) : Y(k, i);
            }
        }
        s.PointCount = static_cast<std::uint32_t>(n);
        s.ColumnOn[kExtra] = extraOn ? 1 : 0;
        ResetAnalysisState(state);
        for (int i = 1; i <= n; ++i)
            s.PointOn[i] = On(i);
        if (transform)
            s.AxisTransform = 4;
    }
};

struct RangeCase {
    int a, b, n;
};
// {4, 12, 10} is cut to 4..10 and keeps 3 points; {1, 10, 10} deletes everything and takes the
// empty-store path.
const RangeCase kRanges[] = {
    {3, 5, 10}, {1, 1, 10},  {10, 10, 10}, {1, 9, 10},
    {8, 9, 10}, {1, 10, 10}, {4, 12, 10},  // an interval past the last point deletes up to it
};

TEST_F(DeleteRangeTest, MovesEveryArrayThatBelongsToAPoint) {
    for (const auto& c : kRanges) {
        for (bool transform : {false, true}) {
            for (bool extraOn : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "a=" << c.a << " b=" << c.b << " n=" << c.n
                             << " transform=" << transform << " extra=" << extraOn);
                Fill(c.n, extraOn, transform);
                state.Marked.SavedFirst = static_cast<std::uint32_t>(c.a);
                state.Marked.SavedLast = static_cast<std::uint32_t>(c.b);
                // Yes is queued for the confirmation; the assertion after the call shows that the
                // question was actually asked.
                dialog.Answer(ResultYes);
                DeleteRange(state);
                ASSERT_TRUE(dialog.AllAnswersUsed());
                const int b = std::min(c.b, c.n);
                EXPECT_EQ(dialog.Shown().back().Text,
                          QStringLiteral("Data i [%1:%2] slettes:").arg(c.a).arg(b));

                // For a=3, b=5, n=10 this is 1, 2, 6, 7, 8, 9, 10: seven points, which end up at
                // indices 1..7.
                std::vector<int> kept;  // original indices that remain, in order
                for (int i = 1; i <= c.n; ++i) {
                    if (i < c.a || i > b)
                        kept.push_back(i);
                }
                const auto& s = state.Store;
                ASSERT_EQ(s.PointCount, kept.size());
                EXPECT_EQ(s.ShownCount, kept.size());
                EXPECT_EQ(s.OperationFailed, 0);
                for (std::size_t j = 0; j < kept.size(); ++j) {
                    const int i = kept[j];
                    const auto at = static_cast<long long>(j + 1);
                    EXPECT_EQ(s.XData[at], X(i)) << at;
                    EXPECT_EQ(s.YData[1][at], Y(1, i)) << at;
                    EXPECT_EQ(s.ModelF[at], Model(i)) << at;
                    EXPECT_EQ(s.PointOn[at], On(i)) << at;
                    EXPECT_EQ(s.XRaw[at], transform ? XRawValue(i) : X(i)) << at;
                    EXPECT_EQ(s.YRaw[1][at], transform ? YRawValue(1, i) : Y(1, i)) << at;
                    if (extraOn) {
                        EXPECT_EQ(s.YData[kExtra][at], Y(kExtra, i)) << at;
                        EXPECT_EQ(s.YRaw[kExtra][at],
                                  transform ? YRawValue(kExtra, i) : Y(kExtra, i))
                            << at;
                    } else {
                        // An extra column that is off is not moved, so index at still holds what
                        // Fill put there.
                        EXPECT_EQ(s.YData[kExtra][at], Y(kExtra, static_cast<int>(at))) << at;
                    }
                }
                // Deleting every point resets the store to its empty state: the no-data status,
                // the x name x/, no transform, and a call to the EmptyFrame hook.
                if (kept.empty()) {
                    EXPECT_EQ(s.StatusText, QStringLiteral("Ingen data"));
                    EXPECT_EQ(s.XName, QStringLiteral("x/"));
                    EXPECT_EQ(s.AxisTransform, 0);
                    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("EmptyFrame")));
                } else {
                    // Otherwise the visible range lies inside the remaining points, and
                    // autoscaling is the last hook called.
                    EXPECT_GE(s.RangeLast, s.RangeFirst);
                    EXPECT_LE(s.RangeLast, s.PointCount);
                    EXPECT_EQ(hooks.Log.back(), QStringLiteral("Autoscale"));
                }
                EXPECT_EQ(status.Counts.back(), QStringLiteral("N: %1").arg(kept.size()));
                // The log is cleared so that the next combination's back() sees only its own
                // calls.
                hooks.Log.clear();
            }
        }
    }
}

// With a marked rectangle, its First..Last of 2..3 is the interval; the rectangle is recomputed
// and unmarked, and old point 4 becomes point 2.
TEST_F(DeleteRangeTest, AMarkedRectangleGivesTheInterval) {
    Fill(10, false, false);
    state.Marked.RectMarked = true;
    state.Marked.First = 2;
    state.Marked.Last = 3;
    dialog.Answer(ResultYes);
    DeleteRange(state);
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("RecomputeRect")));
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Data i [2:3] slettes:"));
    EXPECT_EQ(state.Store.PointCount, 8u);
    EXPECT_EQ(state.Store.XData[2], 4.0);
    EXPECT_FALSE(state.Marked.RectMarked);
}

// Empty 0..5 and inverted 6..5 intervals are refused without a question; No and Cancel refuse
// after it; graph style 5 refuses with no dialog at all. OperationFailed is preset to 7 so that
// any write to it shows.
TEST_F(DeleteRangeTest, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::uint32_t a, b;
        std::uint16_t style;
        int answer;  // -1: no question expected
        const char16_t* message;
    };
    const Case cases[] = {
        {"empty interval", 0, 5, 1, -1, u"Ingen data at slette"},
        {"inverted interval", 6, 5, 1, -1, u"Ingen data at slette"},
        {"answered Nej", 2, 5, 1, ResultNo, u"Data i [2:5] slettes:"},
        {"closed", 2, 5, 1, ResultCancel, u"Data i [2:5] slettes:"},
        {"style 5", 2, 5, 5, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(10, true, false);
        state.Store.GraphStyle = c.style;
        state.Store.OperationFailed = 7;  // "as it was"
        state.Marked.SavedFirst = c.a;
        state.Marked.SavedLast = c.b;
        if (c.answer >= 0)
            dialog.Answer(c.answer);
        const auto shownBefore = dialog.Shown().size();
        DeleteRange(state);
        EXPECT_EQ(state.Store.PointCount, 10u);
        EXPECT_EQ(state.Store.XData[3], 3.0);
        EXPECT_EQ(state.Store.OperationFailed, 7);
        if (c.message) {
            ASSERT_EQ(dialog.Shown().size(), shownBefore + 1);
            EXPECT_EQ(dialog.Texts().back(), QString::fromUtf16(c.message));
        } else {
            EXPECT_EQ(dialog.Shown().size(), shownBefore);
        }
    }
}

// Block start 11 puts point i at sample 10 + i, so deleting points 3..4 removes samples 13 and 14:
// the count drops from 100 to 98, sample 15 moves to 13, sample 100 moves to 98, and slot 99 is
// zeroed.
TEST_F(DeleteRangeTest, SoundSamplesOfTheShownBlockAreRemoved) {
    auto& s = state.Store;
    for (int i = 1; i <= 100; ++i)
        s.SoundSamples[i] = static_cast<std::int16_t>(i);
    s.SoundCount = 100;
    s.SoundBlockStart = 11;
    Fill(10, false, false);  // the block 11..20 is shown as points 1..10
    state.Marked.SavedFirst = 3;
    state.Marked.SavedLast = 4;
    dialog.Answer(ResultYes);
    DeleteRange(state);
    EXPECT_EQ(s.SoundCount, 98);
    EXPECT_EQ(s.SoundSamples[12], 12);
    EXPECT_EQ(s.SoundSamples[13], 15);
    EXPECT_EQ(s.SoundSamples[98], 100);
    EXPECT_EQ(s.SoundSamples[99], 0);
    EXPECT_EQ(s.PointCount, 8u);
}

// With a spectrum shown, the marked bins and their mirror bins are zeroed in both parts, as is y
// at those points; afterwards RebuildSound is logged and the block starts at 1 with size 1024.
TEST_F(DeleteRangeTest, SpectrumBinsAndTheirMirrorsAreZeroed) {
    auto& s = state.Store;
    Fill(16, false, false);
    s.SpectrumShown = 1;
    s.SoundCount = 64;
    // The transform length 32 is the n for the mirrors: 32 + 2 - 3 = 31 and 32 + 2 - 4 = 30.
    s.TransformLength = 32;
    for (int i = 0; i < SpectrumCapacity; ++i) {
        s.SpectrumRe[i] = 1.0f;
        s.SpectrumIm[i] = 2.0f;
    }
    state.Marked.SavedFirst = 3;
    state.Marked.SavedLast = 4;
    dialog.Answer(ResultYes);
    ClearGraph(state);
    EXPECT_EQ(s.OperationFailed, 0);
    EXPECT_EQ(s.PointCount, 16u);  // bins are zeroed, not removed
    for (int i : {3, 4, 31, 30}) {
        EXPECT_EQ(s.SpectrumRe[i], 0.0f) << i;
        EXPECT_EQ(s.SpectrumIm[i], 0.0f) << i;
    }
    for (int i : {1, 2, 5, 29, 32})
        EXPECT_EQ(s.SpectrumRe[i], 1.0f) << i;
    EXPECT_EQ(s.YData[1][3], 0.0);
    EXPECT_EQ(s.YData[1][5], Y(1, 5));
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("RebuildSound")));
    EXPECT_EQ(s.SoundBlockStart, 1);
    EXPECT_EQ(s.SoundBlockSize, 1024);
}

// The refusal is the only dialog shown; no question is asked when too little of the spectrum is
// shown.
TEST_F(DeleteRangeTest, SpectrumDeletionNeedsEnoughOfTheSpectrumShown) {
    Fill(10, false, false);
    state.Store.SpectrumShown = 1;
    state.Store.SoundCount = 100;  // 10 < 100 div 4
    DeleteRange(state);
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Slet data ikke aktiv")});
}

// After point 1 is deleted, the x values 2, 3, 4, 1 no longer rise, so the flag that was set to
// true beforehand must be recomputed to false.
TEST_F(DeleteRangeTest, DifferentiationIsCheckedAgain) {
    Fill(5, false, false);
    state.Store.XData[5] = 1.0;  // x falls at the end
    state.Analysis.DifferentiationPossible = true;
    state.Marked.SavedFirst = 1;
    state.Marked.SavedLast = 1;
    dialog.Answer(ResultYes);
    DeleteRange(state);
    EXPECT_FALSE(state.Analysis.DifferentiationPossible);
}

// In these cases the mirror is n + 2 - i for i in 2..n, and 0 for any index outside that range;
// for example, 2 with n = 32 gives 32, and 17 is its own mirror.
TEST(SpectrumMirrorIndex, MirrorsAroundTheMiddleBin) {
    struct Case {
        int i, n, mirror;
    };
    const Case cases[] = {{2, 32, 32}, {17, 32, 17}, {32, 32, 2}, {3, 8192, 8191},
                          {1, 32, 0},  {33, 32, 0},  {0, 32, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SpectrumMirrorIndex(c.i, c.n), c.mirror) << c.i;
}

}  // namespace
}  // namespace velora::core
