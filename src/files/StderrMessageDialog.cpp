/*
 * Writes each message as one stderr line, its caption then its label text, and answers with the
 * cancel result of its buttons.
 */
#include "files/StderrMessageDialog.h"

#include <cstdio>

#include "files/MessageDialogForm.h"

namespace velora::files {

int StderrMessageDialog::Show(const QString& text, int kind, core::MessageButtons buttons) {
    QString line = FaceOfKind(kind).Caption + QStringLiteral(": ") + MessageLabelText(text);
    // Line breaks become blanks, so a message always stays on one line.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return core::CancelResult(buttons);
}

}  // namespace velora::files
