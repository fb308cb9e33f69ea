#pragma once
// "Forskrift for linie": the corner points of the marked rectangle or the ends of the last
// straight line typed as numbers, and the colour of the tools. The dialog only moves texts;
// this file presets them, reads them and applies them.

#include <QSize>
#include <QString>
#include <array>
#include <variant>

#include "core/GraphState.h"
#include "graph/MouseToolMachine.h"
#include "graph/PlotScale.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

struct LineFormulaForm {
    bool Rectangle = true;  // the rectangle's corners, else the last line's ends
    QString Caption;
    // Punkt 1 X, Punkt 1 Y, Punkt 2 X, Punkt 2 Y.
    std::array<QString, 4> Fields{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("0")};
    core::ColourValue Colour = core::ColourBlack;
};

// The form as the dialog opens for the rectangle or the line tool.
LineFormulaForm StartLineFormula(core::AppState& state, bool rectangle);

// The four numbers ("," or "." as decimal point), or the index of the first that does not read.
std::variant<std::array<double, 4>, int> ReadLineFormula(const std::array<QString, 4>& fields);

// OK: the rectangle moves to the corners (clamped to the picture), or the last line to the
// ends; ToolColour becomes the colour. The figures to draw on the picture, in order.
FigureList ApplyLineFormula(core::AppState& state, const PlotScale& scale, QSize picture,
                            bool rectangle, const std::array<double, 4>& values,
                            core::ColourValue colour);

}  // namespace velora::graph
