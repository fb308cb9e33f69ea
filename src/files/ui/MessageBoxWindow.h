#pragma once
// The message dialog's form: an icon, the text as plain text, and a row of buttons placed as the
// logic lays them out. Esc gives the cancel button's result, the close box gives 2.

#include <QDialog>

#include "core/MessageDialog.h"

class QLabel;
class QPushButton;

namespace velora::files::ui {

class MessageBoxWindow : public QDialog {
    Q_OBJECT
  public:
    MessageBoxWindow(const QString& text, int kind, core::MessageButtons buttons,
                     QWidget* parent = nullptr);

    QLabel* TextLabel() const { return m_label; }
    QLabel* IconLabel() const { return m_image; }
    // The button of a bit, or nullptr when the set does not hold it.
    QPushButton* Button(int bit) const;

    void reject() override;  // the close box

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* m_label = nullptr;
    QLabel* m_image = nullptr;
    QPushButton* m_buttons[core::MessageButtonCount] = {};
    int m_cancelResult = -1;  // -1: Esc does nothing
};

}  // namespace velora::files::ui
