// Size dialog rules. The window keeps its margins around the picture, so the window grows or
// shrinks by exactly what the picture does.

#include "graph/GraphSize.h"

#include <algorithm>

#include "core/IntegerText.h"

namespace velora::graph {

QSize MaxGraphSize(QSize screen, QSize window, QSize picture) {
    return QSize(std::max(MinGraphWidth, screen.width() - (window.width() - picture.width())),
                 std::max(MinGraphHeight, screen.height() - (window.height() - picture.height())));
}

QString GraphSizeHint(int least, int most) {
    return QStringLiteral(" [") + core::IntegerText(least) + QStringLiteral(";") +
           core::IntegerText(most) + QStringLiteral("]");
}

bool PresetFits(QSize preset, QSize maximum) {
    return preset.width() <= maximum.width() && preset.height() <= maximum.height();
}

QSize WindowSizeForGraph(QSize wanted, QSize window, QSize picture) {
    return window + (wanted - picture);
}

}  // namespace velora::graph
