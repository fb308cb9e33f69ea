#pragma once
// Photographs for the spectrum picture mode, decoded with libjpeg-turbo. A broken or hostile
// file must never end the program: libjpeg's own error handler calls exit(), so ours jumps back
// and the decode fails instead. Sizes are checked from the header before any pixel is allocated.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

namespace velora::platform::jpeg {

enum class JpegProblem {
    None,
    Unreadable,   // the file could not be read (missing, a folder, too big for the cap)
    NotJpeg,      // no JPEG header (an empty file, a PNG with a JPEG name)
    Corrupt,      // the header or the scan is broken or cut short
    ColourSpace,  // CMYK, YCCK or another number of components than 1 or 3
    TooLarge,     // more pixels than MaxPicturePixels
    NoMemory,     // the picture could not be allocated
};

// 100 megapixels: far beyond any classroom camera, and still an allocation a laptop survives.
inline constexpr std::uint64_t MaxPicturePixels = 100'000'000;
// A JPEG of 100 megapixels is well below this; the cap keeps a huge file from being read at all.
inline constexpr qint64 MaxJpegFileBytes = 512LL * 1024 * 1024;

struct DecodedPicture {
    JpegProblem Problem = JpegProblem::None;
    // Format_RGB32, grayscale expanded to grey RGB; no EXIF rotation (the spectroscope's photo
    // is measured as the sensor took it).
    QImage Image;
    bool Ok() const { return Problem == JpegProblem::None; }
};

DecodedPicture DecodeJpeg(const QByteArray& bytes);
DecodedPicture LoadJpegFile(const QString& path);
// The picture of the file, or a null image when it cannot be shown: what the picture mode asks.
QImage DecodedImage(const QString& path);

}  // namespace velora::platform::jpeg
