/*
 * Shows an off-screen image at its exact size inside a widget of the same fixed size, with a
 * clickable title label at its top right. Mouse events on the widget and left-button releases on
 * the label are passed on as signals.
 */
#include "core/ui/GraphImage.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace velora::core::ui {

GraphImage::GraphImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image"));
    // paintEvent draws the whole image over the fixed-size widget, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_title = new QLabel(QStringLiteral("Titel"), this);
    m_title->setObjectName(QStringLiteral("StaticTitel"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStatusTip(QStringLiteral(" klik for at editere"));
    m_title->setCursor(Qt::PointingHandCursor);
    m_title->installEventFilter(this);
    setMouseTracking(true);
    NewPicture(QSize(100, 100));
}

void GraphImage::mousePressEvent(QMouseEvent* event) {
    Q_EMIT PointerPressed(event->buttons(), event->modifiers(), event->position().toPoint());
}

void GraphImage::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT PointerMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void GraphImage::mouseReleaseEvent(QMouseEvent* event) {
    // On a release, buttons() no longer contains the button that was just released.
    Q_EMIT PointerReleased(event->buttons(), event->modifiers(), event->position().toPoint());
}

void GraphImage::NewPicture(QSize size) {
    m_picture = QImage(size, QImage::Format_RGB32);
    m_picture.fill(Qt::white);
    setFixedSize(size);
    PlaceTitle();
    update();
}

void GraphImage::SetTitle(const QString& text) {
    m_title->setText(text);
    PlaceTitle();
}

void GraphImage::PlaceTitle() {
    m_title->adjustSize();
    // adjustSize runs first so the width fits the text: with a 100-pixel picture and a 40-pixel
    // label, the label lands at x 50, y 4.
    m_title->move(m_picture.width() - m_title->width() - 10, 4);
}

void GraphImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

bool GraphImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_title && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Q_EMIT TitleClicked();
        // Returning true keeps the release from reaching the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velora::core::ui
