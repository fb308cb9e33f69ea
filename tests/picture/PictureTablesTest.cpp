/*
 * Checks the built-in tables. They hold each lamp's line wavelengths, with index 0 left empty,
 * each element's visible lines, and the colour points from 380 to 750 nm. They also pin down how
 * WavelengthColour interpolates between the colour points and rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "picture/PictureTables.h"

namespace velora::picture {
namespace {

TEST(PictureTables, LampRowsAreTheLampsLines) {
    const LampRows& t = DefaultLampTable();
    const LampRow cd{0, 467.815, 479.991, 508.582, 643.847, 441.563, 515.466, 0, 0};
    const LampRow he{0, 447.148, 501.568, 587.562, 667.815, 471.315, 492.193, 0, 0};
    const LampRow hg{0, 435.833, 546.074, 576.96, 579.066, 0, 0, 0, 0};
    const LampRow meter{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
    EXPECT_EQ(t[LampUnknown], LampRow{});
    EXPECT_EQ(t[LampCd], cd);
    EXPECT_EQ(t[LampHe], he);
    EXPECT_EQ(t[LampHg], hg);
    EXPECT_EQ(t[LampMeter], meter);
    // The automatic basis fits exactly the lines a row has.
    for (int lamp : {LampCd, LampHe, LampHg}) {
        const int n = AutomaticLineCount(lamp);
        for (int i = 1; i < LampValues; ++i)
            EXPECT_EQ(t[static_cast<std::size_t>(lamp)][static_cast<std::size_t>(i)] > 0, i <= n)
                << LampName(lamp).toStdString() << " line " << i;
    }
}

TEST(PictureTables, ElementLinesRiseAndAreVisibleLight) {
    // Index 0 and ElementCount are both out of range and give nothing. Every valid element has
    // lines that rise strictly, with no repeats, inside 350..800 nm.
    EXPECT_TRUE(ElementLines(0).empty());
    EXPECT_TRUE(ElementLines(ElementCount).empty());
    for (int e = 1; e < ElementCount; ++e) {
        const auto lines = ElementLines(e);
        ASSERT_FALSE(lines.empty()) << e;
        EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()) &&
                    std::adjacent_find(lines.begin(), lines.end()) == lines.end())
            << e;
        EXPECT_GT(lines.front(), 350.0) << e;
        EXPECT_LT(lines.back(), 800.0) << e;
    }
    EXPECT_EQ(ElementLines(2).size(), 6u);  // "Cd" is the third entry of "Linier:"
    // The element lines are sorted, so Cd's first line is 441.563, which is the fifth entry of its
    // lamp row.
    EXPECT_DOUBLE_EQ(ElementLines(2)[0], 441.563);
}

TEST(PictureTables, ColourPointsRiseFrom380To750) {
    const auto points = ColourPoints();
    ASSERT_EQ(points.size(), static_cast<std::size_t>(ColourPointCount));
    EXPECT_EQ(points.front().Nm, 380);
    EXPECT_EQ(points.back().Nm, 750);
    for (std::size_t k = 1; k < points.size(); ++k)
        EXPECT_LT(points[k - 1].Nm, points[k].Nm);
}

TEST(PictureTables, WavelengthColourInterpolatesAndRoundsHalfToEven) {
    struct Case {
        double Nm;
        int R, G, B;
    };
    // The range ends at 380 and 750 and wavelengths outside it, such as 200, come out black.
    // Values in between are interpolated, and exact halves are rounded to the even neighbour.
    const Case cases[] = {
        {380, 0, 0, 0},       {750, 0, 0, 0},      {200, 0, 0, 0},
        {381, 128, 0, 131},   {546, 169, 255, 10}, {575, 242, 252, 12},  // halves to even
        {656.28, 234, 50, 0}, {420, 128, 0, 255},  {749.9, 220, 0, 0},
    };
    for (const Case& c : cases) {
        const QColor colour = WavelengthColour(c.Nm);
        EXPECT_EQ(colour.red(), c.R) << c.Nm;
        EXPECT_EQ(colour.green(), c.G) << c.Nm;
        EXPECT_EQ(colour.blue(), c.B) << c.Nm;
    }
}

}  // namespace
}  // namespace velora::picture
