/*
 * Checks the JPEG decoder with pictures made by the test writer. An RGB and a grey pattern must
 * come back within small colour tolerances. Broken or foreign bytes must each give a named problem
 * and a null image. The file loader is tried on a present file, a missing file and a directory.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/jpeg/JpegDecoder.h"
#include "support/JpegWriter.h"
#include "support/TempFiles.h"

namespace velora::platform::jpeg {
namespace {

using namespace Qt::StringLiterals;

// Each channel is a different linear function of position modulo 256, so neighbouring pixels and
// blocks all differ.
QImage Pattern(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
    return image;
}

// Walks the size of a, so b must be at least as large. The result is the largest single-channel
// difference, 0 to 255.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(DecodeJpeg, GivesThePixelsThatWereWritten) {
    const QImage source = Pattern(37, 21);  // not a multiple of the 8-pixel blocks
    const DecodedPicture rgb = DecodeJpeg(test::EncodeJpeg(source));
    ASSERT_TRUE(rgb.Ok());
    EXPECT_EQ(rgb.Image.size(), source.size());
    EXPECT_EQ(rgb.Image.format(), QImage::Format_RGB32);
    // JPEG is lossy, so up to 8 levels per channel are allowed.
    EXPECT_LE(LargestDifference(rgb.Image, source), 8);

    // A grey picture comes as grey RGB.
    const DecodedPicture grey =
        DecodeJpeg(test::EncodeJpeg(source, {100, false, test::JpegColours::Grey}));
    ASSERT_TRUE(grey.Ok());
    const QRgb p = grey.Image.pixel(10, 10);
    EXPECT_EQ(qRed(p), qGreen(p));
    EXPECT_EQ(qBlue(p), qGreen(p));
    // The grey pixel is compared with the source's green channel, within 3 levels.
    EXPECT_NEAR(qGreen(p), qGreen(source.pixel(10, 10)), 3);
}

// A minimal JPEG header whose frame claims the given size, with nothing after it.
QByteArray HeaderClaiming(int w, int h) {
    // Starts from a real 8×8 file and overwrites height then width in the frame header as
    // big-endian 16-bit values. EXPECT_GT only records a failure and does not stop the writes.
    QByteArray real = test::EncodeJpeg(Pattern(8, 8));
    const auto sof = real.indexOf("\xFF\xC0");
    EXPECT_GT(sof, 0);
    // For 65500 the high byte is 255 and the low byte 220.
    real[sof + 5] = static_cast<char>(h >> 8);
    real[sof + 6] = static_cast<char>(h & 0xFF);
    real[sof + 7] = static_cast<char>(w >> 8);
    real[sof + 8] = static_cast<char>(w & 0xFF);
    return real;
}

TEST(DecodeJpeg, BrokenPicturesFailWithoutEndingTheProgram) {
    const QByteArray good = test::EncodeJpeg(Pattern(64, 48));
    // The scan marker's position is where the cut cases below are measured from.
    const auto scan = good.indexOf("\xFF\xDA");
    QByteArray garbage("\xFF\xD8", 2);
    // 500 bytes from (i·73 + 11) mod 256 follow the two start bytes.
    for (int i = 0; i < 500; ++i)
        garbage.append(static_cast<char>((i * 73 + 11) & 0xFF));
    const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(200, 'x');
    struct Case {
        const char* Name;
        QByteArray Bytes;
        JpegProblem Problem;
    };
    // "cut header" ends 30 bytes before the scan marker; "cut scan" keeps half of what follows it.
    const Case cases[] = {
        {"empty", {}, JpegProblem::NotJpeg},
        {"cut header", good.left(scan - 30), JpegProblem::Corrupt},
        {"cut scan", good.left(scan + (good.size() - scan) / 2), JpegProblem::Corrupt},
        {"garbage after SOI", garbage, JpegProblem::Corrupt},
        {"CMYK", test::EncodeJpeg(Pattern(16, 16), {100, false, test::JpegColours::Cmyk}),
         JpegProblem::ColourSpace},
        {"65500 x 65500", HeaderClaiming(65500, 65500), JpegProblem::TooLarge},
        {"PNG", png, JpegProblem::NotJpeg},
    };
    for (const Case& c : cases) {
        const DecodedPicture d = DecodeJpeg(c.Bytes);
        EXPECT_EQ(d.Problem, c.Problem) << c.Name;
        // Every failing case must also leave the image null, not half decoded.
        EXPECT_TRUE(d.Image.isNull()) << c.Name;
    }
}

// A missing file and a directory path both give Unreadable.
TEST(LoadJpegFile, ReadsFilesAndRefusesWhatIsNoFile) {
    QTemporaryDir dir;
    const QString path = test::WriteTestFile(dir, u"lampe.JPG"_s, test::EncodeJpeg(Pattern(10, 6)));
    EXPECT_EQ(LoadJpegFile(path).Image.size(), QSize(10, 6));
    EXPECT_EQ(LoadJpegFile(dir.filePath(u"mangler.jpg"_s)).Problem, JpegProblem::Unreadable);
    EXPECT_EQ(LoadJpegFile(dir.path()).Problem, JpegProblem::Unreadable);
}

}  // namespace
}  // namespace velora::platform::jpeg
