/*
 * Tests the graph's drawing layer: the mapping between world values and pixels in PlotScale, the
 * formatting of tick labels and exponents, tick lattices, clipping and thinning of series, merging
 * and filling of marker strokes, and whole redraws into a QImage. Many tests draw the same content
 * twice, once in full and once through a reduced path, and compare the images pixel by pixel, so a
 * reduction passes only if it changes no pixel. GraphDrawTest fixes a 0 to 10 frame on both axes,
 * fills the store through Points and renders with RedrawGraph. Frame preparation (forced axes,
 * label factors, notices) is kept apart from drawing, and later tests check that drawing alone
 * leaves the state unchanged.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "graph/CoordinateSystem.h"
#include "graph/FramePreparation.h"
#include "graph/GraphRedraw.h"
#include "graph/GraphView.h"
#include "graph/LabelFormat.h"
#include "graph/Markers.h"
#include "graph/PlotScale.h"
#include "graph/SeriesPlot.h"
#include "graph/Ticks.h"
#include "support/ModelCurveColours.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

// A 100 by 100 plot over 0 to 100 on both axes, so a value reads directly as a pixel position.
PlotScale UnitScale() {
    core::Viewport view;
    view.PlotWidth = 100;
    view.PlotHeight = 100;
    return PlotScale::Make(0, 100, 0, 100, view);  // one pixel per unit
}

TEST(PlotScale, RoundsTiesToEvenAndRoundTrips) {
    const PlotScale s = UnitScale();
    // Halves round to even: 2.5 goes to 2, 3.5 to 4, and -0.5 to 0. Rows grow downwards, so y 97.5
    // lies 2.5 pixels from the top and rounds to 2.
    EXPECT_EQ(s.PixelX(2.5), 2);
    EXPECT_EQ(s.PixelX(3.5), 4);
    EXPECT_EQ(s.PixelX(-0.5), 0);
    EXPECT_EQ(s.PixelY(97.5), 2);  // 100 - 97.5 = 2.5
    // The fractional pixel forms invert exactly, even for values outside the plot such as -40.
    for (double x : {0.0, 12.25, 99.0, -40.0})
        EXPECT_DOUBLE_EQ(s.WorldX(s.PixelXf(x)), x);
    for (double y : {0.0, 33.5, 100.0})
        EXPECT_DOUBLE_EQ(s.WorldY(s.PixelYf(y)), y);
}

TEST(PlotScale, FarAwayAndNonFiniteValuesStayInTheGuardBand) {
    const PlotScale s = UnitScale();
    // Huge and infinite values clamp to ±PixelGuard, so they stay within int. Plus infinity in y
    // goes to -PixelGuard because rows are flipped, and NaN maps to 0.
    EXPECT_EQ(s.PixelX(1e300), static_cast<int>(PixelGuard));
    EXPECT_EQ(s.PixelX(-1e300), -static_cast<int>(PixelGuard));
    EXPECT_EQ(s.PixelY(std::numeric_limits<double>::infinity()), -static_cast<int>(PixelGuard));
    EXPECT_EQ(s.PixelX(std::nan("")), 0);
    core::Viewport view;
    // A zero-width x range is flagged, and its scale factor must still be a finite number.
    const PlotScale empty = PlotScale::Make(5, 5, 0, 1, view);
    EXPECT_TRUE(empty.ZeroWidth);
    EXPECT_TRUE(std::isfinite(empty.ScalefaktorX));
}

TEST(LabelFormat, TickLabels) {
    struct Case {
        double v;
        QChar sep;
        const char* text;
    };
    // Magnitudes below 1e-8 print as 0 for either sign, and ordinary values up to a million are
    // written out with the given separator. 1e12 switches to exponent form, and the negative value
    // drops one mantissa digit so that both texts are nine characters wide.
    const Case cases[] = {
        {2.5, u'.', "2.5"},         {2.5, u',', "2,5"},
        {5e-9, u'.', "0"},          {-5e-9, u'.', "0"},
        {1e-8, u'.', "0.00000001"}, {123456789, u'.', "123456789"},
        {-2.5, u',', "-2,5"},       {12345.678, u'.', "12345.678"},
        {1000000, u'.', "1000000"}, {0.1, u'.', "0.1"},
        {10, u'.', "10"},           {5, u'.', "5"},
        {0.25, u',', "0,25"},       {1e12, u'.', "1.000E+12"},
        {-1e12, u'.', "-1.00E+12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatTickLabel(10, c.v, c.sep), QString::fromLatin1(c.text)) << c.v;
    }
}

TEST(LabelFormat, ExponentsAndValues) {
    struct Case {
        double v;
        const char* text;
        double factor;
    };
    // The exponent moves in steps of three: 2e5 gives 3 with factor 1e-3, and both 0.002 and
    // 0.0002 give -3. Values from 0.02 to 500, and 0, need none, and the sign is ignored (-4e7
    // gives 6).
    const Case cases[] = {{1e6, "6", 1e-6},    {2e5, "3", 1e-3}, {0.002, "-3", 1e3},
                          {0.0002, "-3", 1e3}, {0.02, "", 1.0},  {500, "", 1.0},
                          {0, "", 1.0},        {-4e7, "6", 1e-6}};
    for (const auto& c : cases) {
        const Exponent e = AxisExponent(c.v);
        EXPECT_EQ(e.Text, QString::fromLatin1(c.text)) << c.v;
        EXPECT_DOUBLE_EQ(e.Factor, c.factor) << c.v;
    }
    // The decimals shrink as the integer part grows: with 6, 2.5 keeps six decimals, 150.5 keeps
    // three and 123456.7 keeps none.
    EXPECT_EQ(FormatValue(3, 1.23456, u','), QStringLiteral("1,235"));
    EXPECT_EQ(FormatValue(6, 123456.7, u'.'), QStringLiteral("123457"));
    EXPECT_EQ(FormatValue(6, 150.5, u'.'), QStringLiteral("150.500"));
    EXPECT_EQ(FormatValue(6, 2.5, u'.'), QStringLiteral("2.500000"));
}

TEST(Ticks, LatticeIsComputedNotWalked) {
    // Tick indices are found directly from the origin, so a far origin costs nothing: origin 1e12
    // with unit 1 still gives 11 ticks, starting at index -1e12. At 1e20, adding 1 changes
    // nothing, so no tick can be told apart and none are given. A zero or negative unit, or an
    // inverted range, also gives none.
    EXPECT_EQ(LatticeRange(0, 1, 0, 120).Count(), 121);
    EXPECT_EQ(LatticeRange(1e12, 1, 0, 10).Count(), 11);  // origin far away: same ticks
    EXPECT_EQ(LatticeRange(1e12, 1, 0, 10).First, -1000000000000LL);
    EXPECT_EQ(LatticeRange(1e20, 1, 1e20, 1e20 + 1e6).Count(), 0);  // x + u == x: none
    EXPECT_EQ(LatticeRange(0, 0, 0, 10).Count(), 0);
    EXPECT_EQ(LatticeRange(0, -1, 0, 10).Count(), 0);
    EXPECT_EQ(LatticeRange(0, 1, 10, 0).Count(), 0);
    // LatticeValues has a count limit: 11 values fit within 199, while 0.001 over 0 to 1 would
    // give 1001, so it returns nothing at all.
    EXPECT_EQ(LatticeValues(0, 0.1, 0, 1, 199).size(), 11u);
    EXPECT_TRUE(LatticeValues(0, 0.001, 0, 1, 199).empty());  // more than the limit: none
}

TEST(ClipSeries, AnExcursionAboveTheTopGivesTwoPolylinesThatMeetTheEdge) {
    // Rows grow downwards: top edge at 10, bottom at 90. The middle point is above the top.
    const std::vector<QPointF> pts = {{0, 50}, {10, 50}, {20, -30}, {30, 50}, {40, 50}};
    const auto lines = ClipSeries(pts, 10, 90);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].back().y(), 10.0);
    EXPECT_EQ(lines[1].front().y(), 10.0);
    EXPECT_DOUBLE_EQ(lines[0].back().x(), 15.0);
    EXPECT_DOUBLE_EQ(lines[1].front().x(), 25.0);
    EXPECT_EQ(lines[0].front(), QPointF(0, 50));
    EXPECT_EQ(lines[1].back(), QPointF(40, 50));
}

TEST(ClipSeries, EdgeCases) {
    // A NaN point still leaves a single polyline. A segment across the whole band is cut at both
    // edges, and one wholly above the band gives nothing.
    EXPECT_EQ(ClipSeries({{0, 50}, {1, NAN}, {2, 50}, {3, 60}}, 0, 100).size(), 1u);
    const auto through = ClipSeries({{0, -10}, {10, 110}}, 0, 100);  // across the whole band
    ASSERT_EQ(through.size(), 1u);
    EXPECT_EQ(through[0].front().y(), 0.0);
    EXPECT_EQ(through[0].back().y(), 100.0);
    EXPECT_TRUE(ClipSeries({{0, -10}, {10, -20}}, 0, 100).empty());
    std::vector<QPointF> many;
    for (int i = 0; i < 4500; ++i)
        many.emplace_back(i, 50);
    // 4500 points split into three polylines at the PolylineFlush length, and each piece starts at
    // the previous piece's last point, so the line has no break.
    const auto flushed = ClipSeries(many, 0, 100, PolylineFlush);
    ASSERT_EQ(flushed.size(), 3u);
    EXPECT_EQ(flushed[1].front(), flushed[0].back());  // no gap where a polyline was flushed
}

// A dense series cut to its column envelope draws the very pixels of the whole series: noise of
// many points a column, steep and flat stretches, and a line that turns back over columns it
// has drawn.
TEST(ColumnEnvelope, DrawsTheSamePixelsAsTheWholeLine) {
    QPolygon line;
    std::uint32_t noise = 12345;
    for (int i = 0; i < 3000; ++i) {
        // A fixed linear congruential generator gives repeatable noise of -10 to +10 rows, and
        // twenty points share each column.
        noise = noise * 1103515245u + 12345u;
        const int y = 80 + static_cast<int>(50 * std::sin(i * 0.004)) +
                      static_cast<int>((noise >> 16) % 21) - 10;
        line << QPoint(10 + i / 20, y);
    }
    // The line then turns back over columns it has already drawn, with tall vertical strokes, and
    // ends on a repeated point and a one-pixel step.
    for (int x = 160; x > 60; x -= 3)
        line << QPoint(x, 20 + x % 7) << QPoint(x, 150 - x % 5);
    line << QPoint(190, 5) << QPoint(190, 5) << QPoint(191, 6);
    const auto draw = [](const QPolygon& l) {
        QImage image(200, 160, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // A width-0 pen is cosmetic and one pixel wide, so the image comparison checks exactly
        // which pixels each column covers.
        p.setPen(QPen(Qt::black, 0));
        p.drawPolyline(l);
        return image;
    };
    const QPolygon envelope = ColumnEnvelope(line);
    // The envelope must keep under a third of the points and exactly the first and last ones.
    EXPECT_LT(envelope.size(), line.size() / 3);
    EXPECT_EQ(envelope.front(), line.front());
    EXPECT_EQ(envelope.back(), line.back());
    EXPECT_TRUE(draw(envelope) == draw(line));
}

// Orders lines by their coordinates, so results can be compared whatever order the merge gives
// them in.
std::vector<QLine> Sorted(std::vector<QLine> lines) {
    std::sort(lines.begin(), lines.end(), [](const QLine& a, const QLine& b) {
        return std::tuple(a.x1(), a.y1(), a.x2(), a.y2()) <
               std::tuple(b.x1(), b.y1(), b.x2(), b.y2());
    });
    return lines;
}

TEST(MergeCollinear, JoinsPiecesOfOneLineThatOverlapOrTouch) {
    struct Case {
        const char* What;
        std::vector<QLine> In, Out;
    };
    // In these cases, only level, upright and 45-degree lines are joined, and only where they
    // overlap or touch; a one-pixel gap, parallel lines, crossing lines, other slopes and repeated
    // zero-length lines all stay apart.
    const std::vector<Case> cases = {
        {"overlapping, drawn either way", {{0, 5, 10, 5}, {15, 5, 8, 5}}, {{0, 5, 15, 5}}},
        {"touching", {{0, 5, 10, 5}, {10, 5, 20, 5}}, {{0, 5, 20, 5}}},
        {"one inside the other", {{0, 5, 20, 5}, {3, 5, 7, 5}}, {{0, 5, 20, 5}}},
        {"a gap of one", {{0, 5, 10, 5}, {11, 5, 20, 5}}, {{0, 5, 10, 5}, {11, 5, 20, 5}}},
        {"parallel", {{0, 5, 10, 5}, {0, 6, 10, 6}}, {{0, 5, 10, 5}, {0, 6, 10, 6}}},
        {"vertical", {{4, 9, 4, 1}, {4, 8, 4, 12}, {5, 0, 5, 3}}, {{4, 1, 4, 12}, {5, 0, 5, 3}}},
        {"falling diagonal",
         {{0, 0, 4, 4}, {6, 6, 2, 2}, {1, 0, 5, 4}},
         {{0, 0, 6, 6}, {1, 0, 5, 4}}},
        {"rising diagonal", {{0, 4, 4, 0}, {6, -2, 3, 1}}, {{0, 4, 6, -2}}},
        {"a cross and a plus stay four lines",
         {{-2, -2, 2, 2}, {-2, 2, 2, -2}, {-2, 0, 2, 0}, {0, -2, 0, 2}},
         {{-2, -2, 2, 2}, {-2, 2, 2, -2}, {-2, 0, 2, 0}, {0, -2, 0, 2}}},
        {"other slopes and points as they are",
         {{0, 0, 4, 2}, {1, 0, 5, 2}, {3, 3, 3, 3}, {3, 3, 3, 3}},
         {{0, 0, 4, 2}, {1, 0, 5, 2}, {3, 3, 3, 3}, {3, 3, 3, 3}}},
    };
    // Each line is also turned to start at its smaller end, since a merged line may come out drawn
    // either way.
    const auto normal = [](std::vector<QLine> lines) {
        for (QLine& l : lines) {
            if (std::tuple(l.x2(), l.y2()) < std::tuple(l.x1(), l.y1()))
                l = QLine(l.p2(), l.p1());
        }
        return Sorted(lines);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(normal(MergeCollinear(c.In)), normal(c.Out));
    }
}

// Markers a fraction of a pixel apart, as a full store's on a printer page: one stroke of the
// joined pieces covers the same pixels as one stroke of the markers' own lines.
TEST(MergeCollinear, DenseMarkersDrawTheSamePixelsWithFewerLines) {
    // Markers about 0.7 pixel apart along a sine, pluses at even indices and crosses at odd ones,
    // with every third of half size, so the arms of neighbours overlap on shared lines.
    std::vector<QLine> lines;
    for (int i = 0; i < 3000; ++i) {
        const QPoint c(20 + i * 7 / 10,
                       100 + static_cast<int>(std::lround(60 * std::sin(i * 0.01))));
        const int h = i % 3 == 0 ? 6 : 12;
        if (i % 2 == 0) {
            lines.emplace_back(c.x() - h, c.y(), c.x() + h, c.y());
            lines.emplace_back(c.x(), c.y() - h, c.x(), c.y() + h);
        } else {
            lines.emplace_back(c.x() - h, c.y() - h, c.x() + h, c.y() + h);
            lines.emplace_back(c.x() - h, c.y() + h, c.x() + h, c.y() - h);
        }
    }
    const std::vector<QLine> merged = MergeCollinear(lines);
    // Merging must remove more than 15 percent of the lines.
    EXPECT_LT(merged.size(), lines.size() * 17 / 20);
    for (const double width : {0.0, 1.0, 3.0, 6.72}) {
        SCOPED_TRACE(width);
        const auto draw = [width](const std::vector<QLine>& l) {
            QImage image(2150, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            // Square caps and miter joins with widths from cosmetic to fractional test that merged
            // ends cover the same pixels as the ends of the pieces.
            p.setPen(QPen(Qt::blue, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawLines(l.data(), static_cast<int>(l.size()));
            return image;
        };
        EXPECT_TRUE(draw(merged) == draw(lines));
    }
}

TEST(AreasOfStrokes, LevelAndUprightLinesBecomeTheRectanglesTheirStrokesCover) {
    // With width 2, the level line from x 10 to x 2 at y 5 becomes x 1 to 11 and y 4 to 6, half
    // the width added at each end and side; the upright line becomes x 3 to 5 and y 0 to 10. The
    // diagonal and the zero-length line stay lines.
    const StrokeAreas areas =
        AreasOfStrokes({{10, 5, 2, 5}, {4, 1, 4, 9}, {0, 0, 3, 3}, {7, 7, 7, 7}}, 2.0);
    EXPECT_EQ(areas.Rects, (std::vector<QRectF>{{1, 4, 10, 2}, {3, 0, 2, 10}}));
    EXPECT_EQ(areas.Lines, (std::vector<QLine>{{0, 0, 3, 3}, {7, 7, 7, 7}}));
}

// A full store's markers on a page, where the level and upright arms are filled as rectangles:
// the same pixels as the strokes of the same arms (an image target, which strokes them).
TEST(AreasOfStrokes, DenseMarkersOnAPageDrawTheSamePixelsAsTheirStrokes) {
    std::vector<QPointF> centres;
    // 1500 centres 0.73 pixel apart, drawn at three scales, with and without antialiasing, for
    // three marker types and MarkerOff.
    for (int i = 0; i < 1500; ++i)
        centres.emplace_back(30 + i * 0.73, 110 + 70 * std::sin(i * 0.013));
    for (const double scale : {1.5, 3.0, 6.72265625}) {
        for (const bool smooth : {false, true}) {
            for (const int type : {0, 1, 3, int{core::MarkerOff}}) {
                SCOPED_TRACE(testing::Message() << scale << " " << smooth << " " << type);
                const auto draw = [&](bool page) {
                    QImage image(1200, 240, QImage::Format_RGB32);
                    image.fill(Qt::white);
                    QPainter p(&image);
                    p.setRenderHint(QPainter::Antialiasing, smooth);
                    // The second field gets !page, so draw(false) takes the path used everywhere
                    // else in this file and draw(true) the page path; the two images must be
                    // equal.
                    DrawTarget target{p, !page, scale};
                    DrawMarkers(target, centres, type, Qt::blue);
                    return image;
                };
                EXPECT_TRUE(draw(true) == draw(false));
            }
        }
    }
}

class GraphDrawTest : public test::StateFixture {
  protected:
    // Spans 0 to 10 on both axes, matching PlotScale::Make(0, 10, 0, 10) in the tests below.
    GraphDrawTest() { state.Graphics.Frame = {0, 10, 0, 1, 0, 10, 0, 1}; }
    QImage Render() {
        QImage image(200, 160, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        DrawTarget target{p, true, 1.0};
        RedrawGraph(state, target, image.size(), true, {});
        return image;
    }
    // Fills the store from index 1, with graph 2 holding half of each y, sets PointCount, and then
    // resets the analysis state to match the new data.
    void Points(std::initializer_list<std::pair<double, double>> pts) {
        std::uint32_t i = 0;
        for (auto [x, y] : pts) {
            ++i;
            state.Store.XData[i] = x;
            state.Store.YData[1][i] = y;
            state.Store.YData[2][i] = y / 2;
        }
        state.Store.PointCount = i;
        core::ResetAnalysisState(state);
    }
};

TEST_F(GraphDrawTest, AFilledSquareMarkerSitsAtItsPixel) {
    state.Graphics.GridType = 0;
    state.Graphics.Styles.LineType[1] = core::LineNone;
    state.Graphics.Styles.MarkerType[1] = 3;
    state.Graphics.Styles.MarkerColour[1] = core::ColourRed;
    state.Graphics.Styles.UpdateShown(1);
    Points({{5, 5}});
    const QImage image = Render();
    const PlotScale s = PlotScale::Make(0, 10, 0, 10, state.Graphics.View);
    // The type 3 marker must be red at its centre and 2 pixels off diagonally, and white 4 pixels
    // off, which bounds its size.
    const QPoint c(s.PixelX(5), s.PixelY(5));
    EXPECT_EQ(image.pixelColor(c), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(c + QPoint(2, 2)), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(c + QPoint(4, 4)), QColor(Qt::white));
}

// A loaded photograph stays behind the graph while it is shown; the graph of its spectrum
// (" Graf", the photograph loaded but not shown) is drawn on white, so no earlier coordinate
// system shows through.
TEST_F(GraphDrawTest, OnlyAShownPhotographStaysBehindTheGraph) {
    state.Store.FileExtension = QStringLiteral(".JPG");
    state.Graphics.GridType = 0;
    for (const int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        state.Shell.PictureShown = static_cast<std::uint8_t>(shown);
        QImage image(200, 160, QImage::Format_RGB32);
        // The black fill stands for what was on the picture before: it must survive while the
        // photograph is shown, and be painted white otherwise.
        image.fill(Qt::black);
        QPainter p(&image);
        DrawTarget target{p, true, 1.0};
        RedrawGraph(state, target, image.size(), true, {});
        p.end();
        const QPoint inside(150, 60);  // away from the axes and their texts
        EXPECT_EQ(image.pixelColor(inside), shown ? QColor(Qt::black) : QColor(Qt::white));
    }
}

// A new point of a run draws the marker of every curve that is on: the second instrument's
// curve shows while the run goes, not only after a redraw.
TEST_F(GraphDrawTest, ANewPointMarksEveryCurveThatIsOn) {
    state.Graphics.GridType = 0;
    for (int k : {1, 2}) {
        state.Graphics.Styles.MarkerType[k] = 3;
        state.Graphics.Styles.MarkerColour[k] = k == 1 ? core::ColourRed : core::ColourBlue;
        state.Graphics.Styles.UpdateShown(k);
    }
    Points({{5, 8}});  // graph 2 holds half: 4
    const PlotScale s = PlotScale::Make(0, 10, 0, 10, state.Graphics.View);
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second);
        state.Store.ColumnOn[2] = second ? 1 : 0;
        QImage image(s.PixelX(10) + 20, s.PixelY(0) + 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        DrawTarget target{p, true, 1.0, &image};
        DrawNewPoint(state, target, s, 1, false);
        p.end();
        EXPECT_EQ(image.pixelColor(s.PixelX(5), s.PixelY(8)), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(s.PixelX(5), s.PixelY(4)),
                  second ? QColor(Qt::blue) : QColor(Qt::white));
    }
}

// A not-xor marker drawn twice must restore the image exactly, and after a single pass it must
// differ from it.
TEST_F(GraphDrawTest, NotXorOverlaysDrawnTwiceRestoreThePicture) {
    Points({{1, 1}, {2, 4}, {3, 9}});
    const QImage before = Render();
    QImage image = before;
    for (int pass = 0; pass < 2; ++pass) {
        QPainter p(&image);
        DrawTarget target{p, true, 1.0};
        DrawMarker(target, QPointF(50, 50), core::MarkerEnd, Qt::black);
        p.end();
        EXPECT_EQ(image == before, pass == 1) << pass;
    }
}

// The model curve is drawn over the data in its own colour: green where it crosses the black
// data line and where a good fit lies on it, never the pink of green not-xor black.
TEST_F(GraphDrawTest, TheModelCurveLiesOverTheData) {
    state.Graphics.GridType = 0;
    Points({{1, 1}, {5, 5}, {9, 9}});
    for (const bool onTheData : {false, true}) {
        for (int i = 1; i <= 3; ++i) {
            const double y = state.Store.YData[1][i];
            // In the first pass the model is mirrored about 5 and crosses the data line; in the
            // second it lies on the data.
            state.Store.ModelF[i] = onTheData ? y : 10 - y;
        }
        state.Graphics.ModelShown = 1;
        const test::ModelCurveColours n = test::CountModelCurveColours(Render());
        EXPECT_EQ(n.Pink, 0) << onTheData;
        EXPECT_GT(n.Green, 0) << onTheData;
    }
}

TEST_F(GraphDrawTest, EndMarksOnlyWithTwoColumnsOn) {
    Points({{2, 2}, {8, 8}});
    // With only column 1 on, no end mark is drawn; turning on column 2, whose own line and markers
    // are off, makes the mark appear.
    const QImage one = Render();
    state.Store.ColumnOn[2] = 1;
    state.Graphics.Styles.LineType[2] = core::LineNone;
    state.Graphics.Styles.MarkerType[2] = core::MarkerNone;
    state.Graphics.Styles.UpdateShown(2);
    const QImage two = Render();
    // The end mark is a 10-pixel square around the first point of the active graph.
    const PlotScale s = PlotScale::Make(0, 10, 0, 10, state.Graphics.View);
    const QPoint corner(s.PixelX(2) + 5, s.PixelY(2) + 5);
    EXPECT_EQ(one.pixelColor(corner), QColor(Qt::white));
    EXPECT_NE(two.pixelColor(corner), QColor(Qt::white));
}

TEST_F(GraphDrawTest, MarkerTypeSixShowsNothingNotEvenPointsOffForRegression) {
    state.Graphics.GridType = 0;
    state.Graphics.Styles.LineType[1] = core::LineNone;
    state.Graphics.Styles.MarkerType[1] = core::MarkerNone;
    state.Graphics.Styles.UpdateShown(1);
    Points({{5, 5}});
    // Point 1 is switched off as well, and still nothing may appear 3 pixels to the right of it.
    state.Store.PointOn[1] = 0;
    const QImage image = Render();
    const PlotScale s = PlotScale::Make(0, 10, 0, 10, state.Graphics.View);
    EXPECT_EQ(image.pixelColor(s.PixelX(5) + 3, s.PixelY(5)), QColor(Qt::white));
}

TEST_F(GraphDrawTest, FarAwayFrameAndOriginNeverHang) {
    Points({{1, 1}, {2, 2}});
    auto& f = state.Graphics.Frame;
    // Frames that would make tick loops huge or degenerate: a 1e-12 unit, a ±1e300 span with a
    // 1e-300 unit, an origin 1e18 away, and then zero grid divisions. The test passes by
    // returning.
    f = {1e-9, 2e-9, 1e15, 1e-12, -1e300, 1e300, 0, 1e-300};
    Render();
    f = {0, 10, -1e18, 1, 0, 10, 5, 1};
    Render();
    f = {0, 10, 0, 1, 0, 10, 0, 1};
    state.Graphics.GridDivX = 0;
    state.Graphics.MinorTicksX = 0;
    state.Graphics.GridType = 5;
    Render();
    SUCCEED();
}

TEST_F(GraphDrawTest, LogarithmicAxesForceTheBoxAndMakeDecadesEqual) {
    Points({{1, 1}, {2, 2}});
    // Transform 10 is in the logarithmic set, so rendering forces box axes (8) and no grid (0).
    state.Store.AxisTransform = 10;
    auto& f = state.Graphics.Frame;
    f = {0, 3, 0, 1, 0, 1, 0, 1};
    Render();
    EXPECT_EQ(state.Graphics.AxisType, 8);
    EXPECT_EQ(state.Graphics.GridType, 0);
    const auto& v = state.Graphics.View;
    // Pixels per unit of span must be equal on both axes, so a decade is as long on x as it is on
    // y.
    const double pxPerDecadeX = (v.PlotWidth - v.FrameMarginLeft) / (f.xmax - f.xmin);
    const double pxPerDecadeY = (v.PlotHeight - v.FrameMarginBottom) / (f.ymax - f.ymin);
    EXPECT_NEAR(pxPerDecadeX, pxPerDecadeY, 1e-9);
}

TEST_F(GraphDrawTest, TooManyGridLinesDrawNoGrid) {
    auto& g = state.Graphics;
    g.AxisType = 8;
    g.GridType = 5;
    g.GridColour = 0x00FF00;  // green, used by nothing else
    g.Frame = {0, 1, 0, 0.1, 0, 1, 0, 0.1};
    const QImage ten = Render();
    g.GridDivX = 20;  // 200 columns
    const QImage many = Render();
    auto greens = [](const QImage& im) {
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                n += im.pixelColor(x, y) == QColor(0, 255, 0);
        return n;
    };
    // Ten grid columns are drawn, while with 200 no grid pixel appears at all, not even part of
    // the grid.
    EXPECT_GT(greens(ten), 0);
    EXPECT_EQ(greens(many), 0);
}

TEST_F(GraphDrawTest, DrawingLeavesTheFrameToThePreparation) {
    // Cross axes and a grid under a logarithmic axis, a frame without width, and a power of ten
    // on the first axis that the state does not hold yet.
    auto& g = state.Graphics;
    state.Store.AxisTransform = core::TransformLogX;
    g.AxisType = core::AxisCross;
    g.GridType = core::GridDashedBoth;
    // xmin equals xmax, both 2, so the frame has no width; the x axis is logarithmic, with a unit
    // of 1e-4.
    g.Frame = {2, 2, 0, 1e-4, 0, 1, 0, 0.1};
    state.Analysis.LabelDecimalsX = 7;
    state.Analysis.LabelDecimalsY = 7;
    // Drawing from the raw state must change none of these values and show no message.
    const PlotScale scale = SetScale(state);
    QImage image(200, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        DrawTarget target{p, true, 1.0};
        DrawCoordinateSystem(state, target, scale);
        DrawAxisTexts(state, target, scale, QStringLiteral("x"), QStringLiteral("y"));
    }
    EXPECT_EQ(g.AxisType, core::AxisCross);
    EXPECT_EQ(g.GridType, core::GridDashedBoth);
    EXPECT_EQ(g.LabelFactorX, 1.0);
    EXPECT_EQ(state.Analysis.LabelDecimalsX, 7);
    EXPECT_EQ(state.Analysis.LabelDecimalsY, 7);
    EXPECT_TRUE(dialog.Shown().empty());

    // PrepareFrame returns box axes, no grid, the label factor 1e3 and the notice as data, still
    // with no dialog shown; only ApplyFramePreparation writes them into the state.
    const FramePreparation prepared = PrepareFrame(state, scale);
    EXPECT_EQ(prepared.AxisType, core::AxisBox);
    EXPECT_EQ(prepared.GridType, core::GridNone);
    EXPECT_EQ(prepared.LabelFactorX, 1e3);
    EXPECT_EQ(prepared.Notices, QStringList{QStringLiteral("Scaledifx=0")});
    EXPECT_TRUE(dialog.Shown().empty());
    ApplyFramePreparation(state, prepared);
    EXPECT_EQ(g.AxisType, core::AxisBox);
    EXPECT_EQ(g.GridType, core::GridNone);
    EXPECT_EQ(g.LabelFactorX, 1e3);
    EXPECT_EQ(state.Analysis.LabelDecimalsX, prepared.LabelDecimalsX);
}

// 10 / 580 ≈ 0.017 needs 2 decimals and 1 / 448 ≈ 0.0022 needs 3. With the labels scaled, 1e-3 ×
// 1e3 / 580 needs 3, and 1e6 × 1e-3 / 448 ≈ 2.2 needs 0.
TEST(FramePreparation, ReadoutDecimalsResolveOnePixelOfTheReferencePicture) {
    // The span per pixel of a 580 x 448 picture, times the factor of the axis labels.
    struct Case {
        core::AxisFrame frame;
        int x, y;
    };
    const Case cases[] = {
        {{0, 10, 0, 1, 0, 1, 0, 0.1}, 2, 3},         // 0.017 and 0.0022 per pixel
        {{0, 1e-3, 0, 1e-4, 0, 1e6, 0, 1e5}, 3, 0},  // labels times 1e3 and 1e-3
        {{0, 1000, 0, 100, -5, 5, 0, 1}, 0, 2},
    };
    core::AppState state;
    for (const Case& c : cases) {
        state.Graphics.Frame = c.frame;
        const auto& f = c.frame;
        const PlotScale scale =
            PlotScale::Make(f.xmin, f.xmax, f.ymin, f.ymax, state.Graphics.View);
        const FramePreparation prepared = PrepareFrame(state, scale);
        EXPECT_EQ(prepared.LabelDecimalsX, c.x) << f.xmax;
        EXPECT_EQ(prepared.LabelDecimalsY, c.y) << f.ymax;
    }
}

// A message dialog that notes whether a painter was still open on the picture when it came.
class PaintingProbe final : public core::IMessageDialog {
  public:
    explicit PaintingProbe(const QImage& picture) : m_picture(picture) {}
    int Show(const QString& text, int, core::MessageButtons) override {
        Texts << text;
        // The flag is sticky: one message that arrives while a painter is active on the picture is
        // enough to set it.
        WhilePainting = WhilePainting || m_picture.paintingActive();
        return core::ResultOK;
    }
    QStringList Texts;
    bool WhilePainting = false;

  private:
    const QImage& m_picture;
};

TEST_F(GraphDrawTest, ARedrawReportsAnEmptyFrameOnceThePictureIsDrawn) {
    QImage picture(200, 160, QImage::Format_RGB32);
    PaintingProbe probe(picture);
    state.InstallDialog(probe);
    // Both spans are empty (3 to 3 and 5 to 5), which gives two notices, and both must come after
    // painting has ended.
    state.Graphics.Frame = {3, 3, 0, 1, 5, 5, 0, 1};
    GraphView view(state);
    view.SetPicture(&picture, {});
    view.Redraw();
    EXPECT_EQ(probe.Texts,
              (QStringList{QStringLiteral("Scaledifx=0"), QStringLiteral("Scaledify=0")}));
    EXPECT_FALSE(probe.WhilePainting);
}

TEST(IndicatorColour, Ranges) {
    // The colour depends on both the indicator number and the value; indicator 0 gives an invalid
    // QColor.
    EXPECT_EQ(IndicatorColour(1, 2.9), QColor(Qt::yellow));
    EXPECT_EQ(IndicatorColour(1, 3.5), QColor(Qt::black));
    EXPECT_EQ(IndicatorColour(1, 4.7), QColor(Qt::blue));
    EXPECT_EQ(IndicatorColour(6, 9), QColor(Qt::red));
    EXPECT_EQ(IndicatorColour(4, 6), QColor(Qt::black));
    EXPECT_FALSE(IndicatorColour(0, 7).isValid());
}

}  // namespace
}  // namespace velora::graph
