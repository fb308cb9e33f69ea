#include "core/ui/WindowFit.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velora::core::ui {

void KeepInsideScreen(QWidget& window) {
    const QScreen* screen = window.isVisible() ? window.screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // The decorations, once the window manager has added them; nothing before the first show.
    const QSize decoration = window.frameGeometry().size() - window.size();
    const QSize room = area.size() - decoration;
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(std::min(window.width(), room.width()),
                      std::min(window.height(), room.height()));
    const QRect frame = window.frameGeometry();
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top())
        window.move(x, y);
}

void WidenForTitle(QWidget& window) {
    // Title bars use a bold font, often larger than the window's; the buttons, the icon and the
    // margins of the title bar take about the rest.
    QFont bold = window.font();
    bold.setBold(true);
    constexpr int kTitleBarExtra = 130;
    const int title = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) * 6 / 5;
    window.setMinimumWidth(std::max(window.minimumWidth(), title + kTitleBarExtra));
}

}  // namespace velora::core::ui
