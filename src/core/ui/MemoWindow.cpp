#include "core/ui/MemoWindow.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace velora::core::ui {

namespace {

// "Courier New" where it is installed, otherwise the system's fixed font: the terminal's
// listings line up in columns.
QFont MemoFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    return font;
}

}  // namespace

MemoWindow::MemoWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool) {
    setObjectName(QStringLiteral("Fmemo"));
    setWindowTitle(QStringLiteral("Velora Memo"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette palette = m_memo->palette();
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE8));  // 15269887, a pale yellow
    m_memo->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_memo);
    resize(360, 260);
}

void MemoWindow::ChooseFont() {
    if (m_fontChosen)
        return;
    m_fontChosen = true;
    m_memo->setFont(MemoFont());
}

QFont MemoWindow::TextFont() {
    ChooseFont();
    return m_memo->font();
}

void MemoWindow::showEvent(QShowEvent* event) {
    ChooseFont();
    QWidget::showEvent(event);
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
