#pragma once
// The GUI's message dialog: a new modal form for each message.

#include <QPointer>
#include <QWidget>

#include "core/MessageDialog.h"

namespace velora::files::ui {

class QtMessageDialog final : public core::IMessageDialog {
  public:
    explicit QtMessageDialog(QWidget* parent = nullptr) : m_parent(parent) {}
    int Show(const QString& text, int kind, core::MessageButtons buttons) override;

  private:
    QPointer<QWidget> m_parent;
};

}  // namespace velora::files::ui
