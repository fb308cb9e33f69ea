#pragma once
// The GUI's open and save dialogs: Qt's file dialog, modal over the main window.

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

#include "core/FileDialogs.h"

namespace velora::files::ui {

class QtFileDialogs final : public core::IFileDialogs {
  public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    QString OpenFileName(core::FileDialogRequest& request) override;
    QStringList OpenFileNames(core::FileDialogRequest& request) override;
    QString SaveFileName(core::FileDialogRequest& request) override;

  private:
    QStringList Run(core::FileDialogRequest& request, QFileDialog::FileMode mode);
    QPointer<QWidget> m_parent;
};

}  // namespace velora::files::ui
