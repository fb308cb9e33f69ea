#pragma once
// Colours are stored as 0x00BBGGRR, as the program's files hold them; drawing and the colour
// choices of the dialogs turn them into Qt's colours and back through these two.

#include <QColor>

#include "core/GraphState.h"

namespace velora::graph {

inline QColor ToQColor(core::ColourValue c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

inline core::ColourValue FromQColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return static_cast<core::ColourValue>(rgb.red()) |
           (static_cast<core::ColourValue>(rgb.green()) << 8) |
           (static_cast<core::ColourValue>(rgb.blue()) << 16);
}

}  // namespace velora::graph
