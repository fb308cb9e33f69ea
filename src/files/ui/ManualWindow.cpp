/*
 * Shows the shipped HTML manual in its own top-level window: a QTextBrowser, plus a link that
 * hands the page to the system browser. ShowManual reuses a ManualWindow already among the main
 * window's children and creates one only when none exists and the page is found, so asking again
 * brings the same window forward.
 */
#include "files/ui/ManualWindow.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/MessageDialog.h"
#include "core/text/SharedDataFiles.h"

namespace velora::files::ui {

ManualWindow::ManualWindow(core::AppState& state, const QString& page, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_page(page) {
    setObjectName(QStringLiteral("ManualWindow"));
    setWindowTitle(QStringLiteral("Vejledning"));
    auto* layout = new QVBoxLayout(this);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("ManualText"));
    // Links inside the manual open in the system browser, not in this view.
    m_text->setOpenExternalLinks(true);
    m_text->setSource(QUrl::fromLocalFile(page));
    layout->addWidget(m_text);
    auto* outside = new QLabel(QStringLiteral("<a href=\"outside\">Åbn i browseren</a>"), this);
    outside->setObjectName(QStringLiteral("ManualOutside"));
    // The link's target is ignored: any activation opens the whole manual page outside.
    connect(outside, &QLabel::linkActivated, this, [this] { OpenOutside(); });
    layout->addWidget(outside);
    resize(640, 720);
}

void ManualWindow::OpenOutside() {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_page))) {
        core::MessageDialog(m_state, QStringLiteral("Kunne ikke aktiver web"), core::KindWarning,
                            core::BtnOK);
    }
}

void ShowManual(core::AppState& state, QWidget* mainWindow) {
    // findChild searches the main window's children recursively for an existing manual window.
    auto* window = mainWindow->findChild<ManualWindow*>();
    if (!window) {
        const QString page = core::text::FindShippedFile(QStringLiteral("manual/velora.html"));
        // An empty path means the manual file was not found, so a warning is shown and no window
        // is made.
        if (page.isEmpty()) {
            core::MessageDialog(state, QStringLiteral("Vejledningen findes ikke"),
                                core::KindWarning, core::BtnOK);
            return;
        }
        window = new ManualWindow(state, page, mainWindow);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace velora::files::ui
