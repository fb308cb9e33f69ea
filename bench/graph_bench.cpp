// Drawing the graph: a full redraw of a store of N points in each of 19 columns (lines and
// markers; N is the argument, 4396 a full store) into a 1280 x 960 picture, and one new point
// of a running measurement. Each also through the main window's picture widget, up to the end
// of the paint that shows it, which is what a user waits for.

#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cmath>
#include <memory>

#include "FullStore.h"
#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "graph/GraphView.h"
#include "graph/GraphViewSlots.h"
#include "graph/ui/GraphWiring.h"

namespace {

using namespace velora;

// A frame that shows every column whole.
void SetFrame(core::AppState& state) {
    state.Graphics.Frame = {0, 45, 0, 5, -1, 21, 0, 2};
}

const std::initializer_list<std::int64_t> kPointCounts = {1000, 2000, core::ReportedPointLimit};

void BM_FullRedrawFullStore(benchmark::State& bs) {
    FullGraph g(static_cast<int>(bs.range(0)));
    SetFrame(g.state);
    for (auto _ : bs) {
        g.view.Redraw();
        benchmark::DoNotOptimize(g.picture.constBits());
    }
}
BENCHMARK(BM_FullRedrawFullStore)->ArgsProduct({kPointCounts})->Unit(benchmark::kMillisecond);

void BM_DrawNewPoint(benchmark::State& bs) {
    FullGraph g;
    SetFrame(g.state);
    g.view.Redraw();
    const auto n = static_cast<std::uint32_t>(bs.range(0));
    for (auto _ : bs)
        g.view.DrawNewPoint(n, true);
}
BENCHMARK(BM_DrawNewPoint)->Arg(10)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The main window with its picture widget, shown, the graph installed as the program does.
class WindowGraph : public QObject {
  public:
    explicit WindowGraph(int points) {
        FillFullStoreWithSines(state, points);
        window = std::make_unique<core::ui::MainWindow>(state);
        view = graph::ui::InstallGraph(state, *window);
        graph::FillGraphSlots(state, *view);
        SetFrame(state);
        window->Image()->installEventFilter(this);
        window->show();
        WaitForPaint();
    }
    ~WindowGraph() override { graph::ClearGraphSlots(state); }
    // Lets the event loop run until the picture widget has painted once more; false when it
    // has not within a second.
    bool WaitForPaint() {
        const int before = m_paints;
        QElapsedTimer waited;
        waited.start();
        while (m_paints == before && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return m_paints != before;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return QObject::eventFilter(watched, event);
    }

    core::AppState state;
    std::unique_ptr<core::ui::MainWindow> window;
    std::unique_ptr<graph::GraphView> view;

  private:
    int m_paints = 0;
};

void BM_FullRedrawInWindow(benchmark::State& bs) {
    WindowGraph g(static_cast<int>(bs.range(0)));
    for (auto _ : bs) {
        g.view->Redraw();
        if (!g.WaitForPaint())
            bs.SkipWithError("the picture was not painted");
    }
}
BENCHMARK(BM_FullRedrawInWindow)->ArgsProduct({kPointCounts})->Unit(benchmark::kMillisecond);

void BM_DrawNewPointInWindow(benchmark::State& bs) {
    WindowGraph g(core::ReportedPointLimit);
    g.view->Redraw();
    g.WaitForPaint();
    const auto n = static_cast<std::uint32_t>(bs.range(0));
    for (auto _ : bs) {
        g.view->DrawNewPoint(n, true);
        if (!g.WaitForPaint())
            bs.SkipWithError("the picture was not painted");
    }
}
BENCHMARK(BM_DrawNewPointInWindow)->Arg(10)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QApplication>(argc, argv);
}
