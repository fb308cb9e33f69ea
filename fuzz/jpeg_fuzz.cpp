// Any bytes as a photograph: the decoder must fail cleanly (no exit, no crash, no leak) and
// never allocate a picture above the pixel limit.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "platform/jpeg/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto decoded = velora::platform::jpeg::DecodeJpeg(bytes);
    const auto pixels = static_cast<std::uint64_t>(decoded.Image.width()) *
                        static_cast<std::uint64_t>(decoded.Image.height());
    if (decoded.Ok() == decoded.Image.isNull() || pixels > velora::platform::jpeg::MaxPicturePixels)
        std::abort();
    return 0;
}
