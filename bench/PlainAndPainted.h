#pragma once
// The main of an arithmetic benchmark that runs each case twice: first in a plain process, then
// inside a Qt GUI application that has painted once, as the program has before any press of a
// button. What ran before (the application's start-up, the painting) can leave the processor in
// a state that slows later arithmetic, so only the second figure is what a user meets.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <functional>
#include <optional>
#include <string>

// Registers one context's benchmarks; each case calls Enter before it starts timing, and the
// name given already carries the context ("/plain" or "/painted").
using CaseRegistrar = std::function<void(const std::function<std::string(const char*)>& name,
                                         const std::function<void()>& enter)>;

// Registers one case under its context's name; it enters the context before it starts timing.
inline benchmark::internal::Benchmark* RegisterInContext(
    const std::function<std::string(const char*)>& name, const std::function<void()>& enter,
    const char* caseName, void (*run)(benchmark::State&)) {
    return benchmark::RegisterBenchmark(name(caseName).c_str(), [enter, run](benchmark::State& s) {
        enter();
        run(s);
    });
}

inline int RunPlainThenPainted(int argc, char** argv, const CaseRegistrar& registerCases) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    std::optional<QGuiApplication> app;
    // The application is made when the first painted case starts, so that every plain case has
    // run in a process that never had one. Every painted case starts after a wipe and a line,
    // as a press in the program comes after a redraw of the graph.
    auto enterPainted = [&] {
        if (!app)
            app.emplace(argc, argv);
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawLine(0, 0, 639, 479);
    };
    registerCases([](const char* n) { return std::string(n) + "/plain"; }, [] {});
    registerCases([](const char* n) { return std::string(n) + "/painted"; }, enterPainted);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
