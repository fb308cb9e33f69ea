#include "graph/LogAxis.h"

#include <QFontMetrics>
#include <QLine>
#include <cmath>
#include <vector>

#include "core/AppState.h"
#include "graph/LabelFormat.h"

namespace velora::graph {

QString DecadeLabel(int exponent, QChar decimal) {
    if (exponent >= 0)
        return FixedText(std::pow(10.0, exponent), 0, decimal);
    QString s = FixedText(std::pow(10.0, exponent), -exponent, decimal);
    return s;
}

void DrawLogAxis(core::AppState& state, DrawTarget& target, const PlotScale& s, LogAxisSide side,
                 int tick) {
    const auto& g = state.Graphics;
    const bool bottomSide = side == LogAxisSide::Bottom;
    const double lo = bottomSide ? s.xmin : s.ymin;
    const double hi = bottomSide ? s.xmax : s.ymax;
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi <= lo)
        return;
    QPainter& p = target.Painter;
    const QFont normal = p.font();
    QFont bold = normal;
    bold.setBold(true);
    QFont small = normal;
    small.setPointSizeF(normal.pointSizeF() > 0 ? normal.pointSizeF() * 2 / 3 : 7);
    const QFontMetrics nm(normal), bm(bold), sm(small);
    const QChar sep = state.Config.DecimalSeparator;

    const int left = s.PixelX(s.xmin), right = s.PixelX(s.xmax);
    const int top = s.PixelY(s.ymax), bottom = s.PixelY(s.ymin);
    auto pos = [&](double logValue) {
        return bottomSide ? s.PixelX(logValue) : s.PixelY(logValue);
    };
    const QColor lineColour = ToQColor(g.GridColour);
    const QColor axisColour = ToQColor(g.AxisColour);

    const int firstDecade = static_cast<int>(std::max(-320.0, std::trunc(lo) - 1));
    const int lastDecade = static_cast<int>(
        std::min({300.0, std::trunc(hi) + 1, static_cast<double>(firstDecade + MaxLogDecades)}));
    std::vector<QLine> shortTicks;
    struct Label {
        QRect Box;
        QString Text;
        bool Decade;
    };
    std::vector<Label> labels;
    for (int k = firstDecade; k <= lastDecade; ++k) {
        for (int n = 1; n <= 9; ++n) {
            const double at = k + std::log10(static_cast<double>(n));
            const double next = n < 9 ? k + std::log10(static_cast<double>(n + 1)) : k + 1.0;
            if (at >= lo && at <= hi) {
                const int px = pos(at);
                p.setPen(QPen(n == 1 ? axisColour : lineColour, target.PenWidth(1)));
                if (bottomSide) {
                    p.drawLine(px, top, px, bottom);
                } else {
                    p.drawLine(left, px, right, px);
                }
                const QString text = n == 1 ? DecadeLabel(k, sep) : QString(QChar(u'0' + n));
                const QFontMetrics& m = n == 1 ? bm : sm;
                const int w = m.horizontalAdvance(text);
                QRect box;
                if (bottomSide) {
                    const int y = bottom + (n == 1 ? nm.height() / 2 : nm.height() / 7);
                    box = QRect(px - w / 2, y, w, m.height());
                } else {
                    const int space = m.horizontalAdvance(QStringLiteral(" "));
                    box = QRect(left - w - space, px - m.height() / 2, w, m.height());
                }
                labels.push_back({box, text, n == 1});
            }
            // Short ticks between this value and the next.
            const int count = n <= 4 ? 9 : 4;
            if (std::min(next, hi) <= std::max(at, lo))
                continue;
            const int span = std::abs(pos(next) - pos(at));
            if (span <= 2 * count)
                continue;
            for (int j = 1; j <= count; ++j) {
                const double v = count == 9 ? n + j / 10.0 : n + 2 * j / 10.0;
                const double l = k + std::log10(v);
                if (l <= lo || l >= hi)
                    continue;
                const int px = pos(l);
                if (bottomSide) {
                    shortTicks.emplace_back(px, bottom, px, bottom - tick);
                } else {
                    shortTicks.emplace_back(left, px, left + tick, px);
                }
            }
        }
    }
    // The powers of ten first, then the digits wherever they do not overlap a label.
    std::vector<QRect> taken;
    p.setPen(axisColour);
    for (bool decades : {true, false}) {
        p.setFont(decades ? bold : small);
        const QFontMetrics& m = decades ? bm : sm;
        for (const Label& label : labels) {
            if (label.Decade != decades)
                continue;
            const QRect padded = label.Box.adjusted(-2, 0, 2, 0);
            bool overlaps = false;
            for (const QRect& r : taken)
                overlaps = overlaps || r.intersects(padded);
            if (overlaps)
                continue;
            p.drawText(label.Box.left(), label.Box.top() + m.ascent(), label.Text);
            taken.push_back(padded);
        }
    }
    p.setFont(normal);
    p.setPen(QPen(axisColour, target.PenWidth(1)));
    p.drawLines(shortTicks.data(), static_cast<int>(shortTicks.size()));
}

}  // namespace velora::graph
