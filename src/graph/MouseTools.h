#pragma once
// The mouse tools on the state: the picture's press, move and release run the tool machine and
// then do what its steps ask (the line equation in the message panel, a stored line and its memo
// line, the world bounds of a marked rectangle, the live readout), and hand back the figures for
// the picture. Also the rectangle's own operations that other commands call through the mouse
// slots, and the forgetting of the straight lines.

#include <QImage>
#include <QString>

#include "graph/MouseToolMachine.h"
#include "graph/PlotScale.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

ToolStep PressOnPicture(core::AppState& state, const PlotScale& scale, QSize picture,
                        const PointerEvent& e);
// picture: the image under the pointer, for the colour readout of the picture view.
ToolStep MoveOnPicture(core::AppState& state, const PlotScale& scale, const QImage& picture,
                       const PointerEvent& e);
ToolStep ReleaseOnPicture(core::AppState& state, const PlotScale& scale, QSize picture,
                          const PointerEvent& e);

// ShowLineEquation's text for a line in pixels: "x = 2,5" or "y= +2 X - 1".
QString LineEquationText(const core::AppState& state, const PlotScale& scale, core::PixelLine l);
// The picture view's colour readout: "R=50.2%, G=0.0%, B=100.0% sum=383".
QString PixelColourText(QRgb rgb);
// StoreLine's memo line for entry k.
QString StoredLineText(const core::AppState& state, int k);

// EraseRectangle and DrawRectangle: the figure to draw (none when there is nothing to change).
FigureList EraseMarkedRectangle(core::AppState& state);
FigureList DrawMarkedRectangle(core::AppState& state);
// MarkedRange over RangeFirst..RangeLast: the point interval and the world bounds.
void RecomputeMarkedRange(core::AppState& state);
// The corners of a rectangle that the picture's edge clamps; false when nothing is left.
bool SetMarkedCorners(core::AppState& state, QPoint a, QPoint b, QSize picture);

// Autoscale forgets the straight lines, except for the two oscilloscopes that keep their
// measuring cursors in them.
void ForgetStraightLinesAfterAutoscale(core::AppState& state);

// The logic slots of the tools: the rectangle's interval and the readout cursor.
void FillMouseSlots(core::AppState& state);

}  // namespace velora::graph
