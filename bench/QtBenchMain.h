#pragma once
// The main of a benchmark that draws or uses widgets: Qt needs its application object before
// anything paints. The offscreen platform unless QT_QPA_PLATFORM names another (xcb under Xvfb
// measures what a user on X meets).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

template <typename Application>
int RunQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
