// The tools' figures on the picture: not-xor, so that a figure drawn twice leaves the picture bit
// for bit as it was, and a whole drag leaves exactly the final rectangle.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <QImage>
#include <QPainter>

#include "graph/AnalysisOverlay.h"
#include "graph/MouseTools.h"
#include "graph/ToolFigures.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

QImage Busy() {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::red, 3));
    p.drawEllipse(20, 20, 200, 150);
    p.fillRect(100, 60, 50, 50, QColor(0x40, 0x80, 0xC0));
    return image;
}

TEST(ToolFigures, EveryFigureDrawnTwiceRestoresThePicture) {
    const QImage before = Busy();
    const ToolFigure figures[] = {
        ToolFigure::Rect(QPoint(10, 10), QPoint(120, 90), 1, core::ColourNavy),
        ToolFigure::Rect(QPoint(10, 50), QPoint(120, 50), 1, core::ColourNavy),  // one row
        ToolFigure::Rect(QPoint(40, 10), QPoint(40, 150), 2, core::ColourRed),   // one column
        ToolFigure::Rect(QPoint(-20, -5), QPoint(250, 150), 3, core::ColourBlack),
        ToolFigure::Line(QPoint(5, 190), QPoint(290, 7), 1, core::ColourNavy),
        ToolFigure::Line(QPoint(290, 7), QPoint(5, 190), 3, core::ColourGreen),
        ToolFigure::Line(QPoint(50, 50), QPoint(50, 50), 1, core::ColourNavy),
    };
    for (const ToolFigure& f : figures) {
        QImage image = before;
        FigureList once;
        once.Add(f);
        DrawToolFigures(image, once);
        if (f.A != f.B || f.Kind == FigureKind::Rectangle) {
            EXPECT_FALSE(image == before);
        }
        DrawToolFigures(image, once);
        EXPECT_TRUE(image == before);
    }
    // The cross of the readout the same way.
    QImage image = before;
    const PlotScale scale = PlotScale::Make(0, 300, 0, 200, core::Viewport{300, 200, 0, 0, 0, 0});
    for (int i = 0; i < 2; ++i) {
        QPainter p(&image);
        DrawTarget target{p, true, 1.0, &image};
        DrawReadoutCrossFigure(target, scale, 125, 85);
    }
    EXPECT_TRUE(image == before);
}

// The drag writes its figures straight into the picture; they are the very pixels the painter's
// not-xor gives (the redraw's overlay draws them that way), and what it reports as touched holds
// them all. One-pixel lines in every direction and slope, some with ends outside the picture.
TEST(ToolFigures, DragFiguresAreThePaintersPixels) {
    std::vector<ToolFigure> figures = {
        ToolFigure::Rect(QPoint(10, 10), QPoint(250, 180), 1, core::ColourNavy),
        ToolFigure::Rect(QPoint(-20, -5), QPoint(250, 150), 3, core::ColourRed),
        ToolFigure::Rect(QPoint(40, 10), QPoint(40, 150), 2, core::ColourBlack),
        ToolFigure::Line(QPoint(5, 190), QPoint(290, 7), 1, core::ColourNavy),
        ToolFigure::Line(QPoint(290, 7), QPoint(5, 190), 3, core::ColourGreen),
        ToolFigure::Line(QPoint(-30, 20), QPoint(330, 120), 1, core::ColourBlack),
        ToolFigure::Line(QPoint(60, 10), QPoint(60, 190), 2, core::ColourRed),
        ToolFigure::Line(QPoint(0, 0), QPoint(299, 199), 1, core::ColourRed),
        ToolFigure::Line(QPoint(10, 100), QPoint(11, 100), 1, core::ColourRed),
        ToolFigure::Line(QPoint(10, 100), QPoint(11, 101), 1, core::ColourRed),
        ToolFigure::Line(QPoint(299, 0), QPoint(299, 199), 1, core::ColourRed),
        ToolFigure::Line(QPoint(-5, -5), QPoint(-1, 300), 1, core::ColourRed),
        ToolFigure::Line(QPoint(-500, 90), QPoint(900, 110), 1, core::ColourRed),
    };
    std::uint32_t seed = 12345;
    const auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
    };
    for (int i = 0; i < 400; ++i) {
        const QPoint a(next(-40, 340), next(-40, 240));
        // Short lines as often as long ones: the ends' rounding matters most there.
        const int reach = i % 2 == 0 ? 6 : 400;
        const QPoint b(a.x() + next(-reach, reach), a.y() + next(-reach, reach));
        figures.push_back(ToolFigure::Line(a, b, 1, core::ColourNavy));
    }
    for (const ToolFigure& f : figures) {
        QImage expected = Busy();
        {
            QPainter p(&expected);
            DrawToolFigure(p, f, true);
        }
        QImage image = Busy();
        FigureList once;
        once.Add(f);
        const QRegion touched = DrawToolFigures(image, once);
        ASSERT_TRUE(image == expected) << f.A.x() << "," << f.A.y() << " " << f.B.x() << ","
                                       << f.B.y() << " width " << f.Width;
        const QImage before = Busy();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != before.pixel(x, y)) {
                    ASSERT_TRUE(touched.contains(QPoint(x, y))) << x << "," << y;
                }
            }
        }
    }
}

