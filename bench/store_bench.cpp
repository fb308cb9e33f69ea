// Store operations on a full store: deleting a range (every column on, with and without a
// transform), resetting the analysis state, and making the store.

#include <benchmark/benchmark.h>

#include "core/AppState.h"
#include "core/StoreOperations.h"

namespace {

using namespace velora::core;

// Answers every message with ResultYes without showing anything, so a question raised while a
// benchmark runs never waits for a user.
class YesDialog final : public IMessageDialog {
  public:
    int Show(const QString&, int, MessageButtons) override { return ResultYes; }
};

// Every point 1..ReportedPointLimit gets x = i and y = k*i in column k, so point 3 of column 2
// holds 6. Every column is switched on and the analysis state is reset before the transform and
// the saved marks 1000 and 2000 are set.
void FillFull(AppState& state, std::uint16_t transform) {
    auto& s = state.Store;
    for (int i = 1; i <= ReportedPointLimit; ++i) {
        s.XData[i] = i;
        for (int k = 1; k <= ColumnCount; ++k)
            s.YData[k][i] = k * i;
    }
    for (int k = 1; k <= ColumnCount; ++k)
        s.ColumnOn[k] = 1;
    s.PointCount = ReportedPointLimit;
    ResetAnalysisState(state);
    s.AxisTransform = transform;
    state.Marked.SavedFirst = 1000;
    state.Marked.SavedLast = 2000;
}

void BM_DeleteRange(benchmark::State& bs) {
    AppState state;
    YesDialog yes;
    state.InstallDialog(yes);
    const auto transform = static_cast<std::uint16_t>(bs.range(0));
    for (auto _ : bs) {
        // DeleteRange changes the store, so the store is refilled before each pass with the timer
        // paused, and every timed call starts from the same full store.
        bs.PauseTiming();
        FillFull(state, transform);
        bs.ResumeTiming();
        DeleteRange(state);
        benchmark::DoNotOptimize(state.Store.PointCount);
    }
}
// The argument is the axis transform, 0 or 4, so the deletion is measured without and with a
// transform.
BENCHMARK(BM_DeleteRange)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_ResetAnalysisState(benchmark::State& bs) {
    AppState state;
    // The count is set once; the loop never changes it, so every timed reset works over a full
    // count of points.
    state.Store.PointCount = ReportedPointLimit;
    for (auto _ : bs)
        ResetAnalysisState(state);
}
BENCHMARK(BM_ResetAnalysisState)->Unit(benchmark::kMicrosecond);

void BM_MakeState(benchmark::State& bs) {
    for (auto _ : bs) {
        // Each pass builds and destroys a whole state; DoNotOptimize on XData keeps the
        // construction from being removed.
        AppState state;
        benchmark::DoNotOptimize(state.Store.XData.data());
    }
}
BENCHMARK(BM_MakeState)->Unit(benchmark::kMicrosecond);

}  // namespace
