/*
 * Tests the wavelength calibration of lamp pictures. FitCalibration fits a line of pixel against
 * wavelength, ReportCalibration turns the fit into memo lines, and AcceptCalibration decides
 * whether the fit is good enough. The PictureBasis tests drive the whole path: a synthetic lamp
 * picture is shown with ShowPicture, then ScanBasis or ScanSpectrum fills session.Calib and
 * state.TableData. Show must run before any scan, and LampIndex must be set before ScanBasis,
 * because it picks which lines are sought.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "picture/CalibrationFit.h"
#include "picture/PictureCommands.h"
#include "support/LampPictures.h"
#include "support/StateFixture.h"

namespace velora::picture {
namespace {

using namespace Qt::StringLiterals;

TEST(FitCalibration, ExactPairsGiveTheLineAndNoDeviation) {
    // Each entry is pixel, wavelength, amplitude, all on the exact line nm = 0.5 * pixel + 350;
    // for example 0.5 * 200 + 350 = 450. So the fit is exact and every deviation is zero.
    const CalibrationLine lines[] = {{100, 400, 50}, {200, 450, 60}, {300, 500, 70}};
    const CalibrationFitResult fit = FitCalibration(lines);
    ASSERT_TRUE(fit.Ok);
    EXPECT_EQ(fit.A, 0.5);
    EXPECT_EQ(fit.B, 350);
    EXPECT_DOUBLE_EQ(fit.R, 1.0);
    const CalibrationReport report = ReportCalibration(lines, fit, QStringLiteral("Cd"), u',');
    EXPECT_EQ(report.LargestDeviation, 0.0);
    EXPECT_EQ(report.SmallestAmplitude, 50);
    EXPECT_EQ(report.Lines.front(), QStringLiteral("basis: Cd"));
    // Lines[2] is the first data row, written with the comma separator that was passed in: pixel
    // 100, given 400 nm, fitted 400 nm, deviation 0 and amplitude 50.
    EXPECT_EQ(report.Lines[2],
              QStringLiteral("    100,00    400,00   400,000    0,0000    50,000"));
    EXPECT_EQ(report.Lines.back(), QStringLiteral("største afvigelse:0,0000"));
    EXPECT_EQ(CalibrationLineText(fit, 30, u','),
              QStringLiteral("kalibreringslinie: a= 0,50000,b= 350,000, basis y:30,r=1,00000000"));
}

// Both rejected inputs have no spread in pixels: two marks on pixel 120, or a single mark. A slope
// cannot be derived from them, so Ok is false.
TEST(FitCalibration, MarksOnOnePixelCannotBeFitted) {
    const CalibrationLine same[] = {{120, 400, 50}, {120, 500, 60}};
    EXPECT_FALSE(FitCalibration(same).Ok);
    const CalibrationLine one[] = {{120, 400, 50}};
    EXPECT_FALSE(FitCalibration(one).Ok);
    // No spread of wavelengths: a flat line, with no correlation to report.
    const CalibrationLine flat[] = {{100, 400, 50}, {200, 400, 60}};
    const CalibrationFitResult fit = FitCalibration(flat);
    ASSERT_TRUE(fit.Ok);
    EXPECT_EQ(fit.A, 0);
    EXPECT_EQ(fit.R, 0);
}

TEST(AcceptCalibration, RefusesLargeDeviationsAndWeakLines) {
    struct Case {
        double Deviation, Amplitude, Limit;
        bool Ok;
    };
    // Deviations up to 1.0 are accepted and 1.01 is refused even with a strong amplitude of 500.
    // The amplitude must reach the limit, so 39.9 against a limit of 40 fails while exactly 40
    // passes.
    const Case cases[] = {
        {1.0, 10, 10, true},
        {1.01, 500, 10, false},
        {0.1, 39.9, 40, false},
        {0.1, 40, 40, true},
    };
    for (const Case& c : cases) {
        CalibrationReport r;
        r.LargestDeviation = c.Deviation;
        r.SmallestAmplitude = c.Amplitude;
        EXPECT_EQ(AcceptCalibration(r, c.Limit, u',').Ok, c.Ok)
            << c.Deviation << " " << c.Amplitude;
    }
    CalibrationReport r;
    r.LargestDeviation = 1.26;
    r.SmallestAmplitude = 5;
    // The refusal text gives the deviation and the weakest amplitude with one decimal, so 1.26
    // becomes "1,3" and 5 becomes "5,0", followed by the "\n\r" break.
    EXPECT_EQ(AcceptCalibration(r, 10, u',').Message,
              QStringLiteral("Basisafvigelse for stor: 1,3, 5,0\n\rVælg manuel basis"));
}

// Show shows the picture under a fixed path and turns on MemoLog, so the tests can read the memo
// lines that the scans write.
class PictureBasis : public test::StateFixture {
  protected:
    void Show(const QImage& image) {
        ASSERT_TRUE(ShowPicture(state, session, image, QStringLiteral("/tmp/lampe.jpg")));
        session.MemoLog = true;
    }
    PictureSession session;
};

struct LampCase {
    int Lamp;
    double A, B;
};

// For each lamp, the picture holds exactly the lamp's automatic lines. The last case puts red on
// the left with a negative slope: at 1100 pixels, 695 - 0.25 * 1099 is about 420.25 nm at the far
// end.
TEST_F(PictureBasis, AutomaticBasisFindsEveryLineOfEachLamp) {
    const LampCase cases[] = {
        {LampCd, 0.25, 420},
        {LampHe, 0.25, 420},
        {LampHg, 0.25, 420},
        {LampCd, -0.25, 695},  // red on the left
    };
    for (const LampCase& c : cases) {
        SCOPED_TRACE(LampName(c.Lamp).toStdString() + " a=" + std::to_string(c.A));
        test::LampPictureLayout layout;
        layout.A = c.A;
        layout.B = c.B;
        // Index 0 of a lamp row holds no line, so the span starts at row.data() + 1 and takes
        // AutomaticLineCount values.
        const LampRow& row = DefaultLampTable()[static_cast<std::size_t>(c.Lamp)];
        const int n = AutomaticLineCount(c.Lamp);
        const std::span<const double> lines(row.data() + 1, static_cast<std::size_t>(n));
        Show(test::MakeLampPicture(layout, lines));
        session.LampIndex = c.Lamp;
        // A drag around the first line, centred on the base row, as a user marks a line.
        const int x = static_cast<int>(test::LinePixel(layout, row[1]));
        // The region is ordered x1, x2, y1, y2. Rows 20..40 give base row (20 + 40) / 2 = 30,
        // which the assertion on BaseRow checks.
        ASSERT_TRUE(ScanBasis(state, session, PixelRegion{x - 20, x + 20, 20, 40}))
            << dialog.Texts().join(u'|').toStdString();
        const PictureCalibration& k = session.Calib;
        EXPECT_EQ(k.FoundLineCount, n);
        EXPECT_EQ(k.BaseRow, 30);
        EXPECT_NEAR(k.Tilt, 0.1, 0.01);
        // A tolerance of 0.1 / 0.25 = 0.4 pixels is 0.1 nm at 0.25 nm per pixel.
        for (int i = 1; i <= n; ++i)
            EXPECT_NEAR(k.FoundLines[static_cast<std::size_t>(i)],
                        test::LinePixel(layout, row[static_cast<std::size_t>(i)]), 0.1 / 0.25)
                << "line " << i;
        EXPECT_NEAR(k.CalibA, c.A, 0.001);
        // Column B is the calibration: within 0.1 nm of the picture's own wavelengths.
        const auto& t = state.TableData;
        // The default picture is 1100 pixels wide and the table holds Width - 2 data rows, that is
        // 1098.
        ASSERT_EQ(t.DataRows(), layout.Width - 2);
        for (int r : {1, 500, layout.Width - 2})
            EXPECT_NEAR(t.ColumnValues[2][r], c.A * t.ColumnValues[1][r] + c.B, 0.1) << r;
        EXPECT_EQ(t.Cells[2][1], QStringLiteral("wave/nm"));
        // The memo gives the tilt with the opposite sign and five decimals.
        const QString tilt = memo.Lines().filter(QStringLiteral("tilt dx/dy: ")).value(0);
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^tilt dx/dy: -0,\\d{5}$")).match(tilt).hasMatch())
            << tilt.toStdString();
        EXPECT_NEAR(tilt.mid(12).replace(u',', u'.').toDouble(), -0.1, 0.005);
        const QString largest = memo.Lines().filter(QStringLiteral("største afvigelse:")).value(0);
        EXPECT_LT(largest.mid(18).replace(u',', u'.').toDouble(), 0.1) << largest.toStdString();
        // The memo is cleared so that the next lamp's filter finds only that lamp's lines and not
        // the first match left from an earlier lamp.
        memo.Clear();
    }
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

// A dark picture makes ScanBasis fail with LinesNotFoundText. FoundLineCount drops to 0, but the
// earlier A and B stay as they were.
TEST_F(PictureBasis, PictureWithoutLinesKeepsTheCalibration) {
    test::LampPictureLayout layout;
    Show(test::MakeLampPicture(layout, {}));
    session.Calib.CalibA = 0.5;
    session.Calib.CalibB = 300;
    session.Calib.FoundLineCount = 4;
    EXPECT_FALSE(ScanBasis(state, session, PixelRegion{100, 140, 20, 40}));
    EXPECT_EQ(dialog.Texts(), QStringList{LinesNotFoundText()});
    EXPECT_EQ(session.Calib.FoundLineCount, 0);
    EXPECT_EQ(session.Calib.CalibA, 0.5);
    EXPECT_EQ(session.Calib.CalibB, 300);
}

// Without a marked region, both scans refuse with the same prompt, and the table keeps its single
// row.
TEST_F(PictureBasis, WithoutAMarkedLineNothingIsScanned) {
    Show(test::MakeLampPicture({}, {}));
    EXPECT_FALSE(ScanBasis(state, session, std::nullopt));
    EXPECT_FALSE(ScanSpectrum(state, session, std::nullopt));
    EXPECT_EQ(dialog.Texts(), QStringList(2, QStringLiteral("Afmærk en linie med musen")));
    EXPECT_EQ(state.TableData.DataRows(), 1);
}

// For the unknown lamp and the meter, ScanBasis succeeds without fitting and fills column 2 from
// the A and B already set. Row 10 gets 0.5 * 10 + 300 = 305. After the meter pass the heading
// reads "meter".
TEST_F(PictureBasis, UnknownLampAndMetreKeepTheirCalibration) {
    Show(test::MakeLampPicture({}, {}));
    for (int lamp : {LampUnknown, LampMeter}) {
        session.LampIndex = lamp;
        session.Calib.CalibA = 0.5;
        session.Calib.CalibB = 300;
        EXPECT_TRUE(ScanBasis(state, session, PixelRegion{100, 140, 20, 40}));
        EXPECT_EQ(session.Calib.CalibA, 0.5);
        EXPECT_EQ(state.TableData.ColumnValues[2][10], 0.5 * 10 + 300);
    }
    EXPECT_EQ(state.TableData.Cells[2][1], QStringLiteral("meter"));
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

// The picture's own A, B and base row are handed over as the calibration, so the bright line at
// 500 nm must land within 0.25 nm of 500.
TEST_F(PictureBasis, SpectrumScanFillsTheTableWithTheCalibration) {
    test::LampPictureLayout layout;
    const double nm[] = {500.0};
    Show(test::MakeLampPicture(layout, nm));
    session.Calib.CalibA = layout.A;
    session.Calib.CalibB = layout.B;
    session.Calib.BaseRow = layout.BaseRow;
    ASSERT_TRUE(ScanSpectrum(state, session, PixelRegion{300, 340, 20, 40}));
    const auto& t = state.TableData;
    const QStringList headings{t.Cells[1][1], t.Cells[2][1], t.Cells[3][1],
                               t.Cells[4][1], t.Cells[5][1], t.Cells[6][1]};
    EXPECT_EQ(headings,
              (QStringList{u"pixelnr"_s, u"wave/nm"_s, u"alle"_s, u"rød"_s, u"grøn"_s, u"blå"_s}));
    EXPECT_EQ(t.DataRows(), layout.Width - 2);
    EXPECT_EQ(state.Store.PointCount, static_cast<std::uint32_t>(layout.Width - 2));
    // The line's column is the brightest, and column B names its wavelength.
    int brightest = 1;
    for (int r = 1; r <= t.DataRows(); ++r)
        if (t.ColumnValues[3][r] > t.ColumnValues[3][brightest])
            brightest = r;
    EXPECT_NEAR(t.ColumnValues[2][brightest], 500.0, 0.25);
    // Column 3 ("alle") is the sum of the red, green and blue columns, and Store.YData[1] holds
    // the same values, with PointCount equal to the number of data rows.
    EXPECT_NEAR(
        t.ColumnValues[3][brightest],
        t.ColumnValues[4][brightest] + t.ColumnValues[5][brightest] + t.ColumnValues[6][brightest],
        1e-9);
    EXPECT_EQ(state.Store.YData[1][brightest], t.ColumnValues[3][brightest]);
    EXPECT_TRUE(memo.Lines().contains(QStringLiteral("Scannede y-værdier: [20,40]")));
    EXPECT_TRUE(session.Calib.SpectrumScanned);
}

}  // namespace
}  // namespace velora::picture
