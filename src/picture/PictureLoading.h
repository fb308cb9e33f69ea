#pragma once
// Opening pictures: the open command's picture hook and "Næste" of a picture series. The
// decoder is handed in, since the logic may not call the operating-system layer itself.

#include <QImage>
#include <QString>
#include <functional>

namespace velora::core {
class AppState;
}
namespace velora::files {
struct TaskFiles;
}

namespace velora::picture {

struct PictureSession;

// The decoded picture, or a null image when the file cannot be read as a picture.
using PictureDecoder = std::function<QImage(const QString& path)>;

// Decodes and shows the picture: on failure the warning "billede kunne ikke åbnes", and the
// shown picture, the table and the calibration stay as they were.
bool LoadPicture(core::AppState& state, PictureSession& session, const PictureDecoder& decode,
                 const QString& path);

// The open command reads ".JPG"/".JPE" through LoadPicture.
void FillPictureHook(files::TaskFiles& files, PictureSession& session, PictureDecoder decode);

// The number after current among count pictures, the first again after the last.
int NextPictureNumber(int current, int count);

// "Næste": the next file of the series, opened as the open command opens it. False when there
// is no series or the picture cannot be opened.
bool NextPicture(core::AppState& state, files::TaskFiles& files);

}  // namespace velora::picture
