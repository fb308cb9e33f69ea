#pragma once
// Opens a file with the desktop's default program for its type.

#include "table/IDesktopOpener.h"

namespace velora::table::ui {

class QtDesktopOpener final : public IDesktopOpener {
  public:
    bool Open(const QString& path) override;
};

}  // namespace velora::table::ui
