#include "table/ui/QtDesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace velora::table::ui {

bool QtDesktopOpener::Open(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace velora::table::ui
