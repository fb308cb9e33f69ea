#pragma once
// What the format dialog ("Typer: linie, mærke...") edits: the line and marker styles of one
// column at a time, grid and axis types and colours, and the spread bars. The dialog works on
// this copy; OK applies it to the state, Cancel simply drops it.

#include <QColor>
#include <array>
#include <cstdint>
#include <vector>

#include "core/GraphState.h"
#include "graph/Colours.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

// The four picture lists of the dialog.
enum class StyleList { Line, Marker, Grid, Axis };

// How many pictures each list offers: line types 0..5, marker types 0..6, grid types 0..5 and
// the five axis types 1, 5, 6, 7, 8.
int StyleListCount(StyleList list);

// The axis type at a position of the axis list, and the position that shows a type; -1 for types
// the list does not offer (2, 3 and 4 belong to the counting and spectrum views).
std::uint16_t AxisTypeAt(int position);
int AxisPositionOf(std::uint16_t axisType);

// The colours of the 2 x 8 grid, dark row first.
const std::array<core::ColourValue, 16>& ColourGridPalette();

class FormatChoice {
  public:
    explicit FormatChoice(const core::AppState& state);

    // The graph chooser: column 1, then every column 2..19 that is on.
    const std::vector<int>& Graphs() const { return m_graphs; }
    int GraphIndex() const { return m_graphIndex; }
    bool GraphChooserEnabled() const { return m_chooserEnabled; }
    // Edits the column of entry `index` from now on and makes it the active graph.
    void ChooseGraph(int index);
    int EditedColumn() const { return m_graphs[static_cast<std::size_t>(m_graphIndex)]; }
    std::uint16_t ActiveGraph() const { return m_activeGraph; }

    // The picture a list shows as chosen; -1 when the stored type is not one it offers.
    int Position(StyleList list) const;
    // Ignored for positions outside the list, and for the grid and axis lists while locked.
    void SetPosition(StyleList list, int position);

    core::ColourValue Colour(StyleList list) const;
    void SetColour(StyleList list, core::ColourValue colour);

    bool ShowSpread() const { return m_showSpread; }
    void SetShowSpread(bool on) { m_showSpread = on; }

    // Logarithmic axes: the grid and axis lists are locked to no grid and the box.
    bool AxesLocked() const { return m_axesLocked; }

    const core::GraphSet& Styles() const { return m_styles; }
    std::uint16_t GridType() const { return m_gridType; }
    std::uint16_t AxisType() const { return m_axisType; }

  private:
    core::GraphSet m_styles;
    std::vector<int> m_graphs;
    int m_graphIndex = 0;
    bool m_chooserEnabled = false;
    std::uint16_t m_activeGraph = 1;
    std::uint16_t m_gridType = 1;
    std::uint16_t m_axisType = 1;
    core::ColourValue m_gridColour = core::ColourSilver;
    core::ColourValue m_axisColour = core::ColourBlack;
    bool m_showSpread = false;
    bool m_axesLocked = false;
};

// The dialog is refused while the spectrum picture is shown instead of the graph.
bool FormatDialogAllowed(const core::AppState& state);

// OK: the styles, active graph, grid and axis settings and the spread switch go into the state.
// Returns true when the axis type changed.
bool ApplyFormat(core::AppState& state, const FormatChoice& choice);

// After OK: new axis labels, then a new scale for a new axis type, or else a plain redraw.
void FinishFormat(core::AppState& state, bool axisTypeChanged);

}  // namespace velora::graph
