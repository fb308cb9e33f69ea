#pragma once
// "Vejledning": the manual shipped with the program, shown in a window of its own (a text
// browser reads the HTML, so no web browser is needed), with a link that opens the same page in
// the desktop's browser.

#include <QWidget>

class QTextBrowser;

namespace velora::core {
class AppState;
}

namespace velora::files::ui {

class ManualWindow final : public QWidget {
    Q_OBJECT
  public:
    // page: the manual's HTML file.
    ManualWindow(core::AppState& state, const QString& page, QWidget* parent);
    QTextBrowser* Text() const { return m_text; }

  private:
    void OpenOutside();

    core::AppState& m_state;
    QString m_page;
    QTextBrowser* m_text;
};

// F1: the manual window in front (made at the first call), or why the manual cannot be shown.
void ShowManual(core::AppState& state, QWidget* mainWindow);

}  // namespace velora::files::ui
