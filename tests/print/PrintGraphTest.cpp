// The graph printed on a PDF page leaves the screen graph as it was: the same picture after a
// redraw, the same plot geometry, frame, scale and grid, after a print and after a device that
// cannot start; and the printout draws the screen's overlays in copy mode.

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFontMetrics>
#include <QPdfWriter>

#include "core/Codes.h"
#include "graph/GraphView.h"
#include "print/GraphPrint.h"
#include "print/PrintCommands.h"
#include "print/PrintRenderer.h"
#include "support/StateFixture.h"

namespace velora::test {
namespace {

struct ScreenFacts {
    core::Viewport View;
    core::AxisFrame Frame;
    int GridDivX, GridDivY;
    double LabelFactorX, LabelFactorY;
    std::uint16_t AxisType, GridType;
    graph::PlotScale Scale;

    bool operator==(const ScreenFacts& o) const {
        return View.PlotWidth == o.View.PlotWidth && View.PlotHeight == o.View.PlotHeight &&
               View.PlotLeft == o.View.PlotLeft && View.PlotTop == o.View.PlotTop &&
               View.FrameMarginLeft == o.View.FrameMarginLeft && Frame == o.Frame &&
               GridDivX == o.GridDivX && GridDivY == o.GridDivY && LabelFactorX == o.LabelFactorX &&
               LabelFactorY == o.LabelFactorY && AxisType == o.AxisType && GridType == o.GridType &&
               Scale.ScalefaktorX == o.Scale.ScalefaktorX &&
               Scale.ScalefaktorY == o.Scale.ScalefaktorY && Scale.Left == o.Scale.Left;
    }
};

class PrintGraph : public StateFixture {
  protected:
    PrintGraph() : view(state) {
        picture.fill(Qt::white);
        view.SetPicture(&picture, {});
        auto& s = state.Store;
        s.PointCount = 40;
        for (int i = 1; i <= 40; ++i) {
            s.XData[i] = i;
            s.YData[1][i] = 0.5 * i * i;
        }
        s.RangeFirst = 1;
        s.RangeLast = 40;
        state.Graphics.PlotLast = 40;
        state.Graphics.Frame = {0.5, 45, 1, 5, 0.2, 900, 1, 100};
        view.AddOverlay(
            [this](const core::AppState&, graph::DrawTarget& target, const graph::PlotScale&) {
                overlayOnRaster.push_back(target.Raster);
            });
    }
    ScreenFacts Facts() const {
        const auto& g = state.Graphics;
        return {g.View,         g.Frame,    g.GridDivX, g.GridDivY,  g.LabelFactorX,
                g.LabelFactorY, g.AxisType, g.GridType, view.Scale()};
    }
    print::PrintEnvironment Environment() const {
        print::PrintEnvironment env;
        env.Extras = view.Extras();
        return env;
    }

