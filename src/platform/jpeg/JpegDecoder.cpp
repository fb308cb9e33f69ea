#include "platform/jpeg/JpegDecoder.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/RegularFile.h"

namespace velora::platform::jpeg {

namespace {

// libjpeg keeps working after these with grey filler or a fake end; a cut or damaged scan would
// then look like a real spectrum with a grey band, so they end the decode. The harmless ones
// (stray bytes between markers, an unknown JFIF revision) are ignored.
bool WarningIsFatal(int code) {
    switch (code) {
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_JPEG_EOF:
        case JWRN_MUST_RESYNC:
            return true;
        default:
            return false;
    }
}

struct ErrorManager {
    jpeg_error_mgr Base{};  // first member: libjpeg hands back a pointer to it
    std::jmp_buf Jump{};
    JpegProblem Problem = JpegProblem::Corrupt;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    if (manager->Base.msg_code == JERR_OUT_OF_MEMORY)
        manager->Problem = JpegProblem::NoMemory;
    std::longjmp(manager->Jump, 1);
}

void EmitMessage(j_common_ptr info, int level) {
    if (level < 0 && WarningIsFatal(info->err->msg_code))
        JumpBack(info);
}

void Silent(j_common_ptr) {}

// The part that may be left by longjmp: nothing in it owns memory outside libjpeg's pools and
// the image, which the caller's frame keeps.
JpegProblem Decode(jpeg_decompress_struct& info, ErrorManager& errors, const QByteArray& bytes,
                   QImage& image) {
    if (setjmp(errors.Jump) != 0)
        return errors.Problem;
    jpeg_create_decompress(&info);
    // Without a backing store libjpeg fails cleanly once a progressive picture's coefficient
    // buffers would pass this; a picture under the pixel limit needs far less.
    info.mem->max_memory_to_use = 1536L * 1024 * 1024;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return JpegProblem::Corrupt;
    const bool plainColours =
        (info.jpeg_color_space == JCS_GRAYSCALE && info.num_components == 1) ||
        ((info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB) &&
         info.num_components == 3);
    if (!plainColours)
        return JpegProblem::ColourSpace;
    const std::uint64_t pixels = static_cast<std::uint64_t>(info.image_width) *
                                 static_cast<std::uint64_t>(info.image_height);
    if (info.image_width == 0 || info.image_height == 0)
        return JpegProblem::Corrupt;
    if (pixels > MaxPicturePixels)
        return JpegProblem::TooLarge;
    // QImage's own pixel layout on a little-endian machine, so the picture needs no conversion
    // to be shown.
    info.out_color_space = JCS_EXT_BGRX;
    errors.Problem = JpegProblem::NoMemory;
    image = QImage(static_cast<int>(info.image_width), static_cast<int>(info.image_height),
                   QImage::Format_RGB32);
    if (image.isNull())
        return JpegProblem::NoMemory;
    errors.Problem = JpegProblem::Corrupt;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return JpegProblem::Corrupt;
    }
    jpeg_finish_decompress(&info);
    return JpegProblem::None;
}

}  // namespace

DecodedPicture DecodeJpeg(const QByteArray& bytes) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "JCS_EXT_BGRX is QImage's RGB32 only here");
    DecodedPicture result;
    // A JPEG starts with SOI; anything else (a PNG renamed, an empty file) is not handed to
    // libjpeg at all.
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8) {
        result.Problem = JpegProblem::NotJpeg;
        return result;
    }
    jpeg_decompress_struct info{};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = JumpBack;
    errors.Base.emit_message = EmitMessage;
    errors.Base.output_message = Silent;
    QImage image;
    result.Problem = Decode(info, errors, bytes, image);
    jpeg_destroy_decompress(&info);
    if (result.Problem == JpegProblem::None)
        result.Image = std::move(image);
    return result;
}

DecodedPicture LoadJpegFile(const QString& path) {
    const FileBytes file = ReadRegularFile(path, MaxJpegFileBytes);
    if (file.Problem != FileProblem::None) {
        DecodedPicture result;
        result.Problem = JpegProblem::Unreadable;
        return result;
    }
    return DecodeJpeg(file.Bytes);
}

QImage DecodedImage(const QString& path) {
    return LoadJpegFile(path).Image;
}

}  // namespace velora::platform::jpeg
