/*
 * Encodes a QImage as an in-memory JPEG through libjpeg. The picture is first converted to 8-bit
 * RGB, then each scanline is repacked into the chosen layout and written. RGB is copied as it is,
 * grey takes the green byte, and CMYK takes the inverted RGB with K 0. Quality and subsampling
 * come from JpegOptions. libjpeg allocates the output buffer, whose bytes are copied into the
 * returned QByteArray before it is freed.
 */
#include "support/JpegWriter.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace velora::test {

QByteArray EncodeJpeg(const QImage& source, const JpegOptions& options) {
    // RGB888 gives exactly three bytes per pixel, which the loop below relies on when it indexes p
    // = rgb + 3 * x.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows buffer itself and sets size when compression finishes, so both
    // are only meaningful after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    int components = 3;
    switch (options.Colours) {
        case JpegColours::Rgb:
            info.in_color_space = JCS_RGB;
            break;
        case JpegColours::Grey:
            info.in_color_space = JCS_GRAYSCALE;
            components = 1;
            break;
        case JpegColours::Cmyk:
            info.in_color_space = JCS_CMYK;
            components = 4;
            break;
    }
    info.input_components = components;
    // jpeg_set_defaults picks the file's colour space from in_color_space, so it must come after
    // the input colour space is set, and the quality and sampling overrides must come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.Quality, TRUE);
    // Setting every component's factors to 1 replaces the default sampling, which halves the
    // chroma resolution.
    if (!options.Subsample) {
        for (int c = 0; c < info.num_components; ++c) {
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
    }
    jpeg_start_compress(&info, TRUE);
    // The row holds one scanline in the output layout, e.g. 1100 pixels in CMYK take 1100 * 4 =
    // 4400 bytes.
    std::vector<unsigned char> row(static_cast<std::size_t>(image.width() * components));
    while (info.next_scanline < info.image_height) {
        const uchar* rgb = image.constScanLine(static_cast<int>(info.next_scanline));
        for (int x = 0; x < image.width(); ++x) {
            const uchar* p = rgb + 3 * x;
            unsigned char* out = row.data() + static_cast<std::ptrdiff_t>(x * components);
            if (options.Colours == JpegColours::Rgb) {
                out[0] = p[0], out[1] = p[1], out[2] = p[2];
            } else if (options.Colours == JpegColours::Grey) {
                out[0] = p[1];
            } else {
                out[0] = 255 - p[0], out[1] = 255 - p[1], out[2] = 255 - p[2], out[3] = 0;
            }
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out before the libjpeg buffer is released with free.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

}  // namespace velora::test
