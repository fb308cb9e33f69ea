/*
 * Tests the picture command-line verb. Each test writes a JPEG into a temporary folder, runs
 * RunPictureVerb with the real JPEG decoder, and checks the exit code, the printed lines, the
 * dialog texts and any saved spectrum. An exit code of 0 means success, 1 means the picture could
 * not be opened or calibrated, and 2 means the arguments were rejected.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli/PictureVerb.h"
#include "picture/PictureTables.h"
#include "platform/jpeg/JpegDecoder.h"
#include "support/JpegWriter.h"
#include "support/LampPictures.h"
#include "support/StateFixture.h"
#include "support/TempFiles.h"

namespace velora::picture {
namespace {

using namespace Qt::StringLiterals;

class PictureVerbTest : public test::StateFixture {
  protected:
    expr::VerbOutput Run(const QStringList& args) {
        return cli::RunPictureVerb(state, platform::jpeg::DecodedImage, args);
    }
    QTemporaryDir dir;
};

TEST_F(PictureVerbTest, CalibratesALampPictureAndSavesTheSpectrum) {
    test::LampPictureLayout layout;
    const LampRow& cd = DefaultLampTable()[LampCd];
    const std::span<const double> lines(cd.data() + 1, 6);
    const QString path = test::WriteTestFile(
        dir, u"cd.JPG"_s, test::EncodeJpeg(test::MakeLampPicture(layout, lines)));
    const int x = static_cast<int>(test::LinePixel(layout, cd[1]));
    // On the command line a region is written x1,y1,x2,y2, unlike PixelRegion, which orders it x1,
    // x2, y1, y2.
    const QString basis = QStringLiteral("%1,20,%2,40").arg(x - 20).arg(x + 20);
    const QString out = dir.filePath(u"spektrum.DAT"_s);
    const auto r = Run({path, u"--lamp"_s, u"Cd"_s, u"--basis"_s, basis, u"--scan"_s,
                        u"0,20,1099,40"_s, u"-o"_s, out});
    ASSERT_EQ(r.ExitCode, 0) << r.Err << dialog.Texts().join(u'|').toStdString();
    const QStringList printed = QString::fromStdString(r.Out).split(u'\n', Qt::SkipEmptyParts);
    // The expected lines are size and tilt, then one line per Cd line (six), then calibration,
    // deviation and point count. The point count is 1100 - 2 = 1098.
    ASSERT_EQ(printed.size(), 2 + 6 + 3);
    EXPECT_EQ(printed[0], QStringLiteral("size: 1100 60"));
    EXPECT_TRUE(printed[1].startsWith(QStringLiteral("tilt: 0.09")) ||
                printed[1].startsWith(QStringLiteral("tilt: 0.1")))
        << printed[1].toStdString();
    EXPECT_TRUE(printed[2].startsWith(QStringLiteral("line: ")));
    EXPECT_TRUE(printed[2].contains(QStringLiteral(" 467.815 ")));
    // The calibration line splits into the label and two numbers, and the first number is the
    // slope A.
    const QStringList calibration = printed[8].split(u' ');
    ASSERT_EQ(calibration.size(), 3);
    EXPECT_EQ(calibration[0], QStringLiteral("calibration:"));
    EXPECT_NEAR(calibration[1].toDouble(), layout.A, 0.001);
    EXPECT_LT(printed[9].mid(11).toDouble(), 0.1);
    EXPECT_EQ(printed[10], QStringLiteral("points: 1098"));
    QFile saved(out);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("wave/nm"));
}

TEST_F(PictureVerbTest, FailuresAndUsage) {
    // A file holding only three marker bytes cannot be decoded, so the verb exits with 1 and the
    // dialog reports that the picture could not be opened.
    const QString broken = test::WriteTestFile(dir, u"kort.jpg"_s, QByteArray("\xFF\xD8\xFF", 3));
    const auto unreadable = Run({broken, u"--lamp"_s, u"Hg"_s, u"--basis"_s, u"1,1,5,5"_s});
    EXPECT_EQ(unreadable.ExitCode, 1);
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("billede kunne ikke åbnes"));

    const QString dark =
        test::WriteTestFile(dir, u"mørk.jpg"_s, test::EncodeJpeg(test::MakeLampPicture({}, {})));
    // A dark picture reaches the basis scan, but no lines are found there, so the verb exits with
    // 1 and shows the prompt to choose a manual basis.
    const auto noLines = Run({dark, u"--lamp"_s, u"He"_s, u"--basis"_s, u"100,20,140,40"_s});
    EXPECT_EQ(noLines.ExitCode, 1);
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Linier ikke fundet!\n\rVælg manuel basis"));

    // Each list must end with exit code 2. They are: no arguments, an unknown lamp, a basis with
    // three numbers, a missing basis, a --scan without -o, and a --zoom option.
    const QStringList usages[] = {
        {},
        {dark, u"--lamp"_s, u"Ne"_s, u"--basis"_s, u"1,1,5,5"_s},
        {dark, u"--lamp"_s, u"Cd"_s, u"--basis"_s, u"1,1,5"_s},
        {dark, u"--lamp"_s, u"Cd"_s},
        {dark, u"--lamp"_s, u"Cd"_s, u"--basis"_s, u"1,1,5,5"_s, u"--scan"_s, u"1,1,5,5"_s},
        {dark, u"--lamp"_s, u"Cd"_s, u"--basis"_s, u"1,1,5,5"_s, u"--zoom"_s, u"2"_s},
    };
    for (const QStringList& args : usages)
        EXPECT_EQ(Run(args).ExitCode, 2) << args.join(u' ').toStdString();
}

}  // namespace
}  // namespace velora::picture
