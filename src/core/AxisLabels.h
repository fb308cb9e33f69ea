#pragma once
// The axis names as drawn at the axes (XLabel, YLabel) and as shown in the status bar's x and y
// fields, derived from XName/YName and the active diff/ln transform.

#include <QString>
#include <cstdint>
#include <utility>

#include "core/Codes.h"

namespace velora::core {

class AppState;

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
