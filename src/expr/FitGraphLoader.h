#pragma once
// Loads a data file for the command line's "fit" through the program's one file read (".DAT",
// ".MUS", or ".LYD" as the window opens it): the points of its first graph, which is the active
// graph of a freshly opened file. A report of rows that were not kept is left in StatusText.

#include <QString>

namespace velora::core {
class AppState;
}

namespace velora::expr {

bool LoadGraphForFit(core::AppState& state, const QString& path, QString& error);

}  // namespace velora::expr
