#pragma once
// Drawing the mouse tools' figures: on the picture in not-xor without antialiasing, so that a
// figure drawn twice leaves the picture as it was, and in copy mode on other targets (the vector
// copy, printing). The overlay draws what must survive a redraw: the stored straight lines and
// the marked rectangle.

#include <QRect>
#include <QRegion>

#include "graph/GraphRedraw.h"
#include "graph/MouseToolMachine.h"

class QImage;
class QPainter;

namespace velora::graph {

// One figure; raster: not-xor (the painter must be on an image), else copy mode.
void DrawToolFigure(QPainter& painter, const ToolFigure& figure, bool raster);

// The figures in order, not-xor on the picture; the pixels they touched (a rectangle's outline,
// a line's bounds), so that the window repaints no more than that.
QRegion DrawToolFigures(QImage& picture, const FigureList& figures);

// The figures as the window shows a photograph at 1:zoom: the tools work in the photograph's
// own pixels, and the picture on screen is the photograph shrunk by zoom.
FigureList FiguresAtZoom(const FigureList& figures, int zoom);

// The stored straight lines and the marked rectangle in ToolColour.
void DrawMouseToolOverlay(const core::AppState& state, DrawTarget& target, const PlotScale& scale);

}  // namespace velora::graph
