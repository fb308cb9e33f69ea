#include "core/ui/MemoWindow.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace velora::core::ui {

MemoWindow::MemoWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool) {
    setObjectName(QStringLiteral("Fmemo"));
    setWindowTitle(QStringLiteral("Velora Memo"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_memo);
    resize(360, 260);
}

void MemoWindow::Append(const QString& line) {
    m_memo->appendPlainText(line);
}
// The link's progress line counts up while the program waits on the line, so it is painted at
// once.
void MemoWindow::ReplaceLastLine(const QString& line) {
    if (m_memo->document()->isEmpty()) {
        Append(line);
    } else {
        QTextCursor cursor(m_memo->document()->lastBlock());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(line);
    }
    if (m_memo->isVisible())
        m_memo->repaint();
}
void MemoWindow::Clear() {
    m_memo->clear();
}
QStringList MemoWindow::Lines() const {
    const QString text = m_memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

}  // namespace velora::core::ui
