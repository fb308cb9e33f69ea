/*
 * Renders a graph with every data column switched on into SVG and checks that the document parses
 * and holds one 50-point polyline per column. The store is filled with 50 points per column, the
 * analysis state reset and a fixed frame set before GraphView draws. GraphView gets a 640×480
 * picture, then paints through a QSvgGenerator onto an in-memory QBuffer, and the buffer is read
 * back with QXmlStreamReader.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <cmath>

#include "core/StoreOperations.h"
#include "graph/GraphView.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

class GraphSvgTest : public test::StateFixture {};

TEST_F(GraphSvgTest, AllNineteenColumnsBecomeWellFormedPolylines) {
    auto& s = state.Store;
    for (int i = 1; i <= 50; ++i) {
        s.XData[i] = i;
        for (int k = 1; k <= core::ColumnCount; ++k)
            s.YData[k][i] = k * 0.5 + std::sin(i * 0.2);
    }
    for (int k = 1; k <= core::ColumnCount; ++k)
        s.ColumnOn[k] = 1;
    s.PointCount = 50;
    core::ResetAnalysisState(state);
    state.Graphics.Frame = {0, 55, 0, 5, -2, 12, 0, 1};

    QImage picture(640, 480, QImage::Format_RGB32);
    GraphView view(state);
    view.SetPicture(&picture, nullptr);
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        generator.setSize(picture.size());
        QPainter painter(&generator);
        ASSERT_TRUE(view.DrawGraphTo(painter));
    }
    QXmlStreamReader xml(svg.data());
    int polylines = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // Ticks and markers are two-point lines; a series is one polyline of its 50 points.
        if (xml.isStartElement() && xml.name() == QStringLiteral("polyline")) {
            const auto points = xml.attributes().value(QStringLiteral("points")).trimmed();
            if (points.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() == 50)
                ++polylines;
        }
    }
    // A parse error would leave the count short, so the error text is printed with the failure.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(polylines, core::ColumnCount);
}

}  // namespace
}  // namespace velora::graph
