/*
 * Tests the manual basis. AddManualMark finds the centre of a line or mark inside each dragged
 * region and keeps up to eight marks. ManualBasis then reads typed pixel and wavelength rows, fits
 * them, and accepts or refuses the fit. On success the typed wavelengths are stored in the
 * session's own lamp rows (the unknown lamp's row, or the meter's row), the default table is left
 * untouched, and ManualDown is cleared. The calls must run in this order: Show (which sets
 * ManualDown), the marks, then ManualBasis.
 */
#include <gtest/gtest.h>

#include "core/NumberText.h"
#include "picture/PictureCommands.h"
#include "support/LampPictures.h"
#include "support/StateFixture.h"

namespace velora::picture {
namespace {

using namespace Qt::StringLiterals;

// Show sets ManualDown = true, and a successful ManualBasis resets it, as the end of the first
// test checks.
class ManualBasisTest : public test::StateFixture {
  protected:
    void Show(const QImage& image) {
        ASSERT_TRUE(ShowPicture(state, session, image, QStringLiteral("/tmp/stok.jpg")));
        session.MemoLog = true;
        session.ManualDown = true;
    }
    PictureSession session;
};

TEST_F(ManualBasisTest, TypedValuesAreFittedForAKnownLampToo) {
    test::LampPictureLayout layout;
    const double nm[] = {467.815, 508.582};
    Show(test::MakeLampPicture(layout, nm));
    session.LampIndex = LampCd;
    for (double l : nm) {
        const int x = static_cast<int>(test::LinePixel(layout, l));
        ASSERT_TRUE(AddManualMark(state, session, {x - 4, x + 4, 20, 40}));
    }
    EXPECT_EQ(session.Calib.ManualMarkCount, 2);
    // The user typed other wavelengths than the lamp's: they are what is fitted.
    const std::vector<ManualRow> rows = {
        {u"100"_s, u"400"_s}, {u"200"_s, u"500,5"_s}, {u""_s, u""_s}, {u""_s, u""_s}};
    ASSERT_TRUE(ManualBasis(state, session, rows)) << dialog.Texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(session.Calib.CalibA, 1.005);
    EXPECT_DOUBLE_EQ(session.Calib.CalibB, 299.5);
    EXPECT_EQ(session.Calib.FoundLineCount, 2);
    // The typed wavelengths go into the unknown lamp's session row, where the second row's 500.5
    // sits at index 2, while Cd's session row still equals the default table.
    EXPECT_EQ(session.Lamps[LampUnknown][2], 500.5);
    EXPECT_EQ(session.Lamps[LampCd], DefaultLampTable()[LampCd]);
    const QStringList m = memo.Lines();
    EXPECT_TRUE(m.contains(QStringLiteral("Manuelt: 2")));
    EXPECT_TRUE(m.contains(QStringLiteral("   200,000   500,500")));
    EXPECT_TRUE(m.contains(QStringLiteral("største afvigelse:0,0000")));
    EXPECT_FALSE(session.ManualDown);
}

TEST_F(ManualBasisTest, UnreadableOrTooFewRowsGiveNoBasis) {
    Show(test::MakeLampPicture({}, {}));
    session.Calib.CalibA = 2;
    session.Calib.CalibB = 3;
    // Each of the three grids fails and leaves the earlier A = 2 and B = 3 in place. Each failure
    // adds one CannotComputeText to the dialog.
    const std::vector<std::vector<ManualRow>> grids = {
        {{u"100"_s, u"400"_s},
         {u"x"_s, u"450"_s},
         {u"300"_s, u"500"_s}},                        // a row in the middle does not read
        {{u"100"_s, u"400"_s}, {u""_s, u""_s}},        // one row
        {{u"120"_s, u"400"_s}, {u"120"_s, u"500"_s}},  // two marks on one pixel
    };
    for (const auto& rows : grids) {
        EXPECT_FALSE(ManualBasis(state, session, rows));
        EXPECT_EQ(session.Calib.CalibA, 2);
        EXPECT_EQ(session.Calib.CalibB, 3);
    }
    EXPECT_EQ(dialog.Texts(), QStringList(3, CannotComputeText()));
    // Reading stops at the first unreadable row instead of skipping it, so "5","6" after the "x"
    // row is not read and only one row is returned.
    EXPECT_EQ(ReadManualRows({{u"1"_s, u"2"_s}, {u"x"_s, u"3"_s}, {u"5"_s, u"6"_s}}).size(), 1u);
}

// A straight-line fit through (100, 400), (200, 510) and (300, 500) gives 0.5 * pixel + 370, which
// leaves residuals of 20 and 40 nm, far above the limit. The refusal leaves CalibA at 0.
TEST_F(ManualBasisTest, LargeManualDeviationIsRefused) {
    Show(test::MakeLampPicture({}, {}));
    const std::vector<ManualRow> rows = {
        {u"100"_s, u"400"_s}, {u"200"_s, u"510"_s}, {u"300"_s, u"500"_s}};
    EXPECT_FALSE(ManualBasis(state, session, rows));
    ASSERT_EQ(dialog.Texts().size(), 1);
    EXPECT_TRUE(dialog.Texts()[0].startsWith(QStringLiteral("Basisafvigelse for stor:")));
    EXPECT_EQ(session.Calib.CalibA, 0);
}

// Integer division truncates toward zero, so (y - 30) / 10 is 0 for every row from 21 to 39. In
// the dragged rows 25..35 each mark therefore lies exactly at column 100 * m.
TEST_F(ManualBasisTest, MetreStickMarksAreTheDarkestColumnOfEachRow) {
    // A white stick with a dark mark every 100 pixels, slanted one pixel per ten rows.
    QImage image(1000, 60, QImage::Format_RGB32);
    image.fill(qRgb(230, 230, 230));
    for (int y = 0; y < 60; ++y)
        for (int m = 1; m <= 9; ++m)
            image.setPixel(100 * m + (y - 30) / 10, y, qRgb(20, 20, 20));
    Show(image);
    session.LampIndex = LampMeter;
    for (int m = 1; m <= 8; ++m) {
        const auto mark = AddManualMark(state, session, {100 * m - 8, 100 * m + 8, 25, 35});
        ASSERT_TRUE(mark) << m;
        EXPECT_NEAR(mark->Centre, 100 * m, 0.5) << m;
        // A dark mark sums to less than the 3 * 230 of plain stick, which shows that the darkest
        // column was chosen.
        EXPECT_LT(mark->Amplitude, 3 * 230);
    }
    EXPECT_FALSE(AddManualMark(state, session, {892, 908, 25, 35}));  // eight marks at most
    EXPECT_EQ(session.Calib.ManualMarkCount, 8);
    std::vector<ManualRow> rows;
    for (int m = 1; m <= 8; ++m)
        rows.push_back({QString::number(100 * m), QString::number(m) + QStringLiteral(",1")});
    ASSERT_TRUE(ManualBasis(state, session, rows));
    EXPECT_NEAR(session.Calib.CalibA, 0.01, 1e-12);
    EXPECT_EQ(session.Lamps[LampMeter][8], 8.1);
    EXPECT_EQ(state.TableData.Cells[2][1], QStringLiteral("meter"));
}

TEST_F(ManualBasisTest, AMarkPastTheEdgeIsClampedToThePicture) {
    Show(test::MakeLampPicture({}, {}));
    ASSERT_TRUE(AddManualMark(state, session, {100, 110, 20, 40}));
    // Past the right edge: the window is clamped to the picture, not read beyond it.
    EXPECT_TRUE(AddManualMark(state, session, {1090, 1400, 20, 40}));
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

// The last argument multiplies both coordinates, and the third value counts up from the bottom.
// For example, 300 - 20 * 2 = 260 and 50 * 2 = 100.
TEST(PositionLog, CountsUpFromTheBottomInPicturePixels) {
    EXPECT_EQ(PositionLogLine(3, 50, 20, 300, 1), QStringLiteral("3\t50\t280"));
    EXPECT_EQ(PositionLogLine(1, 50, 20, 300, 2), QStringLiteral("1\t100\t260"));
}

}  // namespace
}  // namespace velora::picture

namespace velora::picture {
namespace {

// The second mark is dragged over rows 35..45, centre 40, ten rows below base row 30. With a tilt
// of 0.1 its Centre lies one pixel to the right of its Position, which is taken back to the base
// row.
TEST_F(ManualBasisTest, UneditedMarksAreFittedAtTheirColumnOnTheBaseRow) {
    test::LampPictureLayout layout;
    const double nm[] = {467.815, 508.582};
    Show(test::MakeLampPicture(layout, nm));
    // The band is dragged over rows 19..41 (base row 30); the marks lower down, where the
    // slanted lines lie one pixel further right.
    const int x1 = static_cast<int>(test::LinePixel(layout, nm[0]));
    const int x2 = static_cast<int>(test::LinePixel(layout, nm[1]));
    ASSERT_TRUE(AddManualMark(state, session, {x1 - 4, x1 + 4, 19, 41}));
    const auto second = AddManualMark(state, session, {x2 - 4, x2 + 6, 35, 45});
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->Centre, test::LinePixel(layout, nm[1]) + 1.0, 0.2);
    EXPECT_NEAR(second->Position, test::LinePixel(layout, nm[1]), 0.2);
    // The rows type each mark's Centre with two decimals in the configured separator, as an
    // unedited mark would show. A one-pixel shift would be 0.25 nm, so the 0.1 nm check at 500 nm
    // only holds if these marks are fitted at their base-row Position.
    const QChar d = state.Config.DecimalSeparator;
    const std::vector<ManualRow> rows = {
        {core::FixedText(session.Calib.ManualMarks[1].Centre, 2, d), u"467,815"_s},
        {core::FixedText(second->Centre, 2, d), u"508,582"_s}};
    ASSERT_TRUE(ManualBasis(state, session, rows));
    EXPECT_NEAR(session.Calib.CalibA, layout.A, 0.005);
    EXPECT_NEAR(session.Calib.CalibA * test::LinePixel(layout, 500) + session.Calib.CalibB, 500,
                0.1);
}

}  // namespace
}  // namespace velora::picture
