/*
 * A read-only text box that serves as a memo sink, appending lines, clearing them and returning
 * them as a list.
 */
#include "acquisition/ui/ProbeMemoBox.h"

namespace velora::acquisition::ui {

ProbeMemoBox::ProbeMemoBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setObjectName(QStringLiteral("Memo1"));
}

void ProbeMemoBox::Append(const QString& line) {
    appendPlainText(line);
    // The repaint is skipped while the box is hidden, since there is nothing on screen to update.
    if (isVisible())
        repaint();
}

void ProbeMemoBox::Clear() {
    clear();
}

QStringList ProbeMemoBox::Lines() const {
    // An empty box splits into one empty string, and that case becomes an empty list. A text
    // ending in a newline still yields an empty last line.
    QStringList lines = toPlainText().split(u'\n');
    if (lines.size() == 1 && lines.front().isEmpty())
        lines.clear();
    return lines;
}

void ProbeMemoBox::SetTextColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

}  // namespace velora::acquisition::ui
