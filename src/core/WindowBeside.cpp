#include "core/WindowBeside.h"

#include <algorithm>
#include <array>

namespace velora::core {

namespace {

// The window moved into the screen as far as it fits (a larger window keeps its top-left corner
// on the screen).
QPoint InsideScreen(QPoint p, QSize size, const QRect& screen) {
    const int x = std::max(std::min(p.x(), screen.right() + 1 - size.width()), screen.left());
    const int y = std::max(std::min(p.y(), screen.bottom() + 1 - size.height()), screen.top());
    return {x, y};
}

}  // namespace

QPoint PlaceBeside(const QRect& other, const QRect& window, const QRect& screen) {
    if (!window.intersects(other))
        return window.topLeft();
    const QSize size = window.size();
    struct Side {
        QPoint At;
        int Room;  // free pixels on that side of `other`, across the direction it moves in
        int Need;
    };
    const std::array<Side, 4> sides = {{
        {QPoint(other.right() + 1, window.top()), screen.right() - other.right(), size.width()},
        {QPoint(other.left() - size.width(), window.top()), other.left() - screen.left(),
         size.width()},
        {QPoint(window.left(), other.bottom() + 1), screen.bottom() - other.bottom(),
         size.height()},
        {QPoint(window.left(), other.top() - size.height()), other.top() - screen.top(),
         size.height()},
    }};
    const Side* best = &sides[0];
    for (const Side& side : sides) {
        if (side.Room >= side.Need)
            return InsideScreen(side.At, size, screen);
        if (side.Room - side.Need > best->Room - best->Need)
            best = &side;
    }
    return InsideScreen(best->At, size, screen);
}

}  // namespace velora::core
