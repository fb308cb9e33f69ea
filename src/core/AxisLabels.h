#pragma once
// The axis names as drawn at the axes (XLabel, YLabel) and as shown in the status bar's x and y
// fields, derived from XName/YName and the active diff/ln transform.

#include <QString>
#include <cstdint>
#include <utility>

namespace velora::core {

class AppState;

// Parts of AxisTransform: x 0/1 (ln x)/2 (log axis), y 0/4 (ln y)/8 (log axis), or 16 (dy/dt).
inline constexpr std::uint16_t TransformLnX = 1;
inline constexpr std::uint16_t TransformLogX = 2;
inline constexpr std::uint16_t TransformLnY = 4;
inline constexpr std::uint16_t TransformLogY = 8;
inline constexpr std::uint16_t TransformDerivative = 16;

inline bool LogXAxis(std::uint16_t t) {
    return (t & 3u) == TransformLogX;
}
inline bool LogYAxis(std::uint16_t t) {
    return (t & 12u) == TransformLogY;
}

// The labels drawn at the axes: {XLabel, YLabel}.
std::pair<QString, QString> AxisLabels(const QString& xName, const QString& yName,
                                       std::uint16_t transform);

// The short names of the status bar, without the ":" that the panels add.
std::pair<QString, QString> AxisShortNames(const QString& xName, const QString& yName,
                                           std::uint16_t transform);

// Rebuilds XLabel/YLabel from the store and shows the short names in the status bar.
void RebuildAxisLabels(AppState& state);

// Writes the short names followed by ":" into the status bar's x and y fields.
void ShowAxisNames(AppState& state);

}  // namespace velora::core
