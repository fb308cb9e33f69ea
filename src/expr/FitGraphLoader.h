#pragma once
// Loads a graph file (".DAT") for the command line's "fit": the points of its first graph,
// which is the active graph of a freshly opened file.

#include <QString>

namespace velora::core {
class AppState;
}

namespace velora::expr {

bool LoadGraphForFit(core::AppState& state, const QString& path, QString& error);

}  // namespace velora::expr
