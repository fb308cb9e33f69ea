/*
 * Lays out the graph page and draws the graph on a printer. BuildGraphPlan puts the title and the
 * date line at the top, the graph or picture rectangle at the margin, and the memo lines below it,
 * starting new pages as the bottom nears. PrintScale gives the factor by which pens and markers
 * grow. DrawPrintedGraph moves the plot origin to the printer's rectangle and calls the screen's
 * redraw. While it draws, a keeper object holds the screen's settings and writes them back when
 * the drawing ends.
 */
#include "print/GraphPrint.h"

#include <algorithm>

#include "core/AppState.h"
#include "print/PrintSizes.h"

namespace velora::print {

namespace {

// Everything a redraw settles in the state, put back when the printed graph is done (also when
// drawing throws), so that the screen's plot geometry, scale, grid and labels stay as they were.
class ScreenGraphKeeper {
  public:
    explicit ScreenGraphKeeper(core::AppState& state)
        : m_state(state),
          m_graphics(state.Graphics),
          m_rangeFirst(state.Store.RangeFirst),
          m_rangeLast(state.Store.RangeLast),
          m_style(state.Store.GraphStyle),
          m_decimalsX(state.Analysis.LabelDecimalsX),
          m_decimalsY(state.Analysis.LabelDecimalsY) {}
    ~ScreenGraphKeeper() {
        m_state.Graphics = m_graphics;
        m_state.Store.RangeFirst = m_rangeFirst;
        m_state.Store.RangeLast = m_rangeLast;
        m_state.Store.GraphStyle = m_style;
        m_state.Analysis.LabelDecimalsX = m_decimalsX;
        m_state.Analysis.LabelDecimalsY = m_decimalsY;
    }
    // A copy would write the same values back a second time, over whatever changed after the first
    // keeper ended.
    ScreenGraphKeeper(const ScreenGraphKeeper&) = delete;
    ScreenGraphKeeper& operator=(const ScreenGraphKeeper&) = delete;

  private:
    core::AppState& m_state;
    core::GraphState m_graphics;
    decltype(core::MeasurementStore::RangeFirst) m_rangeFirst;
    decltype(core::MeasurementStore::RangeLast) m_rangeLast;
    std::uint16_t m_style;
    std::int32_t m_decimalsX;
    std::int32_t m_decimalsY;
};

}  // namespace

PrintPlan BuildGraphPlan(const GraphPageInput& input, QSize page, const FontMeasure& memo) {
    PrintPlan plan{page, {}};
    const int margin = GraphPageMargin(page);
    PrintPage& first = plan.Pages.emplace_back();
    first.Texts.push_back({margin, 10, input.Title});
    first.Texts.push_back({page.width(), 10, input.DateLine, TextAlign::Right});
    (input.Picture ? first.Picture : first.Graph) = QRect(QPoint(margin, margin), input.PrintSize);
    // At least 1, so y always grows and each page takes at least one memo line.
    const int h = std::max(memo.LineHeight, 1);
    // The memo starts six lines below the graph's height, or seven with box axes; with a height of
    // 3000 and h of 50, y is 3300, or 3350 with box axes.
    int y = input.PrintSize.height() + 6 * h + (input.BoxAxes ? h : 0);
    PrintPage* current = &first;
    for (const QString& line : input.Memo) {
        // The `y > h` test stops a page so short that its first line, at y = h, would already
        // count as full from starting yet another page.
        if (y >= page.height() - 2 * h && y > h) {
            current = &plan.Pages.emplace_back();
            y = h;
        }
        current->Texts.push_back({margin, y, line, TextAlign::Left, false, PrintFontRole::Memo});
        y += h;
    }
    return plan;
}

// With a 4800x6800 page and a 1024x768 screen, (4.69 + 8.85) / 2 gives about 6.77; an empty screen
// gives 1.0.
double PrintScale(QSize page, QSize screen) {
    if (screen.width() <= 0 || screen.height() <= 0)
        return 1.0;
    const double s = (static_cast<double>(page.width()) / screen.width() +
                      static_cast<double>(page.height()) / screen.height()) /
                     2.0;
    return std::max(s, 1.0);
}

void DrawPrintedGraph(core::AppState& state, QPainter& painter, QRect rect, double scale,
                      const graph::RedrawExtras& extras) {
    // Made before any field changes, so it holds the screen's values.
    const ScreenGraphKeeper keeper(state);
    auto& g = state.Graphics;
    // Printer coordinates that fall outside the 16-bit field are clamped, so a negative left edge
    // becomes 0.
    g.View.PlotLeft = static_cast<std::uint16_t>(std::clamp(rect.left(), 0, 0xFFFF));
    g.View.PlotTop = static_cast<std::uint16_t>(std::clamp(rect.top(), 0, 0xFFFF));
    // Grid lines fall at every minor tick, with at least one division.
    g.GridDivX = std::max(g.MinorTicksX, 1);
    g.GridDivY = std::max(g.MinorTicksY, 1);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(g.Font);
    graph::DrawTarget target{painter, false, std::max(scale, 1.0)};
    graph::RedrawGraph(state, target, rect.size(), false, extras);
}

}  // namespace velora::print
