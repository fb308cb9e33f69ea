#include <gtest/gtest.h>

#include <cmath>

#include "picture/PictureScan.h"
#include "support/LampPictures.h"

namespace velora::picture {
namespace {

// A small picture with one pixel value per position: (x, y) -> grey 10 * y + x.
PixelSource Ramp(int w, int h) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                rgb.push_back(static_cast<std::uint8_t>(10 * y + x + c));
    return PixelSource(w, h, rgb);
}

PixelSource SlantedLine() {
    test::LampPictureLayout s;
    s.Width = 200;
    const double nm[] = {470.0};  // column 100 at the base row
    s.B = 445.0;
    return PixelSource(test::MakeLampPicture(s, nm));
}

TEST(EstimateTilt, FollowsASlantedLine) {
    // One pixel to the right every ten rows down.
    EXPECT_NEAR(EstimateTilt(SlantedLine(), {80, 120, 15, 45}), 0.1, 0.005);
}

TEST(EstimateTilt, IsZeroWithoutTwoBrightRows) {
    // Rows 10..50 are lit; a region over the dark rows, or with one lit row, has no slope.
    const PixelSource p = SlantedLine();
    EXPECT_EQ(EstimateTilt(p, {80, 120, 0, 5}), 0.0);
    const double oneRow = EstimateTilt(p, {80, 120, 8, 11});  // only row 10 is lit
    EXPECT_EQ(oneRow, 0.0);
    EXPECT_FALSE(std::isnan(oneRow));
}

TEST(ScanRegion, OneRowKeepsSumsAndMoreRowsGiveMeans) {
    const PixelSource p = Ramp(8, 6);
    const auto one = ScanRegion(p, {1, 5, 2, 4}, ScanKind::Basis, 0, 0);  // row 3 only
    ASSERT_TRUE(one);
    ASSERT_EQ(one->Count(), 3);
    EXPECT_EQ(one->Rows, 1);
    EXPECT_EQ(one->Pixel[0], 2);
    EXPECT_EQ(one->Red[0], 32);
    EXPECT_EQ(one->Blue[2], 34 + 2);
    EXPECT_EQ(one->Sum[0], 32 + 33 + 34);
    const auto two = ScanRegion(p, {1, 5, 2, 5}, ScanKind::Basis, 0, 0);  // rows 3 and 4
    ASSERT_TRUE(two);
    EXPECT_EQ(two->Rows, 2);
    EXPECT_EQ(two->Red[0], (32 + 42) / 2.0);
    EXPECT_EQ(two->Sum[1], (33 + 34 + 35 + 43 + 44 + 45) / 2.0);
}

TEST(ScanRegion, SpectrumScanStraightensTheLineAndBasisScanDoesNot) {
    const PixelSource p = SlantedLine();
    const double tilt = EstimateTilt(p, {80, 120, 15, 45});
    const PixelRegion rows{0, 199, 9, 51};
    const auto spectrum = ScanRegion(p, rows, ScanKind::Spectrum, 30, tilt);
    const auto basis = ScanRegion(p, rows, ScanKind::Basis, 30, tilt);
    ASSERT_TRUE(spectrum && basis);
    const auto peak = [](const ScanColumns& s) {
        return *std::max_element(s.Sum.begin(), s.Sum.end());
    };
    // Straightened, the line adds up in its column: nearly the brightness of one row.
    EXPECT_GT(peak(*spectrum), 0.85 * 3 * 240);
    EXPECT_GT(peak(*spectrum), 1.3 * peak(*basis));
    EXPECT_EQ(spectrum->Pixel[100 - 1], 100);
}

TEST(ScanRegion, RefusesRegionsOf4397ColumnsOrMore) {
    const PixelSource wide(QImage(4500, 3, QImage::Format_RGB32));
    EXPECT_FALSE(ScanRegion(wide, {0, 4397, 0, 2}, ScanKind::Basis, 0, 0));
    const auto widest = ScanRegion(wide, {0, 4396, 0, 2}, ScanKind::Basis, 0, 0);
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->Count(), 4395);
}

TEST(ScanRegion, CornersPastTheEdgeAreClampedToThePicture) {
    // A drag that left the picture at the top left wraps to 65535 in the stored corners.
    const PixelSource p = Ramp(8, 6);
    const int x1 = CornerPosition(65535), y1 = CornerPosition(65534);
    EXPECT_EQ(x1, -1);
    const PixelRegion r = ClampRegion(x1, y1, 900, 700, p.Width(), p.Height());
    EXPECT_EQ(r, (PixelRegion{0, 7, 0, 5}));
    const auto scan = ScanRegion(p, {-5, 900, -3, 700}, ScanKind::Spectrum, 0, 3.0);
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->Count(), 6);
    EXPECT_EQ(EstimateTilt(p, {-5, 900, -3, 700}), EstimateTilt(p, r));
}

}  // namespace
}  // namespace velora::picture
