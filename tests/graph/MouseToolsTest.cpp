// The mouse tools' press, move and release: the tool state, the memo lines, the message panel
// and the figures. Every script ends with the picture as a redraw would draw it: the figures
// drawn not-xor over the background equal the background with the tools' overlay.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "graph/MouseTools.h"
#include "graph/ToolFigures.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

// Shared with TenPerUnit and Background; the release clamps below use 599 and 499 from it.
constexpr QSize kPicture(600, 500);

// 10 pixels per unit: x = px / 10, y = 50 - py / 10.
PlotScale TenPerUnit() {
    core::Viewport view;
    view.PlotWidth = 600;
    view.PlotHeight = 500;
    return PlotScale::Make(0, 60, 0, 50, view);
}

// White with dark green diagonals every 7 pixels, so the pixel-for-pixel comparison with Redrawn
// is made over varied pixels.
QImage Background() {
    QImage image(kPicture, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::darkGreen);
    for (int x = 0; x < kPicture.width(); x += 7)
        p.drawLine(x, 0, kPicture.width() - x, kPicture.height());
    return image;
}

struct Ev {
    // Each script event is one of these three letters.
    char Kind;  // 'P'ress, 'M'ove, 'R'elease
    int X, Y;
    Qt::MouseButtons Buttons = Qt::LeftButton;
};

class MouseToolsTest : public test::StateFixture {
  protected:
    void SetUp() override {
        state.Config.DecimalSeparator = u',';
        picture = Background();
    }
    // Runs the events and draws their figures; returns how many figures were drawn.
    int Run(const std::vector<Ev>& script) {
        int figures = 0;
        for (const Ev& e : script) {
            const PointerEvent pe{e.Buttons, Qt::NoModifier, QPoint(e.X, e.Y)};
            ToolStep step;
            if (e.Kind == 'P')
                step = PressOnPicture(state, scale, kPicture, pe);
            else if (e.Kind == 'M')
                step = MoveOnPicture(state, scale, picture, pe);
            else
                step = ReleaseOnPicture(state, scale, kPicture, pe);
            DrawToolFigures(picture, step.Figures);
            figures += step.Figures.Count;
        }
        return figures;
    }
    // The picture a redraw would make of the state now.
    QImage Redrawn() const {
        QImage image = Background();
        QPainter p(&image);
        DrawTarget target{p, true, 1.0, &image};
        DrawMouseToolOverlay(state, target, scale);
        return image;
    }
    // k counts entries from 1, so entry k is StoredLines[k - 1].
    void StoreWorldLine(int k, double x1, double y1, double x2, double y2) {
        state.Tools.StoredLines[static_cast<std::size_t>(k - 1)] = {x1, y1, x2, y2, 0};
    }
    // A picture that shows the stored lines and the marked rectangle, as after a redraw.
    void ShowState() { picture = Redrawn(); }

    // Ten pixels per unit unless a test replaces it.
    PlotScale scale = TenPerUnit();
    QImage picture;
};

