#pragma once
// A full store for the drawing and scaling benchmarks: 4396 points (or fewer, to see how a
// figure grows with the count) of a sine in each of the 19 columns, all columns on, the analysis
// range the whole graph; and that store with a graph view drawing into a 1280 x 960 picture.

#include <cmath>

#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "graph/GraphView.h"
#include "graph/GraphViewSlots.h"

#include <QImage>

inline void FillFullStoreWithSines(velora::core::AppState& state,
                                   int n = velora::core::ReportedPointLimit) {
    namespace core = velora::core;
    auto& s = state.Store;
    for (int i = 1; i <= n; ++i) {
        s.XData[i] = i * 0.01;
        for (int k = 1; k <= core::ColumnCount; ++k)
            s.YData[k][i] = k + std::sin(i * 0.01 * k);
    }
    for (int k = 1; k <= core::ColumnCount; ++k)
        s.ColumnOn[k] = 1;
    s.PointCount = n;
    core::ResetAnalysisState(state);
}

struct FullGraph {
    velora::core::AppState state;
    QImage picture{1280, 960, QImage::Format_RGB32};
    velora::graph::GraphView view{state};

    explicit FullGraph(int n = velora::core::ReportedPointLimit) {
        FillFullStoreWithSines(state, n);
        view.SetPicture(&picture, nullptr);
        velora::graph::FillGraphSlots(state, view);
    }
    ~FullGraph() { velora::graph::ClearGraphSlots(state); }
    FullGraph(const FullGraph&) = delete;
    FullGraph& operator=(const FullGraph&) = delete;
};
