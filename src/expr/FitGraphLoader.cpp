#include "expr/FitGraphLoader.h"

#include <QFile>
#include <vector>

#include "core/AppState.h"
#include "expr/FitVerb.h"
#include "files/GraphFile.h"

namespace velora::expr {

bool LoadGraphForFit(core::AppState& state, const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open '") + path + QStringLiteral("'");
        return false;
    }
    const files::LoadedGraph graph =
        files::ParseGraphFile(file.readAll(), state.Config.ListSeparator);
    if (!graph.Ok) {
        error = graph.Error;
        return false;
    }
    std::vector<double> x, y;
    x.reserve(graph.Rows.size());
    y.reserve(graph.Rows.size());
    for (const auto& row : graph.Rows) {
        x.push_back(row[0]);
        y.push_back(row[1]);
    }
    PutGraphPoints(state, x, y);
    return true;
}

}  // namespace velora::expr