// Click, zero-height drag, drags in either direction, a release away from the last move, clamping
// to 0 and to 599/499, clamping that leaves no width, the right button, and a press with both
// buttons followed by buttonless moves.
TEST_F(MouseToolsTest, RectangleScripts) {
    struct Case {
        const char* name;
        bool markedBefore;
        std::vector<Ev> script;
        bool marked;
        QRect rect;  // when marked
    };
    // The rectangle each case starts from; it stays marked only where the script leaves it.
    const QRect before(QPoint(100, 100), QPoint(200, 150));
    const std::vector<Case> cases = {
        {"plain click removes the rectangle", true, {{'P', 300, 300}, {'R', 300, 300}}, false, {}},
        {"drag ending on the same row",
         false,
         {{'P', 10, 10}, {'M', 30, 10}, {'M', 50, 10}, {'R', 50, 10}},
         false,
         {}},
        {"normal drag",
         false,
         {{'P', 10, 10}, {'M', 30, 20}, {'M', 60, 40}, {'R', 60, 40}},
         true,
         QRect(QPoint(10, 10), QPoint(60, 40))},
        {"drag upwards to the left",
         true,
         {{'P', 60, 40}, {'M', 10, 10}, {'R', 10, 10}},
         true,
         QRect(QPoint(10, 10), QPoint(60, 40))},
        {"release elsewhere than the last move",
         false,
         {{'P', 10, 10}, {'M', 30, 20}, {'R', 70, 90}},
         true,
         QRect(QPoint(10, 10), QPoint(70, 90))},
        {"release at a negative position",
         false,
         {{'P', 10, 10}, {'M', -5, -7}, {'R', -5, -7}},
         true,
         QRect(QPoint(0, 0), QPoint(10, 10))},
        {"release beyond the right and lower edges",
         false,
         {{'P', 590, 480}, {'M', 700, 900}, {'R', 700, 900}},
         true,
         QRect(QPoint(590, 480), QPoint(599, 499))},
        {"clamped to no width", false, {{'P', 0, 10}, {'M', -9, 40}, {'R', -9, 40}}, false, {}},
        {"right button keeps the rectangle",
         true,
         {{'P', 300, 300, Qt::RightButton}, {'R', 300, 300, Qt::NoButton}},
         true,
         before},
        // The right button's pop-up menu took both releases: the pointer moves with no button
        // held, and no rubber band follows it.
        {"releases lost to a pop-up menu",
         false,
         {{'P', 10, 10},
          {'M', 30, 20},
          {'P', 30, 20, Qt::LeftButton | Qt::RightButton},
          {'M', 60, 40, Qt::NoButton},
          {'M', 80, 50, Qt::NoButton}},
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tools and a picture drawn as a redraw would draw the
        // starting rectangle.
        state.Tools = {};
        state.Marked.RectMarked = c.markedBefore;
        state.Marked.PixelRect = before;
        ShowState();
        Run(c.script);
        EXPECT_EQ(state.Marked.RectMarked, c.marked);
        if (c.marked) {
            EXPECT_EQ(state.Marked.PixelRect, c.rect);
        }
        // No drag may be left running, not even after the script whose releases never came.
        EXPECT_FALSE(state.Tools.DragActive);
        EXPECT_TRUE(picture == Redrawn());
    }
}

// The press at (10,15) in the shown picture is (20,30) at 1:2 and (30,45) at 1:3; the release
// (400,400) at 1:2 is (800,800), clamped to (599,499), and (-4,-4) is clamped to (0,0), the
// rectangle then running from there to the press.
TEST_F(MouseToolsTest, ShrunkPictureMarksInThePhotographsPixels) {
    // At 1:2 and 1:3 the window shows the photograph shrunk; the rectangle is in its own pixels
    // and held to its edges, not to the shrunk picture's.
    const struct {
        int Zoom;
        QPoint Release;  // in the shown picture
        QRect Rect;      // in the photograph
    } cases[] = {
        {2, {250, 200}, QRect(QPoint(20, 30), QPoint(500, 400))},
        {2, {400, 400}, QRect(QPoint(20, 30), QPoint(599, 499))},
        {3, {150, 120}, QRect(QPoint(30, 45), QPoint(450, 360))},
        {3, {-4, -4}, QRect(QPoint(0, 0), QPoint(30, 45))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Zoom);
        state.Tools = {};
        state.Marked = {};
        state.Shell.PictureShown = true;
        state.Tools.PictureZoom = static_cast<std::uint16_t>(c.Zoom);
        // The shown picture, e.g. 300 × 250 at 1:2, is the size passed to press and release.
        const QSize shown = kPicture / c.Zoom;
        const QPoint press(10, 15);
        PressOnPicture(state, scale, shown, {Qt::LeftButton, Qt::NoModifier, press});
        ReleaseOnPicture(state, scale, shown, {Qt::NoButton, Qt::NoModifier, c.Release});
        ASSERT_TRUE(state.Marked.RectMarked);
        EXPECT_EQ(state.Marked.PixelRect, c.Rect);
    }
}

// Pixels (100,400) and (300,200) are world (10,10) and (30,30), so the marked bounds are 10..30 on
// both axes.
TEST_F(MouseToolsTest, MarkingKeepsTheWorldBounds) {
    Run({{'P', 100, 400}, {'M', 300, 200}, {'R', 300, 200}});
    EXPECT_DOUBLE_EQ(state.Marked.Left, 10.0);
    EXPECT_DOUBLE_EQ(state.Marked.Right, 30.0);
    EXPECT_DOUBLE_EQ(state.Marked.Bottom, 10.0);
    EXPECT_DOUBLE_EQ(state.Marked.Top, 30.0);
}

// A click stores a zero-length line at px 20 → 2 and py 20 → 48; a grabbed end follows the release
// while the other end becomes the first point; a press 3 pixels from an end moves the whole line
// by the release minus the press, (10,20) px = (+1, -2) world, and the last case by (20,20) px =
// (+2, -2).
TEST_F(MouseToolsTest, LineScripts) {
    struct Case {
        const char* name;
        int linesBefore;  // entries 1..n, the last from (10,30) to (20,35)
        std::vector<Ev> script;
        int lineCount;
        const char* memo;
        core::StoredLine last;
        // The line that the fifteenth replaces stays on the picture until the next redraw.
        bool asRedrawn = true;
    };
    const std::vector<Case> cases = {
        {"a click stores a line without length",
         0,
         {{'P', 20, 20}, {'R', 20, 20}},
         1,
         " 1: x1: 2,00 y1: 48,00 x2: 2,00 y2: 48,00",
         {2, 48, 2, 48}},
        {"a new line",
         1,
         {{'P', 400, 100}, {'M', 450, 120}, {'R', 500, 200}},
         2,
         " 2: x1: 40,00 y1: 40,00 x2: 50,00 y2: 30,00",
         {40, 40, 50, 30}},
        {"the fifteenth line replaces entry 14",
         14,
         {{'P', 400, 100}, {'R', 500, 200}},
         14,
         "14: x1: 40,00 y1: 40,00 x2: 50,00 y2: 30,00",
         {40, 40, 50, 30},
         false},
        {"end 1 grabbed within 2 pixels",
         1,
         {{'P', 102, 198}, {'M', 120, 250}, {'R', 150, 300}},
         1,
         " 1: x1: 20,00 y1: 35,00 x2: 15,00 y2: 20,00",
         {20, 35, 15, 20}},
        {"end 2 grabbed within 2 pixels",
         2,
         {{'P', 198, 152}, {'M', 250, 160}, {'R', 300, 100}},
         2,
         " 2: x1: 10,00 y1: 30,00 x2: 30,00 y2: 40,00",
         {10, 30, 30, 40}},
        {"3 pixels from an end is no grab but a move",
         1,
         {{'P', 103, 201}, {'M', 110, 211}, {'R', 113, 221}},
         1,
         " 1: x1: 11,00 y1: 28,00 x2: 21,00 y2: 33,00",
         {11, 28, 21, 33}},
        {"the whole line moves",
         1,
         {{'P', 150, 175}, {'M', 160, 180}, {'R', 170, 195}},
         1,
         " 1: x1: 12,00 y1: 28,00 x2: 22,00 y2: 33,00",
         {12, 28, 22, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memo.Clear();
        state.Tools = {};
        state.Tools.MouseTool = core::MouseToolLine;
        // Entries 1..n-1 are short lines at y = k; the last entry is then overwritten with the
        // line the scripts grab or move.
        for (int k = 1; k <= c.linesBefore; ++k)
            StoreWorldLine(k, 1, k, 5, k);
        if (c.linesBefore > 0)
            StoreWorldLine(c.linesBefore, 10, 30, 20, 35);  // pixels (100,200)-(200,150)
        state.Tools.LineCount = static_cast<std::uint16_t>(c.linesBefore);
        ShowState();
        Run(c.script);
        EXPECT_EQ(state.Tools.LineCount, c.lineCount);
        ASSERT_EQ(memo.Lines().size(), 1);
        EXPECT_EQ(memo.Lines()[0], QString::fromLatin1(c.memo));
        // The last stored line is entry LineCount, at index LineCount - 1.
        const core::StoredLine& l = state.Tools.StoredLines[c.lineCount - 1];
        EXPECT_DOUBLE_EQ(l.X1, c.last.X1);
        EXPECT_DOUBLE_EQ(l.Y1, c.last.Y1);
        EXPECT_DOUBLE_EQ(l.X2, c.last.X2);
        EXPECT_DOUBLE_EQ(l.Y2, c.last.Y2);
        EXPECT_EQ(picture == Redrawn(), c.asRedrawn);
    }
}

TEST_F(MouseToolsTest, NothingToMoveWithoutAStoredLine) {
    // A press at the picture's left edge lies on the "line" of all-zero ends.
    state.Tools.MouseTool = core::MouseToolLine;
    Run({{'P', 1, 40}, {'M', 60, 80}, {'R', 60, 80}});
    // The press draws a new line from press to release rather than moving one.
    EXPECT_EQ(state.Tools.LineCount, 1);
    EXPECT_EQ(state.Tools.LastLinePixels, (core::PixelLine{QPoint(1, 40), QPoint(60, 80)}));

    // Forgotten lines leave nothing to grab either.
    state.Tools.ForgetLines();
    ShowState();
    Run({{'P', 1, 40}, {'M', 30, 30}, {'R', 30, 30}});
    EXPECT_EQ(state.Tools.LineCount, 1);
    EXPECT_EQ(memo.Lines().last().left(3), QStringLiteral(" 1:"));
    EXPECT_DOUBLE_EQ(state.Tools.StoredLines[0].X2, 3.0);
    EXPECT_TRUE(picture == Redrawn());
}

// The first drag is abandoned by a new press; the rectangle comes only from the second press and
// release, and the equal pictures show the first rubber band was erased.
TEST_F(MouseToolsTest, APressDuringADragUndoesIt) {
    // The release of the first drag never came; the picture keeps no trace of it.
    Run({{'P', 10, 10}, {'M', 60, 40}, {'P', 100, 100}, {'M', 150, 120}, {'R', 150, 120}});
    EXPECT_EQ(state.Marked.PixelRect, QRect(QPoint(100, 100), QPoint(150, 120)));
    EXPECT_TRUE(picture == Redrawn());

    state.Tools.MouseTool = core::MouseToolLine;
    StoreWorldLine(1, 10, 30, 20, 35);
    state.Tools.LineCount = 1;
    state.Marked.RectMarked = false;
    ShowState();
    Run({{'P', 150, 175}, {'M', 170, 195}, {'P', 400, 100}, {'M', 450, 150}, {'R', 450, 150}});
    EXPECT_EQ(state.Tools.LineCount, 2);
    EXPECT_DOUBLE_EQ(state.Tools.StoredLines[0].X1, 10.0);
    EXPECT_TRUE(picture == Redrawn());
}

// Only the apparatus numbers 66 and 82 keep the lines; for 0 the count drops to 0 and the end
// pixels are reset.
TEST_F(MouseToolsTest, AutoscaleForgetsLinesExceptForTheOscilloscopes) {
    for (const auto& [apparatus, kept] :
         std::vector<std::pair<std::uint16_t, bool>>{{0, false}, {66, true}, {82, true}}) {
        state.Shell.ApparatusNumber = apparatus;
        state.Tools.LineCount = 2;
        state.Tools.LastLinePixels = {QPoint(1, 2), QPoint(3, 4)};
        ForgetStraightLinesAfterAutoscale(state);
        EXPECT_EQ(state.Tools.LineCount, kept ? 2 : 0);
        EXPECT_EQ(state.Tools.LastLinePixels.P2 == QPoint(), !kept);
    }
}

// The drag (100,400)-(200,300) is world (10,10)-(20,20), slope 1 and intercept 0; once the right
// button is held too, no equation is written.
TEST_F(MouseToolsTest, EquationFollowsADragWithTheLeftButtonAlone) {
    state.Tools.MouseTool = core::MouseToolLine;
    Run({{'P', 100, 400}, {'M', 200, 300}});
    EXPECT_EQ(status.Messages.last(), QStringLiteral("y= +1,000 X + 0,000"));
    status.Messages.clear();
    Run({{'M', 250, 250, Qt::LeftButton | Qt::RightButton}, {'R', 250, 250}});
    EXPECT_TRUE(status.Messages.isEmpty());
}

// Slope and intercept are written with four significant figures and the intercept's sign apart,
// e.g. (100,490)-(300,450) is (10,1)-(30,5), slope 0.2 and intercept 1 - 2 = -1 → "- 1,000"; a
// vertical line gives its x instead, 250 px → 25.
TEST_F(MouseToolsTest, LineEquationTexts) {
    struct Case {
        QPoint p0, p1;
        const char* text;
    };
    const Case cases[] = {
        {{250, 100}, {250, 400}, "x = 25,00"},
        {{100, 400}, {300, 200}, "y= +1,000 X + 0,000"},
        {{0, 100}, {200, 300}, "y= -1,000 X + 40,00"},
        {{100, 480}, {300, 440}, "y= +0,2000 X + 0,000"},
        {{0, 480}, {100, 400}, "y= +0,8000 X + 2,000"},
        {{300, 300}, {600, 300}, "y= +0,000 X + 20,00"},
        {{100, 490}, {300, 450}, "y= +0,2000 X - 1,000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineEquationText(state, scale, {c.p0, c.p1}), QString::fromLatin1(c.text));
    }
}

// With 60-pixel margins on the left and bottom, the axis minima (-3, 0.5) fall on pixel (60, 480 -
// 60 = 420), so a line started there stores those minima within one pixel's worth, 1/ScalefaktorX
// and 1/ScalefaktorY.
TEST_F(MouseToolsTest, BoxAxesLineFromTheFrameCornerStoresTheAxisMinima) {
    core::Viewport view;
    view.PlotWidth = 640;
    view.PlotHeight = 480;
    view.FrameMarginLeft = 60;
    view.FrameMarginBottom = 60;
    scale = PlotScale::Make(-3.0, 17.0, 0.5, 2.5, view);
    state.Tools.MouseTool = core::MouseToolLine;
    const QPoint corner(scale.PixelX(-3.0), scale.PixelY(0.5));
    EXPECT_EQ(corner, QPoint(60, 420));
    Run({{'P', corner.x(), corner.y()}, {'M', 300, 100}, {'R', 300, 100}});
    const core::StoredLine& l = state.Tools.StoredLines[0];
    EXPECT_NEAR(l.X1, -3.0, 1 / scale.ScalefaktorX);
    EXPECT_NEAR(l.Y1, 0.5, 1 / scale.ScalefaktorY);
}

// A move with no button shows world (10,10); while ReadoutHeld is set moves write nothing, so
// XNames stays at one entry; a press clears the hold and the release at px 300 shows x 30.
TEST_F(MouseToolsTest, ReadoutFollowsThePointerUntilHeld) {
    Run({{'M', 100, 400, Qt::NoButton}});
    EXPECT_EQ(status.XNames.last(), QStringLiteral("x:     10"));
    EXPECT_EQ(status.YNames.last(), QStringLiteral("y:     10"));
    state.Analysis.Readout.ReadoutHeld = true;
    Run({{'M', 200, 400, Qt::NoButton}});
    EXPECT_EQ(status.XNames.size(), 1);
    // A press releases it.
    Run({{'P', 200, 400}, {'M', 300, 400}, {'R', 300, 400}});
    EXPECT_FALSE(state.Analysis.Readout.ReadoutHeld);
    EXPECT_EQ(status.XNames.last(), QStringLiteral("x:     30"));
}

TEST(PixelColourText, PercentsAndSum) {
    // 255/255 = 100.0%, 128/255 = 50.2% and 0%, with the raw sum 255 + 128 + 0 = 383; the text
    // uses '.' as written here.
    EXPECT_EQ(PixelColourText(qRgb(255, 128, 0)),
              QStringLiteral("R=100.0%, G=50.2%, B=0.0% sum=383"));
}

}  // namespace
}  // namespace velora::graph
