/*
 * Tests the picture geometry. WavelengthAt follows a tilted line back to the base row before
 * applying the calibration. ScaleSegments draws the ruler as line segments, in pixels when no
 * calibration is set and in nanometres when one is. LampPictureMarks places a lamp's lines across
 * a given width, and AppendStrokeNumber draws digits from straight segments.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "picture/PictureGeometry.h"

namespace velora::picture {
namespace {

TEST(WavelengthAt, FollowsTheLineBackToTheBaseRow) {
    // The fields are A, B, tilt and base row. Pixel 100 on the base row gives 0.25 * 100 + 420 =
    // 445. Pixel 101 on row 40 first moves back 0.1 * 10 = 1 pixel to 100, so it gives the same
    // wavelength.
    const Calibration c{0.25, 420, 0.1, 30};
    EXPECT_DOUBLE_EQ(WavelengthAt(c, 100, 30), 445);
    // Ten rows lower the same line lies one pixel further right.
    EXPECT_DOUBLE_EQ(WavelengthAt(c, 101, 40), 445);
}

// Collects the x of every segment that starts at the top row and runs downward, which is what
// separates ticks from other segments.
std::vector<double> TopTickColumns(const std::vector<QLineF>& segments, int top) {
    std::vector<double> xs;
    for (const QLineF& l : segments)
        if (l.y1() == top && l.y2() > top)
            xs.push_back(l.x1());
    return xs;
}

TEST(ScaleSegments, CountsPixelsWithoutACalibration) {
    // Without a calibration, ticks fall every 10 pixels from 10 to 300 in a width of 305. The
    // tests expect a 40-long tick at 100, 10 at 120 and 5 at 130.
    const auto segments = ScaleSegments({}, 100, 250, 305);
    const auto xs = TopTickColumns(segments, 100);
    ASSERT_EQ(xs.size(), 30u);  // 10, 20, .., 300
    EXPECT_EQ(xs.front(), 10);
    EXPECT_EQ(xs.back(), 300);
    const auto tick = [&](double x) {
        return *std::find_if(segments.begin(), segments.end(),
                             [&](const QLineF& l) { return l.x1() == x && l.y1() == 100; });
    };
    EXPECT_EQ(tick(100).length(), 40);
    EXPECT_EQ(tick(120).length(), 10);
    EXPECT_EQ(tick(130).length(), 5);
}

TEST(ScaleSegments, CalibratedScaleEndsForEitherDirection) {
    // 0.25 nm per pixel over 1100 pixels: 420..694.75 nm, the same ticks mirrored when red is
    // on the left.
    const Calibration ahead{0.25, 420, 0, 0};
    // With red on the left, 694.75 - 0.25 * 1099 = 420 at the last pixel, so both scales span
    // 420..694.75 nm and carry one tick per whole nanometre, 275 in all.
    const Calibration reversed{-0.25, 694.75, 0, 0};
    const auto a = TopTickColumns(ScaleSegments(ahead, 100, 200, 1100), 100);
    auto r = TopTickColumns(ScaleSegments(reversed, 100, 200, 1100), 100);
    ASSERT_EQ(a.size(), 275u);  // 420..694
    EXPECT_EQ(a.size(), r.size());
    // Mirroring each reversed column with 1099 - x must give back exactly the forward columns.
    std::transform(r.begin(), r.end(), r.begin(), [](double x) { return 1099 - x; });
    std::sort(r.begin(), r.end());
    EXPECT_EQ(a, r);
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](double x) { return x >= 0 && x < 1100; }));
}

TEST(ScaleSegments, CalibratedTicksLeanWithTheLines) {
    // Base row 150 and top row 100 are 50 rows apart. The 450 nm line is at (450 - 420) / 0.25 =
    // 120 on the base row, so at the top it lies at 120 - 0.1 * 50 = 115. Its 10-row tick ends one
    // pixel further right.
    const Calibration c{0.25, 420, 0.1, 150};
    const auto segments = ScaleSegments(c, 100, 200, 1100);
    // 450 nm is pixel 120 at the base row; 50 rows higher its line is 5 pixels to the left.
    const auto top = std::find_if(segments.begin(), segments.end(), [](const QLineF& l) {
        return l.y1() == 100 && std::abs(l.x1() - 115) < 1e-9;
    });
    ASSERT_NE(top, segments.end());
    EXPECT_DOUBLE_EQ(top->x2(), 115 + 10 * 0.1);
    EXPECT_DOUBLE_EQ(top->y2(), 110);
}

TEST(LampPictureMarks, PlacesTheFourMainLines) {
    // Only the first four Cd lines get marks. They are spread linearly over 458..654 nm, that is
    // 196 nm across 200 pixels.
    const auto marks = LampPictureMarks(DefaultLampTable()[LampCd], 200);
    ASSERT_EQ(marks.size(), 4u);
    // 458 .. 654 nm across 200 pixels.
    EXPECT_NEAR(marks[0].X, (467.815 - 458) * 200 / 196, 1e-9);
    EXPECT_NEAR(marks[3].X, (643.847 - 458) * 200 / 196, 1e-9);
    EXPECT_EQ(marks[1].Colour, WavelengthColour(479.991));
}

TEST(LampPictureMarks, ManualRowsOfAnyOrderStayInside) {
    // A row with unsorted and repeated wavelengths still keeps every mark inside 0..200. The
    // unknown lamp's all-zero row gives no marks.
    LampRow unordered{0, 600, 450, 500, 450, 0, 0, 0, 0};
    for (const LampMark& m : LampPictureMarks(unordered, 200))
        EXPECT_TRUE(m.X >= 0 && m.X <= 200) << m.Nm;
    EXPECT_TRUE(LampPictureMarks(DefaultLampTable()[LampUnknown], 200).empty());
}

TEST(StrokeNumber, DrawsSevenSegmentDigitsSideBySide) {
    std::vector<QLineF> out;
    // The number 18 becomes two segments for the 1 and seven for the 8, and all of them stay
    // within one digit's height and two advances.
    AppendStrokeNumber(out, 18, 0, 0);
    EXPECT_EQ(out.size(), 2u + 7u);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](const QLineF& l) {
        return l.y1() >= 0 && l.y2() <= DigitHeight && l.x2() <= DigitAdvance + 8;
    }));
}

}  // namespace
}  // namespace velora::picture
