/*
 * Builds the meter tool window, a right-aligned plain-text label in large bold digits; Open
 * switches it on with a caption and a digit size, and ShowReading then replaces the label's text
 * with each reading.
 */
#include "core/ui/MeterWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velora::core::ui {

MeterWindow::MeterWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool) {
    setObjectName(QStringLiteral("FMeter"));
    setWindowTitle(QStringLiteral("Meter:"));
    m_reading = new QLabel(this);
    m_reading->setObjectName(QStringLiteral("MeterLabel"));
    m_reading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_reading->setTextFormat(Qt::PlainText);
    QFont big = m_reading->font();
    big.setPointSize(28);
    big.setBold(true);
    m_reading->setFont(big);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_reading);
    resize(260, 90);
}

void MeterWindow::Open(const QString& caption, int pointSize) {
    setWindowTitle(caption);
    QFont big = m_reading->font();
    big.setPointSize(pointSize);
    m_reading->setFont(big);
    // The old reading goes, and the window is fitted to the new digit size before it is shown and
    // raised.
    m_reading->clear();
    adjustSize();
    show();
    raise();
}

void MeterWindow::ShowReading(const QString& text) {
    m_reading->setText(text);
}

}  // namespace velora::core::ui
