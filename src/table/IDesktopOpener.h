#pragma once
// Opens a written file with the desktop's program for its type (the spreadsheet copy). The
// window installs one that asks the desktop; tests install one that records the path.

#include <QString>

namespace velora::table {

class IDesktopOpener {
  public:
    virtual ~IDesktopOpener() = default;
    // False when no program could be started for the file.
    virtual bool Open(const QString& path) = 0;
};

}  // namespace velora::table
