#pragma once
// The model function f(t) that the user types and fits: its formula, the parameters a1..a5 (the
// typed text and its value), the fit window's steps and the last range of the mathematics mode.
// Plain data; velora::expr computes with it. Whether the curve is shown, its colour and "Kant"
// live with the graph (GraphState), the curve's values in the store.

#include <QString>
#include <cstdint>

#include "core/CheckedArray.h"

namespace velora::core {

inline constexpr int ModelParameterCount = 4;  // a1..a4 take part in the fit

struct ModelParameter {
    QString Text = QStringLiteral("0");  // an expression, such as "5*pi/2"
    double Value = 0.0;
};

struct ModelState {
    QString ModelFormula = QStringLiteral("t");
    CheckedArray<ModelParameter, ModelParameterCount + 2> ModelParams;  // index 1..5
    CheckedArray<double, ModelParameterCount + 1> ModelSteps;           // D1..D4, index 1..4
    // Mathematics mode: a fit step replaces the graph instead of drawing over it ("Slet graf").
    std::uint8_t MathGraphFollows = 1;
    // The x range and count the mathematics mode was last computed with.
    QString MathMinText = QStringLiteral("0");
    QString MathMaxText = QStringLiteral("10");
    double MathMin = 0.0;
    double MathMax = 10.0;
    int MathCount = 100;
};

}  // namespace velora::core
