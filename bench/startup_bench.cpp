// Start-up of the main window on the offscreen platform: the state, the window with its menus,
// panels and tool windows, the settings, and the first paint.

#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include <QApplication>
#include <QPixmap>

#include "core/AppState.h"
#include "core/ui/MainWindow.h"

namespace {

void BM_MainWindowToFirstPaint(benchmark::State& bs) {
    for (auto _ : bs) {
        velora::core::AppState state;
        velora::core::ui::MainWindow form(state);
        form.show();
        QApplication::processEvents();
        const QPixmap painted = form.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}
BENCHMARK(BM_MainWindowToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QApplication>(argc, argv);
}
