/*
 * Opens pictures through a decoder handed in from outside. LoadPicture decodes and passes the
 * result to ShowPicture, FillPictureHook installs LoadPicture as the file layer's picture loader,
 * and NextPicture steps through a picture series by opening its next file through the ordinary
 * open command.
 */
#include "picture/PictureLoading.h"

#include "core/AppState.h"
#include "files/OpenCommands.h"
#include "files/TaskFiles.h"
#include "picture/PictureCommands.h"
#include "picture/PictureSession.h"

namespace velora::picture {

bool LoadPicture(core::AppState& state, PictureSession& session, const PictureDecoder& decode,
                 const QString& path) {
    // Without a decoder the null image makes ShowPicture refuse with its warning.
    const QImage image = decode ? decode(path) : QImage();
    return ShowPicture(state, session, image, path);
}

void FillPictureHook(files::TaskFiles& files, PictureSession& session, PictureDecoder decode) {
    // The hook holds the session by reference, so the session must outlive the files' hooks.
    files.Hooks.LoadPicture = [&session, decode = std::move(decode)](core::AppState& state,
                                                                     const QString& path) {
        return LoadPicture(state, session, decode, path);
    };
}

// E.g. with 5 pictures: 2 gives 3, 5 gives 1, and 0 or 9 give 1.
int NextPictureNumber(int current, int count) {
    if (count <= 0)
        return 1;
    return current >= count || current < 1 ? 1 : current + 1;
}

bool NextPicture(core::AppState& state, files::TaskFiles& files) {
    if (!files.PictureSeries || files.SeriesFiles.isEmpty())
        return false;
    files.PictureNumber =
        NextPictureNumber(files.PictureNumber, static_cast<int>(files.SeriesFiles.size()));
    // PictureNumber counts from 1, hence the minus one for the list index.
    return files::OpenDataFile(state, files, files.SeriesFiles[files.PictureNumber - 1]);
}

}  // namespace velora::picture
