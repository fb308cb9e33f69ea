#include "graph/MouseToolMachine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velora::graph {

namespace {

constexpr int kGrabDistance = 3;  // pixels: closer than this grabs the line or an end

bool Exactly(const PointerEvent& e, Qt::MouseButton button) {
    return e.Buttons == Qt::MouseButtons(button) && e.Modifiers == Qt::NoModifier;
}

QPoint Zoomed(const core::MouseToolState& t, QPoint p) {
    return p * static_cast<int>(t.PictureZoom);
}

int Width(const core::MouseToolState& t) {
    return std::max<int>(t.PictureZoom, 1);
}

// Distance of p from the straight line through the two ends, in whole pixels.
int DistanceFromLine(const core::PixelLine& l, QPoint p) {
    if (l.P1.x() == l.P2.x())
        return std::abs(p.x() - l.P1.x());
    const double s = static_cast<double>(l.P2.y() - l.P1.y()) / (l.P2.x() - l.P1.x());
    const double c = l.P1.y() - s * l.P1.x();
    return static_cast<int>(std::lround(std::fabs(s * p.x() - p.y() + c) / std::sqrt(s * s + 1)));
}

bool Near(QPoint a, QPoint b) {
    return std::abs(a.x() - b.x()) < kGrabDistance && std::abs(a.y() - b.y()) < kGrabDistance;
}

core::PixelLine Shifted(const core::PixelLine& l, QPoint by) {
    return {l.P1 + by, l.P2 + by};
}

// What the drag shows while DragCurrent is where it is: the shifted last line, the segment from
// the start, or the rubber band (none while it has no extent).
std::optional<ToolFigure> DragFigure(const core::MouseToolState& t, std::uint32_t colour) {
    if (t.MouseTool == core::MouseToolRectangle) {
        if (t.DragCurrent == t.DragStart)
            return std::nullopt;
        return ToolFigure::Rect(t.DragStart, t.DragCurrent, Width(t), colour);
    }
    if (t.MovingLine) {
        const core::PixelLine l = Shifted(t.LastLinePixels, t.DragCurrent - t.DragStart);
        return ToolFigure::Line(l.P1, l.P2, Width(t), colour);
    }
    return ToolFigure::Line(t.DragStart, t.DragCurrent, Width(t), colour);
}

// DragCurrent moves to q: the figure at the old place is drawn again (which removes it), then
// the one at the new place.
void MoveDrag(core::MouseToolState& t, QPoint q, std::uint32_t colour, ToolStep& step) {
    if (const auto old = DragFigure(t, colour))
        step.Figures.Add(*old);
    t.DragCurrent = q;
    if (const auto now = DragFigure(t, colour))
        step.Figures.Add(*now);
}

// A drag whose release never came (a second button, a pop-up menu that took the mouse) is
// undone: its figure goes and a line it moved is back where it was.
void UndoLostDrag(core::MouseToolState& t, const ToolContext& c, ToolStep& step) {
    if (!t.DragActive)
        return;
    if (const auto figure = DragFigure(t, c.Colour))
        step.Figures.Add(*figure);
    if (t.MouseTool == core::MouseToolLine && (t.MovingLine || t.EndGrabbed)) {
        const core::PixelLine& l = t.LastLinePixels;
        step.Figures.Add(ToolFigure::Line(l.P1, l.P2, Width(t), c.Colour));
    }
    t.DragActive = false;
}

}  // namespace

QPoint ClampToPicture(QPoint p, QSize picture) {
    return {std::clamp(p.x(), 0, std::max(picture.width() - 1, 0)),
            std::clamp(p.y(), 0, std::max(picture.height() - 1, 0))};
}

ToolFigure ToolFigure::Line(QPoint a, QPoint b, int width, std::uint32_t colour) {
    const bool ordered = a.x() < b.x() || (a.x() == b.x() && a.y() <= b.y());
    return {FigureKind::Line, ordered ? a : b, ordered ? b : a, width, colour};
}

