/*
 * A watcher object, owned by the window, waits for the window's first paint. It then queues the
 * icon setting for the next event-loop pass and deletes itself. As the window's child, it also
 * goes with the window if no paint ever comes.
 */
#include "app/ui/DeferredWindowIcon.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace velora::app::ui {

namespace {

class FirstPaintWatch : public QObject {
  public:
    FirstPaintWatch(QWidget& window, std::function<QIcon()> makeIcon)
        : QObject(&window), m_makeIcon(std::move(makeIcon)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Removed on the first paint, so later paints queue no second icon. The event itself
            // still goes on to the window.
            watched->removeEventFilter(this);
            // After the paint has reached the screen, not inside it.
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(m_makeIcon());
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<QIcon()> m_makeIcon;
};

}  // namespace

void SetWindowIconAfterFirstPaint(QWidget& window, std::function<QIcon()> makeIcon) {
    new FirstPaintWatch(window, std::move(makeIcon));
}

}  // namespace velora::app::ui
