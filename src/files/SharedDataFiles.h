#pragma once
// Files shipped with the program (the manual page, list files): found in the installed
// share/velora folder, or in the source tree's data folder when run from a build.

#include <QString>

namespace velora::files {

// The full path of a shipped file (relative to the data folder), or empty when not found.
QString FindShippedFile(const QString& relativePath);

}  // namespace velora::files
