/*
 * Runs the pure tool machine for the application state and carries out what each step asks. Each
 * picture handler first brings the tool state up to date, then calls MousePress, MouseMove or
 * MouseRelease. It then applies the returned step: the equation text goes to the status panel, a
 * finished line is stored in world units with its memo line, and a marked pixel rectangle is
 * turned into world bounds. The step's figures go back to the caller, which draws them not-xor.
 * Stored lines live in world units and are turned back into pixels at each press, so they follow
 * resizes and scale changes. The rectangle helpers switch RectMarked together with the figure they
 * return, because drawing that figure twice removes it.
 */
#include "graph/MouseTools.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/NumberText.h"
#include "graph/KeyStep.h"
#include "graph/Readout.h"
#include "graph/RegressionText.h"
#include "graph/Scaling.h"
#include "graph/SignificantFormat.h"

namespace velora::graph {

namespace {

// The two oscilloscopes keep their measuring cursors in the straight lines across autoscales.
constexpr std::uint16_t kHamegHM407 = 66;
// Any apparatus number other than these two loses its straight lines on autoscale.
constexpr std::uint16_t kHamegHM1507 = 82;

// The tools work in the photograph's own pixels; at 1:2 and 1:3 the window shows it shrunk, so
// the edge that drags are held to is the shown size times the zoom.
ToolContext ContextOf(const core::AppState& state, QSize picture) {
    // A zoom of 0 or less counts as 1. A shown picture of 400x300 at zoom 2 gives an edge of
    // 800x600 photograph pixels for clamping.
    return {picture * std::max<int>(state.Tools.PictureZoom, 1), state.Graphics.ToolColour};
}

// Both coordinates go through PlotScale::Round: they are clamped to the guard band and rounded to
// nearest, ties to even.
QPoint PixelPointOf(const PlotScale& s, double x, double y) {
    return {s.PixelX(x), s.PixelY(y)};
}

// Used where no scale comes with an event, such as RecomputeMarkedRange called through a slot.
PlotScale FrameScale(const core::AppState& state) {
    const auto& f = state.Graphics.Frame;
    return PlotScale::Make(f.xmin, f.xmax, f.ymin, f.ymax, state.Graphics.View);
}

void SetWorldBounds(core::AppState& state, const PlotScale& s) {
    auto& m = state.Marked;
    // Pixel y grows downward, so the rectangle's bottom pixel gives the lower world value in
    // Bottom.
    const QRect r = m.PixelRect.normalized();
    m.Left = s.WorldX(r.left());
    m.Right = s.WorldX(r.right());
    m.Bottom = s.WorldY(r.bottom());
    m.Top = s.WorldY(r.top());
}

// The sign is written apart from a 4-digit magnitude, so zero shows as "+" and -0.5 as "-"
// followed by the formatted 0.5.
QString SignedValue(double v, QChar decimal) {
    return (v >= 0 ? QStringLiteral("+") : QStringLiteral("-")) +
           FormatSignificant(4, std::fabs(v), decimal);
}

// k is the 1-based entry from StepEntry. The memo text reads this entry back, so it has to be
// stored before it is appended.
void StoreLine(core::AppState& state, const PlotScale& s, int k) {
    auto& t = state.Tools;
    const core::PixelLine& l = t.LastLinePixels;
    t.StoredLines[static_cast<std::size_t>(k - 1)] = {s.WorldX(l.P1.x()), s.WorldY(l.P1.y()),
                                                      s.WorldX(l.P2.x()), s.WorldY(l.P2.y()),
                                                      state.Graphics.ToolColour};
    state.Memo().Append(StoredLineText(state, k));
}

// Without a photograph the readout shows world values, unless a held readout should stay. With a
// photograph the pixel coordinates themselves are shown as the readout values.
void Readout(core::AppState& state, const PlotScale& scale, const QImage& picture, QPoint pos) {
    if (!state.Shell.PictureShown) {
        if (!state.Analysis.Readout.ReadoutHeld)
            ShowReadout(state, scale.WorldX(pos.x()), scale.WorldY(pos.y()), false);
        return;
    }
    const int zoom = std::max<int>(state.Tools.PictureZoom, 1);
    // The unscaled position is kept for the colour lookup, because the image is the picture as
    // displayed, before the zoom is applied.
    const QPoint shown = pos;
    if (!state.Tools.DragActive)
        pos *= zoom;
    ShowReadout(state, pos.x(), pos.y(), state.Analysis.Readout.ReadoutHeld);
    // The colour is read from the picture as shown, at the pointer.
    if (picture.valid(shown))
        state.Status().ShowMessage(PixelColourText(picture.pixel(shown)));
    state.Mouse().PicturePointer(pos, false);
}

}  // namespace

// A press that the machine handles releases a held readout. A lone right-button press is not
// handled and leaves the hold as it is.
ToolStep PressOnPicture(core::AppState& state, const PlotScale& scale, QSize picture,
                        const PointerEvent& e) {
    auto& t = state.Tools;
    // The last line is where its entry puts it on this picture, also after a resize or the
    // dialog moved it.
    if (!t.DragActive && t.LineCount >= 1) {
        // Entries are 1-based, so the last line is at index LineCount - 1.
        const core::StoredLine& l = t.StoredLines[static_cast<std::size_t>(t.LineCount - 1)];
        t.LastLinePixels = {PixelPointOf(scale, l.X1, l.Y1), PixelPointOf(scale, l.X2, l.Y2)};
    }
    const ToolStep step = MousePress(t, state.Marked, ContextOf(state, picture), e);
    if (step.Handled)
        state.Analysis.Readout.ReadoutHeld = false;
    return step;
}

ToolStep MoveOnPicture(core::AppState& state, const PlotScale& scale, const QImage& picture,
                       const PointerEvent& e) {
    const ToolStep step = MouseMove(state.Tools, ContextOf(state, picture.size()), e);
    // The machine sets Equation only for the line tool with the left button alone.
    if (step.Equation)
        state.Status().ShowMessage(LineEquationText(state, scale, *step.Equation));
    // The readout follows the pointer on every move, also when the tools did not handle the event.
    Readout(state, scale, picture, e.Pos);
    return step;
}

ToolStep ReleaseOnPicture(core::AppState& state, const PlotScale& scale, QSize picture,
                          const PointerEvent& e) {
    const ToolStep step = MouseRelease(state.Tools, state.Marked, ContextOf(state, picture), e);
    // The line is stored with this event's scale, which is the same scale PressOnPicture uses to
    // bring it back.
    if (step.StoredEntry)
        StoreLine(state, scale, *step.StoredEntry);
    if (step.Marked)
        SetWorldBounds(state, scale);
    if (step.Handled && state.Shell.PictureShown)
        state.Mouse().PicturePointer(e.Pos * static_cast<int>(state.Tools.PictureZoom), true);
    return step;
}

// A vertical line has no slope, so it is written as "x = " with its world x.
QString LineEquationText(const core::AppState& state, const PlotScale& s, core::PixelLine l) {
    const QChar decimal = state.Config.DecimalSeparator;
    const double x0 = s.WorldX(l.P1.x()), y0 = s.WorldY(l.P1.y());
    if (l.P1.x() == l.P2.x())
        return QStringLiteral("x = ") + FormatSignificant(4, x0, decimal);
    // Pixel y is negated by swapping the run's order, and ScalefaktorX / ScalefaktorY turns pixel
    // slope into world slope. With factors 10 and 20, P1 (0,100) and P2 (10,80): 2 × 0.5 = 1.
    const double a = static_cast<double>(l.P2.y() - l.P1.y()) / (l.P1.x() - l.P2.x()) *
                     s.ScalefaktorX / s.ScalefaktorY;
    // The intercept comes from the first end: b = y0 − a·x0.
    const double b = y0 - a * x0;
    return QStringLiteral("y= ") + SignedValue(a, decimal) + QStringLiteral(" X ") +
           (b >= 0 ? QStringLiteral("+ ") : QStringLiteral("- ")) +
           FormatSignificant(4, std::fabs(b), decimal);
}

QString PixelColourText(QRgb rgb) {
    // Each channel is shown as a percentage of 255 with one decimal and always a '.', whatever
    // separator is configured. For example, 128 gives 50.2. The sum is the raw total, from 0 to
    // 765.
    const auto percent = [](int c) { return FixedWidth(c * 100.0 / 255.0, 2, 1, u'.'); };
    return QStringLiteral("R=") + percent(qRed(rgb)) + QStringLiteral("%, G=") +
           percent(qGreen(rgb)) + QStringLiteral("%, B=") + percent(qBlue(rgb)) +
           QStringLiteral("% sum=") + core::IntegerText(qRed(rgb) + qGreen(rgb) + qBlue(rgb));
}

QString StoredLineText(const core::AppState& state, int k) {
    const core::StoredLine& l = state.Tools.StoredLines[static_cast<std::size_t>(k - 1)];
    const QChar d = state.Config.DecimalSeparator;
    // The entry number is right-justified to two places, and the coordinates have two decimals
    // with the configured separator.
    return core::IntegerText(k).rightJustified(2) + QStringLiteral(": x1: ") +
           core::FixedText(l.X1, 2, d) + QStringLiteral(" y1: ") + core::FixedText(l.Y1, 2, d) +
           QStringLiteral(" x2: ") + core::FixedText(l.X2, 2, d) + QStringLiteral(" y2: ") +
           core::FixedText(l.Y2, 2, d);
}

FigureList EraseMarkedRectangle(core::AppState& state) {
    FigureList figures;
    // With nothing marked there is no figure, so a second call changes nothing and the flag keeps
    // matching the picture.
    if (!state.Marked.RectMarked)
        return figures;
    figures.Add(MarkedFigure(state.Tools, state.Marked, state.Graphics.ToolColour));
    state.Marked.RectMarked = false;
    return figures;
}

FigureList DrawMarkedRectangle(core::AppState& state) {
    FigureList figures;
    // A rectangle that is marked is on the picture already: drawing it again would remove it.
    if (state.Marked.RectMarked || state.Marked.PixelRect.isEmpty())
        return figures;
    figures.Add(MarkedFigure(state.Tools, state.Marked, state.Graphics.ToolColour));
    state.Marked.RectMarked = true;
    return figures;
}

void RecomputeMarkedRange(core::AppState& state) {
    const auto& s = state.Store;
    // The frame scale is used because this runs through a slot, without an event's scale.
    const auto [first, last] = MarkedPointRange(state, s.RangeFirst, s.RangeLast);
    state.Marked.First = first;
    state.Marked.Last = last;
    SetWorldBounds(state, FrameScale(state));
}

bool SetMarkedCorners(core::AppState& state, QPoint a, QPoint b, QSize picture) {
    a = ClampToPicture(a, picture);
    b = ClampToPicture(b, picture);
    // After clamping, a rectangle with no width or no height is rejected and PixelRect stays as it
    // was. RectMarked is never touched here.
    if (a.x() == b.x() || a.y() == b.y())
        return false;
    // QRect::normalized() would move swapped corners by a pixel: order them here.
    const ToolFigure r = ToolFigure::Rect(a, b, 1, 0);
    state.Marked.PixelRect = QRect(r.A, r.B);
    return true;
}

void ForgetStraightLinesAfterAutoscale(core::AppState& state) {
    const std::uint16_t apparatus = state.Shell.ApparatusNumber;
    if (apparatus != kHamegHM407 && apparatus != kHamegHM1507)
        state.Tools.ForgetLines();
}

void FillMouseSlots(core::AppState& state) {
    // This slot captures state by reference, so the state must outlive the slot. The readout slot
    // instead gets the state passed on each call.
    state.Mouse().RecomputeRectangleInterval.Fill([&state] { RecomputeMarkedRange(state); });
    state.Tasks().MoveReadoutCursor.Fill([](core::AppState& s, core::KeyCommand command,
                                            int modifier) { KeyStep(s, command, modifier); });
}

}  // namespace velora::graph