    QImage picture{QSize(600, 440), QImage::Format_RGB32};
    graph::GraphView view;
    std::vector<bool> overlayOnRaster;
};

TEST_F(PrintGraph, TheScreenGraphIsTheSameAfterAPrintAndAFailedStart) {
    for (const std::uint16_t transform :
         {std::uint16_t{0}, std::uint16_t(core::TransformLogX | core::TransformLogY)}) {
        SCOPED_TRACE(transform);
        state.Store.AxisTransform = transform;
        state.Graphics.GridType = core::GridDashedBoth;
        view.Redraw();
        const QImage before = picture.copy();
        const ScreenFacts facts = Facts();
        overlayOnRaster.clear();

        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&bytes);
        pdf.setResolution(600);
        state.Print.Copies = 2;
        const auto printed = print::PrintGraphOn(state, pdf, Environment());
        EXPECT_EQ(printed.Outcome, print::RenderOutcome::Printed);
        EXPECT_EQ(printed.Pages, 2);
        EXPECT_EQ(overlayOnRaster, (std::vector<bool>{false, false}));
        EXPECT_TRUE(Facts() == facts);

        QPdfWriter nowhere(QStringLiteral("/nonexistent-folder/x.pdf"));
        const auto failed = print::PrintGraphOn(state, nowhere, Environment());
        EXPECT_EQ(failed.Outcome, print::RenderOutcome::NotStarted);
        EXPECT_FALSE(print::ReportPrintOutcome(state, failed));
        EXPECT_TRUE(Facts() == facts);

        view.Redraw();
        EXPECT_TRUE(Facts() == facts);
        EXPECT_EQ(picture, before);
    }
    EXPECT_EQ(dialog.Texts(), QStringList(2, QStringLiteral("Udskrivningen kunne ikke startes")));
}

TEST_F(PrintGraph, TheFirstPrintTakesItsSizeFromThePage) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    print::GraphPrintPlan(state, pdf, Environment());
    EXPECT_TRUE(state.Print.BaseSet);
    EXPECT_EQ(state.Print.PrintWidth, 3200);
    EXPECT_EQ(state.Print.PrintHeight, 2400);
    state.Print.PrintWidth = 1000;
    print::GraphPrintPlan(state, pdf, Environment());
    EXPECT_EQ(state.Print.PrintWidth, 1000);
}

// An axis at the graph's left edge with long numbers: on paper the font is larger beside the
// graph than on the screen, so the numbers reach into the page's margin, where they are printed
// whole ("2800", not "800"). The data itself stays inside the graph's rectangle.
TEST_F(PrintGraph, AxisNumbersReachIntoTheMarginButTheDataStaysInside) {
    auto& s = state.Store;
    for (int i = 1; i <= 40; ++i) {
        s.XData[i] = i - 5;  // the first points lie left of the frame
        s.YData[1][i] = 7000.0 * i;
    }
    state.Graphics.Frame = {-0.01, 40, 0, 5, -1000, 290000, 0, 40000};
    state.Graphics.Styles.LineColour[1] = core::ColourRed;
    state.Graphics.Styles.MarkerColour[1] = core::ColourRed;
    view.Redraw();
    QImage page(1200, 900, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QRect graph(300, 100, 800, 600);
    print::PrintPage plan;
    plan.Graph = graph;
    print::RenderJob job;
    job.DrawGraph = [this](QPainter& painter, QRect rect) {
        print::DrawPrintedGraph(state, painter, rect, 1.0, view.Extras());
    };
    {
        QPainter painter(&page);
        print::PaintPage(painter, plan, {state.Graphics.Font, state.Graphics.Font}, job);
    }
    int ink = 0, red = 0;
    for (int y = graph.top(); y <= graph.bottom(); ++y) {
        for (int x = 0; x < graph.left(); ++x) {
            const QColor c = page.pixelColor(x, y);
            ink += c != QColor(Qt::white);
            red += c.red() > 200 && c.green() < 100;
        }
    }
    EXPECT_GT(ink, 50);  // the numbers' first digits
    EXPECT_EQ(red, 0);   // no data left of the frame
    int redInside = 0;
    for (int y = graph.top(); y <= graph.bottom(); ++y) {
        for (int x = graph.left(); x <= graph.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            redInside += c.red() > 200 && c.green() < 100;
        }
    }
    EXPECT_GT(redInside, 100);
}

TEST(PrintFontMeasure, NumbersMeasureAsTheShapedTextDoes) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setResolution(600);
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const print::FontMeasure measure = print::MeasureFont(font, &pdf);
    const QFontMetrics metrics(font, &pdf);
    // Numbers take the per-character sum; any other text is shaped. Both within a device pixel
    // or two of the shaped width (600 dpi: a pixel is 0.04 mm).
    for (const char* text : {"0", "-12,50", "1234567,891", "1,5E+300", " 7", "U3/V", "ÆØÅ", ""}) {
        const QString t = QString::fromUtf8(text);
        EXPECT_NEAR(measure.Width(t, false), metrics.horizontalAdvance(t), 2) << text;
    }
}

}  // namespace
}  // namespace velora::test
