#include "core/ui/TableWindowHost.h"

#include <QVBoxLayout>

namespace velora::core::ui {

TableWindowHost::TableWindowHost(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool) {
    setObjectName(QStringLiteral("Ftabel"));
    setWindowTitle(QStringLiteral("Tabel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    resize(300, 420);
}

void TableWindowHost::SetContent(QWidget* content) {
    content->setParent(this);
    layout()->addWidget(content);
}

}  // namespace velora::core::ui