// At 1:2 and 1:3 the window shows the photograph shrunk: the figures, in its own pixels, are
// drawn where the shrunk picture shows those pixels, one pixel wide.
TEST(ToolFigures, AZoomedPhotographShowsTheFiguresShrunk) {
    FigureList figures;
    figures.Add(ToolFigure::Rect(QPoint(20, 30), QPoint(500, 400), 2, 0));
    figures.Add(ToolFigure::Line(QPoint(0, 0), QPoint(300, 90), 3, 0));
    const FigureList same = FiguresAtZoom(figures, 1);
    ASSERT_EQ(same.Count, 2);
    EXPECT_EQ(same.Items[0], figures.Items[0]);
    const FigureList half = FiguresAtZoom(figures, 2);
    ASSERT_EQ(half.Count, 2);
    EXPECT_EQ(half.Items[0], ToolFigure::Rect(QPoint(10, 15), QPoint(250, 200), 1, 0));
    EXPECT_EQ(half.Items[1], ToolFigure::Line(QPoint(0, 0), QPoint(150, 45), 1, 0));
    const FigureList third = FiguresAtZoom(figures, 3);
    EXPECT_EQ(third.Items[1], ToolFigure::Line(QPoint(0, 0), QPoint(100, 30), 1, 0));
}

class DragPixels : public test::StateFixture {};

TEST_F(DragPixels, TwentyMovesLeaveTheImageAndTheFinalRectangle) {
    QImage image = Busy();
    const PlotScale scale = PlotScale::Make(0, 300, 0, 200, core::Viewport{300, 200, 0, 0, 0, 0});
    const auto step = [&](const ToolStep& s) { DrawToolFigures(image, s.Figures); };
    step(PressOnPicture(state, scale, image.size(), {Qt::LeftButton, {}, QPoint(30, 40)}));
    for (int i = 1; i <= 20; ++i) {
        step(MoveOnPicture(state, scale, image,
                           {Qt::LeftButton, {}, QPoint(30 + 11 * i, 40 + 7 * i)}));
    }
    step(ReleaseOnPicture(state, scale, image.size(), {Qt::NoButton, {}, QPoint(250, 180)}));
    ASSERT_TRUE(state.Marked.RectMarked);
    QImage expected = Busy();
    FigureList rect;
    rect.Add(ToolFigure::Rect(QPoint(30, 40), QPoint(250, 180), 1, state.Graphics.ToolColour));
    DrawToolFigures(expected, rect);
    EXPECT_TRUE(image == expected);
}

}  // namespace
}  // namespace velora::graph
