/*
 * Shows each message on a stack-built MessageBoxWindow and returns exec's result; a deleted parent
 * becomes null.
 */
#include "files/ui/QtMessageDialog.h"

#include "files/ui/MessageBoxWindow.h"

namespace velora::files::ui {

int QtMessageDialog::Show(const QString& text, int kind, core::MessageButtons buttons) {
    MessageBoxWindow form(text, kind, buttons, m_parent.data());
    return form.exec();
}

}  // namespace velora::files::ui
