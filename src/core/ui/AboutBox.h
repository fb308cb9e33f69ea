#pragma once
// "&Om Velora": the version and a short text about the program.

#include <QDialog>

namespace velora::core::ui {

class AboutBox final : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent);
};

}  // namespace velora::core::ui
