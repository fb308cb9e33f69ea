#pragma once
// Draws a print plan on any paged device: QPrinter in the window program (and its preview),
// QPdfWriter in the command line. Copies are printed by this loop, each from a new page; the
// device's own copy count stays 1.

#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <functional>

#include "print/PrintPlan.h"

class QPainter;

namespace velora::print {

struct PrintFonts {
    QFont Body;
    QFont Memo;
};

struct RenderJob {
    int Copies = 1;
    std::function<void(QPainter&, QRect)> DrawGraph;  // for pages with a graph rectangle
    QImage Picture;                                   // for pages with a picture rectangle
    bool Inverted = false;
};

enum class RenderOutcome { Printed, NotStarted, Failed };

struct RenderResult {
    RenderOutcome Outcome = RenderOutcome::Printed;
    int Pages = 0;  // pages written, copies included
};

RenderResult RenderPlan(QPagedPaintDevice& device, const PrintPlan& plan, const PrintFonts& fonts,
                        const RenderJob& job);

// One page's texts and pictures on an open painter.
void PaintPage(QPainter& painter, const PrintPage& page, const PrintFonts& fonts,
               const RenderJob& job);

// The font as the device measures it.
FontMeasure MeasureFont(const QFont& font, QPaintDevice* device);

}  // namespace velora::print
