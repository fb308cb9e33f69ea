// The spectrum picture mode's two costs a user waits for: opening a 12-megapixel photograph
// (decoded into the picture that is shown; at most 100 ms), measured beside libjpeg-turbo's own
// decode into a plain buffer, and a spectrum scan over the full width of a 4000 x 500 region
// with tilt (at most 10 ms).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "picture/PictureScan.h"
#include "platform/jpeg/JpegDecoder.h"
#include "support/JpegWriter.h"

namespace {

using namespace velora;

// A camera-like photograph: smooth colour gradients with fine detail, 4:2:0, quality 90.
const QByteArray& Photograph() {
    static const QByteArray bytes = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = qRgb((x / 16 + y / 32) & 0xFF, (x * 3 + y) % 251, ((x ^ y) >> 2) & 0xFF);
        }
        return test::EncodeJpeg(image, {90, true, test::JpegColours::Rgb});
    }();
    return bytes;
}

void OpenTwelveMegapixels(benchmark::State& s) {
    const QByteArray& bytes = Photograph();
    for (auto _ : s) {
        const auto decoded = platform::jpeg::DecodeJpeg(bytes);
        benchmark::DoNotOptimize(decoded.Image.constBits());
    }
}
BENCHMARK(OpenTwelveMegapixels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The reference: libjpeg-turbo decoding the same bytes to RGB rows with nothing around it.
void LibjpegAlone(benchmark::State& s) {
    const QByteArray& bytes = Photograph();
    std::vector<unsigned char> pixels(4000u * 3000u * 3u);
    for (auto _ : s) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + std::size_t{info.output_scanline} * 4000u * 3u;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(LibjpegAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void ScanFullWidthWithTilt(benchmark::State& s) {
    QImage image(4000, 500, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF));
    const picture::PixelSource pixels(image);
    for (auto _ : s) {
        // 4000 columns wide is 3998 scanned: inside the store's 4396.
        const auto scan =
            picture::ScanRegion(pixels, {0, 3999, 0, 499}, picture::ScanKind::Spectrum, 250, 0.1);
        benchmark::DoNotOptimize(scan->Sum.data());
    }
}
BENCHMARK(ScanFullWidthWithTilt)->Unit(benchmark::kMillisecond);

}  // namespace
