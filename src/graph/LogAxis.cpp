#include "graph/LogAxis.h"

#include <QFontMetrics>
#include <QLine>
#include <cmath>
#include <vector>

#include "core/AppState.h"
#include "graph/LabelFormat.h"

namespace velora::graph {

namespace {

QFont Emboldened(QFont font) {
    font.setBold(true);
    return font;
}

QFont TwoThirds(QFont font) {
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 2 / 3 : 7);
    return font;
}

// The powers of ten in bold, the digits between them two thirds of the normal size.
// Measured on the painter's device: a printer's pixels are several times finer than the screen's.
struct LogFonts {
    LogFonts(const QFont& normal, QPaintDevice* device)
        : Normal(normal),
          Bold(Emboldened(normal)),
          Small(TwoThirds(normal)),
          NormalM(Normal, device),
          BoldM(Bold, device),
          SmallM(Small, device) {}
    QFont Normal, Bold, Small;
    QFontMetrics NormalM, BoldM, SmallM;
};

// The frame edge the axis lies on: the bottom (values run to the right) or the left (upwards).
struct LogEdge {
    const PlotScale& S;
    bool Bottom;
    int Left, Right, Top, Low;  // the frame; Low is its bottom row

    double Lo() const { return Bottom ? S.xmin : S.ymin; }
    double Hi() const { return Bottom ? S.xmax : S.ymax; }
    int Pos(double logValue) const { return Bottom ? S.PixelX(logValue) : S.PixelY(logValue); }
    // A line across the frame, and a short tick into it from the edge.
    QLine Full(int pos) const {
        return Bottom ? QLine(pos, Top, pos, Low) : QLine(Left, pos, Right, pos);
    }
    QLine Short(int pos, int length) const {
        return Bottom ? QLine(pos, Low, pos, Low - length) : QLine(Left, pos, Left + length, pos);
    }
};

struct LogLabel {
    QRect Box;
    QString Text;
    bool Decade;
};

// The label of n times 10^k: under the bottom edge, centred, or left of the left edge.
LogLabel LabelAt(const LogEdge& e, const LogFonts& fonts, int pos, int k, int n, QChar sep) {
    const bool decade = n == 1;
    const QString text = decade ? DecadeLabel(k, sep) : QString(QChar(u'0' + n));
    const QFontMetrics& m = decade ? fonts.BoldM : fonts.SmallM;
    const int w = m.horizontalAdvance(text);
    if (e.Bottom) {
        const int h = fonts.NormalM.height();
        const int y = e.Low + (decade ? h / 2 : h / 7);
        return {QRect(pos - w / 2, y, w, m.height()), text, decade};
    }
    const int space = m.horizontalAdvance(QStringLiteral(" "));
    return {QRect(e.Left - w - space, pos - m.height() / 2, w, m.height()), text, decade};
}

// Short ticks between n times 10^k and the next value: tenths after the digits 1 to 4, fifths
// after 5 to 9, and none where they would crowd.
void AddShortTicks(std::vector<QLine>& ticks, const LogEdge& e, int k, int n, int length) {
    const double at = k + std::log10(static_cast<double>(n));
    const double next = n < 9 ? k + std::log10(static_cast<double>(n + 1)) : k + 1.0;
    const int count = n <= 4 ? 9 : 4;
    if (std::min(next, e.Hi()) <= std::max(at, e.Lo()))
        return;
    if (std::abs(e.Pos(next) - e.Pos(at)) <= 2 * count)
        return;
    for (int j = 1; j <= count; ++j) {
        const double v = count == 9 ? n + j / 10.0 : n + 2 * j / 10.0;
        const double l = k + std::log10(v);
        if (l > e.Lo() && l < e.Hi())
            ticks.push_back(e.Short(e.Pos(l), length));
    }
}

// The powers of ten first, then the digits wherever they do not overlap a label.
void DrawLabels(QPainter& p, const LogFonts& fonts, const std::vector<LogLabel>& labels) {
    std::vector<QRect> taken;
    for (bool decades : {true, false}) {
        p.setFont(decades ? fonts.Bold : fonts.Small);
        const QFontMetrics& m = decades ? fonts.BoldM : fonts.SmallM;
        for (const LogLabel& label : labels) {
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
}

}  // namespace

QString DecadeLabel(int exponent, QChar decimal) {
    return FixedText(std::pow(10.0, exponent), exponent >= 0 ? 0 : -exponent, decimal);
}

void DrawLogAxis(const core::AppState& state, DrawTarget& target, const PlotScale& s,
                 LogAxisSide side, int tick) {
    const LogEdge e{s,
                    side == LogAxisSide::Bottom,
                    s.PixelX(s.xmin),
                    s.PixelX(s.xmax),
                    s.PixelY(s.ymax),
                    s.PixelY(s.ymin)};
    const double lo = e.Lo(), hi = e.Hi();
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi <= lo)
        return;
    QPainter& p = target.Painter;
    const LogFonts fonts(p.font(), p.device());
    const QColor lineColour = ToQColor(state.Graphics.GridColour);
    const QColor axisColour = ToQColor(state.Graphics.AxisColour);

    const int firstDecade = static_cast<int>(std::max(-320.0, std::trunc(lo) - 1));
    const int lastDecade = static_cast<int>(
        std::min({300.0, std::trunc(hi) + 1, static_cast<double>(firstDecade + MaxLogDecades)}));
    std::vector<QLine> shortTicks;
    std::vector<LogLabel> labels;
    for (int k = firstDecade; k <= lastDecade; ++k) {
        for (int n = 1; n <= 9; ++n) {
            const double at = k + std::log10(static_cast<double>(n));
            if (at >= lo && at <= hi) {
                const int pos = e.Pos(at);
                p.setPen(QPen(n == 1 ? axisColour : lineColour, target.PenWidth(1)));
                p.drawLine(e.Full(pos));
                labels.push_back(LabelAt(e, fonts, pos, k, n, state.Config.DecimalSeparator));
            }
            AddShortTicks(shortTicks, e, k, n, tick);
        }
    }
    p.setPen(axisColour);
    DrawLabels(p, fonts, labels);
    p.setFont(fonts.Normal);
    p.setPen(QPen(axisColour, target.PenWidth(1)));
    p.drawLines(shortTicks.data(), static_cast<int>(shortTicks.size()));
}

}  // namespace velora::graph
