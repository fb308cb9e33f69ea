#include "expr/FitGraphLoader.h"

#include <vector>

#include "core/AppState.h"
#include "expr/FitRun.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"

namespace velora::expr {

bool LoadGraphForFit(core::AppState& state, const QString& path, QString& error) {
    // The same read as "info" and the window's open: the bounded, special-file-refusing read and
    // the reader the file's name chooses, so no verb reads a file another refuses.
    if (!files::IsDataFileName(path)) {
        error = files::DataFileNameProblem(path);
        return false;
    }
    files::DataFileState data;
    const files::ReadOutcome read = files::ReadDataFile(state, data, path);
    if (!read.Ok) {
        error = QStringLiteral("cannot read '") + path + QStringLiteral("'");
        return false;
    }
    const auto& store = state.Store;
    const auto n = static_cast<std::size_t>(store.PointCount);
    std::vector<double> x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = store.XData[static_cast<long long>(i + 1)];
        y[i] = store.YData[1][static_cast<long long>(i + 1)];
    }
    PutGraphPoints(state, x, y);
    state.Store.StatusText = read.StatusText;
    return true;
}

}  // namespace velora::expr
