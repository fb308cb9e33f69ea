#pragma once
// "Tabel": the table's tool window, made at start-up and shown by "Vis &Tabel". The table
// itself (grid, commands) is placed into it by SetContent, or made by a maker the first time
// the window shows or its content is asked for, so that a start does not build a window that
// may never be opened.

#include <QWidget>
#include <functional>

namespace velora::core::ui {

class TableWindowHost final : public QWidget {
    Q_OBJECT
  public:
    explicit TableWindowHost(QWidget* mainWindow);
    void SetContent(QWidget* content);
    // make builds the content and places it with SetContent.
    void SetContentMaker(std::function<void()> make);
    // The content, made now if it was not yet; none while there is neither content nor maker.
    QWidget* Content();
    void setVisible(bool visible) override;

  private:
    QWidget* m_content = nullptr;
    std::function<void()> m_make;
};

}  // namespace velora::core::ui
