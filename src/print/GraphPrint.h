#pragma once
// The graph printout: the page plan (title, date line, the graph or the shown picture, the memo
// lines after it) and the graph drawn on the printer by the screen's drawing code with the
// printer's plot rectangle, pens and markers. The state the screen graph is drawn from is the
// same afterwards, whether the print succeeded, was cancelled or failed.

#include <QRect>
#include <QStringList>

#include "graph/GraphRedraw.h"
#include "print/PrintPlan.h"

class QPainter;

namespace velora::core {
class AppState;
}

namespace velora::print {

struct GraphPageInput {
    QSize PrintSize;       // PrintWidth x PrintHeight
    bool Picture = false;  // a picture is shown instead of a graph
    bool BoxAxes = false;  // the memo starts one line lower
    QString Title;
    QString DateLine;
    QStringList Memo;  // printed after the graph when not empty
};

// The title in the graph's font, the memo lines in the memo's font (measured on the printer).
PrintPlan BuildGraphPlan(const GraphPageInput& input, QSize page, const FontMeasure& memo);

// How much pens and markers grow: the mean of the page's and the screen's width and height
// ratios, at least 1.
double PrintScale(QSize page, QSize screen);

// Draws the graph into rect in copy mode (not-xor means nothing on paper), with the grid at
// every minor tick and the same overlays as the screen.
void DrawPrintedGraph(core::AppState& state, QPainter& painter, QRect rect, double scale,
                      const graph::RedrawExtras& extras);

}  // namespace velora::print
