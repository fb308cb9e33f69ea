#pragma once
// The main of a benchmark that draws or uses widgets: Qt needs its application object (on the
// offscreen platform) before anything paints.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

template <typename Application>
int RunQtBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
