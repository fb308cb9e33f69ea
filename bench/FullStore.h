#pragma once
// A full store for the drawing and scaling benchmarks: 4396 points of a sine in each of the
// 19 columns, all columns on, the analysis range the whole graph.

#include <cmath>

#include "core/AppState.h"
#include "core/StoreOperations.h"

inline void FillFullStoreWithSines(velora::core::AppState& state) {
    namespace core = velora::core;
    auto& s = state.Store;
    const int n = core::ReportedPointLimit;
    for (int i = 1; i <= n; ++i) {
        s.XData[i] = i * 0.01;
        for (int k = 1; k <= core::ColumnCount; ++k) s.YData[k][i] = k + std::sin(i * 0.01 * k);
    }
    for (int k = 1; k <= core::ColumnCount; ++k) s.ColumnOn[k] = 1;
    s.PointCount = n;
    core::ResetAnalysisState(state);
}