ToolFigure ToolFigure::Rect(QPoint a, QPoint b, int width, std::uint32_t colour) {
    const QPoint lo(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QPoint hi(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
    return {FigureKind::Rectangle, lo, hi, width, colour};
}

ToolFigure MarkedFigure(const core::MouseToolState& tools, const core::MarkedRange& marked,
                        std::uint32_t colour) {
    return ToolFigure::Rect(marked.PixelRect, Width(tools), colour);
}

ToolStep MousePress(core::MouseToolState& t, core::MarkedRange& marked, const ToolContext& c,
                    const PointerEvent& e) {
    ToolStep step;
    // The right button alone opens the face's pop-up menu instead.
    if (Exactly(e, Qt::RightButton))
        return step;
    step.Handled = true;
    UndoLostDrag(t, c, step);
    if (marked.RectMarked) {
        step.Figures.Add(MarkedFigure(t, marked, c.Colour));
        marked.RectMarked = false;
    }
    const QPoint p = Zoomed(t, e.Pos);
    t.DragActive = true;
    t.MovingLine = false;
    t.EndGrabbed = false;
    t.DragStart = t.DragCurrent = p;
    // Without a stored line there is nothing to move or to grab by an end.
    if (t.MouseTool != core::MouseToolLine || t.LineCount == 0)
        return step;
    const core::PixelLine& l = t.LastLinePixels;
    t.MovingLine = DistanceFromLine(l, p) < kGrabDistance;
    if (Near(p, l.P1)) {
        t.DragStart = l.P2;
        t.DragCurrent = l.P1;
    } else if (Near(p, l.P2)) {
        t.DragStart = l.P1;
        t.DragCurrent = l.P2;
    } else {
        return step;
    }
    t.MovingLine = false;
    t.EndGrabbed = true;
    return step;
}

ToolStep MouseMove(core::MouseToolState& t, const ToolContext& c, const PointerEvent& e) {
    ToolStep step;
    if (!t.DragActive)
        return step;
    step.Handled = true;
    // No button is held: the release went elsewhere (a pop-up menu opened by a second button
    // took it). Following the pointer would leave rubber bands on the picture.
    if (e.Buttons == Qt::NoButton) {
        UndoLostDrag(t, c, step);
        return step;
    }
    MoveDrag(t, Zoomed(t, e.Pos), c.Colour, step);
    if (t.MouseTool == core::MouseToolLine && Exactly(e, Qt::LeftButton)) {
        step.Equation = t.MovingLine ? Shifted(t.LastLinePixels, t.DragCurrent - t.DragStart)
                                     : core::PixelLine{t.DragStart, t.DragCurrent};
    }
    return step;
}

ToolStep MouseRelease(core::MouseToolState& t, core::MarkedRange& marked, const ToolContext& c,
                      const PointerEvent& e) {
    ToolStep step;
    if (!t.DragActive)
        return step;
    step.Handled = true;
    const QPoint r = Zoomed(t, e.Pos);
    if (t.MouseTool == core::MouseToolLine) {
        // What stays on the picture is what is stored, also when the release came elsewhere
        // than the last move.
        if (r != t.DragCurrent)
            MoveDrag(t, r, c.Colour, step);
        t.DragActive = false;
        t.LastLinePixels = t.MovingLine ? Shifted(t.LastLinePixels, r - t.DragStart)
                                        : core::PixelLine{t.DragStart, r};
        // A moved line, or one whose end was dragged, replaces its own entry.
        const bool replaces = (t.MovingLine || t.EndGrabbed) && t.LineCount >= 1;
        if (!replaces && t.LineCount < core::StraightLineLimit)
            ++t.LineCount;
        step.StoredEntry = t.LineCount;
        return step;
    }
    t.DragActive = false;
    // The rubber band goes; the rectangle that is marked is drawn in its place. Corners outside
    // the picture are moved onto its edge.
    const auto band = DragFigure(t, c.Colour);
    const QPoint a = ClampToPicture(t.DragStart, c.Picture);
    const QPoint b = ClampToPicture(r, c.Picture);
    if (a.x() == b.x() || a.y() == b.y()) {
        if (band)
            step.Figures.Add(*band);
        return step;
    }
    const ToolFigure rect = ToolFigure::Rect(a, b, Width(t), c.Colour);
    marked.RectMarked = true;
    marked.PixelRect = QRect(rect.A, rect.B);
    step.Marked = true;
    if (band != rect) {
        if (band)
            step.Figures.Add(*band);
        step.Figures.Add(rect);
    }
    return step;
}

}  // namespace velora::graph
