/*
 * Hosts the table in a tool window over the main window; its content is either handed in or built
 * once by a stored maker, which Content runs on first need and which showing triggers.
 */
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
    // Reparented to the host, so Qt deletes it along with the window.
    content->setParent(this);
    layout()->addWidget(content);
    m_content = content;
}

void TableWindowHost::SetContentMaker(std::function<void()> make) {
    m_make = std::move(make);
}

QWidget* TableWindowHost::Content() {
    if (m_content == nullptr && m_make) {
        // Taken first: a maker that asks for the content again gets none instead of a loop.
        const std::function<void()> make = std::move(m_make);
        m_make = nullptr;
        make();
    }
    return m_content;
}

void TableWindowHost::setVisible(bool visible) {
    // Builds the content before the window is shown, so a window with a maker does not appear
    // empty.
    if (visible)
        Content();
    QWidget::setVisible(visible);
}

}  // namespace velora::core::ui
