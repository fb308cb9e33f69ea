#pragma once
// The rules of the size dialog "Vælg grafstørrelse:": the limits of the two fields, the preset
// sizes that fit, and the window size that gives the picture the chosen size.

#include <QSize>
#include <QString>
#include <array>

namespace velora::graph {

inline constexpr int MinGraphWidth = 50;
inline constexpr int MinGraphHeight = 40;
inline constexpr std::array<QSize, 3> GraphSizePresets = {QSize(400, 300), QSize(480, 360),
                                                          QSize(560, 420)};

// The largest picture that fits on the screen with the rest of the window around it.
QSize MaxGraphSize(QSize screen, QSize window, QSize picture);

// The hint of a field: " [50;" followed by the maximum and "]".
QString GraphSizeHint(int least, int most);

bool PresetFits(QSize preset, QSize maximum);

// The window size that makes the picture `wanted` when the window is `window` around `picture`.
QSize WindowSizeForGraph(QSize wanted, QSize window, QSize picture);

}  // namespace velora::graph
