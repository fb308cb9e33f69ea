#pragma once
// "Tabel": the table's tool window, made at start-up and shown by "Vis &Tabel". The table
// itself (grid, commands) is placed into it by SetContent.

#include <QWidget>

namespace velora::core::ui {

class TableWindowHost final : public QWidget {
    Q_OBJECT
  public:
    explicit TableWindowHost(QWidget* mainWindow);
    void SetContent(QWidget* content);
};

}  // namespace velora::core::ui
