#pragma once
// Press, move and release on the graph picture as a pure state machine: it takes the buttons,
// the modifier keys and the position, updates the tool state and says which figures to draw
// not-xor (drawing a figure a second time removes it), which line equation to show, which line
// to store and which rectangle is now marked. The picture is never rebuilt for tool feedback.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <array>
#include <cstdint>
#include <optional>

#include "core/AnalysisState.h"
#include "core/MouseToolState.h"

namespace velora::graph {

struct PointerEvent {
    Qt::MouseButtons Buttons = Qt::NoButton;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
    QPoint Pos;  // widget pixels; the picture view multiplies them by PictureZoom
};

enum class FigureKind : std::uint8_t { Line, Rectangle };

// A figure in picture pixels. A rectangle's corners are inclusive (A and B are pixels of the
// outline); a line's ends are in a fixed order, so that a line and its reverse are one figure.
struct ToolFigure {
    FigureKind Kind = FigureKind::Line;
    QPoint A;
    QPoint B;
    int Width = 1;
    std::uint32_t Colour = 0;
    bool operator==(const ToolFigure&) const = default;

    static ToolFigure Line(QPoint a, QPoint b, int width, std::uint32_t colour);
    static ToolFigure Rect(QPoint a, QPoint b, int width, std::uint32_t colour);
    static ToolFigure Rect(const QRect& r, int width, std::uint32_t colour) {
        return Rect(r.topLeft(), r.bottomRight(), width, colour);
    }
};

// The figures of one step, in drawing order; a fixed block, so that a move never allocates.
struct FigureList {
    std::array<ToolFigure, 4> Items{};
    int Count = 0;
    void Add(const ToolFigure& f) {
        if (Count < static_cast<int>(Items.size()))
            Items[static_cast<std::size_t>(Count++)] = f;
    }
    const ToolFigure* begin() const { return Items.data(); }
    const ToolFigure* end() const { return Items.data() + Count; }
};

struct ToolStep {
    bool Handled = false;  // false: the event is not the tools' (a right-button press, no drag)
    FigureList Figures;
    std::optional<core::PixelLine> Equation;  // the line whose equation the message panel shows
    std::optional<int> StoredEntry;           // release: entry (1..14) to fill with LastLinePixels
    bool Marked = false;                      // release: Marked.PixelRect is the new rectangle
};

// What the machine needs besides the events: the picture's size (the rectangle is kept inside
// it) and the pen colour of the figures.
struct ToolContext {
    QSize Picture;
    std::uint32_t Colour = 0;
};

ToolStep MousePress(core::MouseToolState& tools, core::MarkedRange& marked, const ToolContext& c,
                    const PointerEvent& e);
ToolStep MouseMove(core::MouseToolState& tools, const ToolContext& c, const PointerEvent& e);
ToolStep MouseRelease(core::MouseToolState& tools, core::MarkedRange& marked, const ToolContext& c,
                      const PointerEvent& e);

// A pixel moved onto the picture's nearest edge pixel when it lies outside.
QPoint ClampToPicture(QPoint p, QSize picture);

// The marked rectangle as a figure, in the pen width of the tools.
ToolFigure MarkedFigure(const core::MouseToolState& tools, const core::MarkedRange& marked,
                        std::uint32_t colour);

}  // namespace velora::graph
