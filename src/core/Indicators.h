#pragma once
// The pH indicators that colour the points of a titration ("Indika").

#include <QString>
#include <cstdint>

namespace velora::core {

class AppState;

inline constexpr int IndicatorCount = 8;  // 0 = off, 1..7

// "off", "Bromphenolblåt", ...; empty for an unknown index.
QString IndicatorName(int choice);

// Steps to the next indicator (after the last, back to off), resets the mouse interval to the
// analysis range and redraws. Returns the buttons' new hint.
QString StepIndicator(AppState& state);

}  // namespace velora::core
