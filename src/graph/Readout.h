#pragma once
// The coordinate readout of the status panels and the readout cross that marks a found point:
// the texts the x and y panels show for a world point (label factors, logarithmic axes, note
// names while "Tone" is down), the held readout of the analysis tools, the cross (drawn and
// removed not-xor through the mouse slots) and the system pointer placed on a point.

#include <QString>
#include <cstdint>

namespace velora::core {
class AppState;
}

namespace velora::graph {

// ReadoutX and ReadoutY: the panel texts, the axis name and ":" first.
QString ReadoutXText(const core::AppState& state, double x);
QString ReadoutYText(const core::AppState& state, double y);

// Both panels; held: mouse moves leave them until the next press on the picture.
void ShowReadout(core::AppState& state, double x, double y, bool held = true);

// The display step of a run: point n's x and y in the panels (a held readout stays held).
void ShowPointReadout(core::AppState& state, std::uint32_t n);

// ShowCross: removes the cross that is shown, then draws it at (x, y) when show is set.
void ShowCross(core::AppState& state, bool show, double x = 0.0, double y = 0.0);

// The two halves of a short removal (the active graph changes under the cross).
void ParkCross(core::AppState& state);
void UnparkCross(core::AppState& state);

// PlacePointer: the system mouse pointer onto the world point.
void PlacePointer(core::AppState& state, double x, double y);

}  // namespace velora::graph
