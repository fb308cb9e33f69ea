/*
 * Holds and applies the format dialog's working copy of the graph styles. FormatChoice is built
 * from the state, then takes the dialog's list and colour choices, either for the one column being
 * edited or for the shared grid and axis settings. ApplyFormat writes the copy back and reports
 * whether the axis type changed; FinishFormat must follow with that flag to rebuild labels and
 * redraw. For the line, marker and grid lists a stored type number is its own list position, while
 * the axis list maps positions through a table of five types.
 */
#include "graph/FormatChoice.h"

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/Codes.h"

namespace velora::graph {

namespace {

// Positions 0..4 of the axis list, in order; position 4 is the box.
constexpr std::array<std::uint16_t, 5> kAxisTypes = {core::AxisCross, core::AxisCrossZeroX,
                                                     core::AxisCrossZeroY, core::AxisCrossZeroBoth,
                                                     core::AxisBox};

// Two rows: the dark colours, then the light ones, as 0x00BBGGRR.
constexpr std::array<core::ColourValue, 16> kPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// The position of a stored type in a list whose positions are the types themselves.
int DirectPosition(std::uint16_t type, StyleList list) {
    // A type at or beyond the list's length has no picture and gives -1.
    return type < StyleListCount(list) ? static_cast<int>(type) : -1;
}

}  // namespace

int StyleListCount(StyleList list) {
    switch (list) {
        case StyleList::Line:
            // LineNone is the last line type, so the list holds it plus all below it.
            return core::LineNone + 1;
        case StyleList::Marker:
            return core::MarkerNone + 1;
        case StyleList::Grid:
            return core::LastGridType + 1;
        case StyleList::Axis:
            break;
    }
    // The axis list's length is the table's, five.
    return static_cast<int>(kAxisTypes.size());
}

std::uint16_t AxisTypeAt(int position) {
    // A position outside the table yields the first type instead of failing.
    if (position < 0 || position >= static_cast<int>(kAxisTypes.size()))
        return kAxisTypes[0];
    return kAxisTypes[static_cast<std::size_t>(position)];
}

int AxisPositionOf(std::uint16_t axisType) {
    for (std::size_t i = 0; i < kAxisTypes.size(); ++i) {
        if (kAxisTypes[i] == axisType)
            return static_cast<int>(i);
    }
    return -1;
}

const std::array<core::ColourValue, 16>& ColourGridPalette() {
    return kPalette;
}

FormatChoice::FormatChoice(const core::AppState& state)
    : m_styles(state.Graphics.Styles),
      m_activeGraph(state.Store.ActiveGraph),
      m_gridType(state.Graphics.GridType),
      m_axisType(state.Graphics.AxisType),
      m_gridColour(state.Graphics.GridColour),
      m_axisColour(state.Graphics.AxisColour),
      m_showSpread(state.Store.ShowSpread != 0) {
    const auto& on = state.Store.ColumnOn;
    // Column 1 is always listed, whether it is on or not.
    m_graphs.push_back(1);
    for (int k = 2; k <= core::ColumnCount; ++k) {
        if (on[k])
            m_graphs.push_back(k);
    }
    // The chooser is enabled only when column 2 is on, whatever the later columns are.
    m_chooserEnabled = on[2] != 0;
    // Start on the active graph; one that is not listed (its column is off) leaves "Graf 1".
    for (std::size_t i = 0; i < m_graphs.size(); ++i) {
        if (m_graphs[i] == m_activeGraph)
            m_graphIndex = static_cast<int>(i);
    }
    // Logarithmic axes force no grid and box axes here, matching SetScale, which always gives log
    // axes the box margins.
    m_axesLocked = core::HasLogAxis(state.Store.AxisTransform);
    if (m_axesLocked) {
        m_gridType = core::GridNone;
        m_axisType = core::AxisBox;
    }
}

void FormatChoice::ChooseGraph(int index) {
    // Out-of-range entries and the current entry are ignored.
    if (index < 0 || index >= static_cast<int>(m_graphs.size()) || index == m_graphIndex)
        return;
    // UpdateShown is called for the column being left before the switch.
    m_styles.UpdateShown(EditedColumn());
    m_graphIndex = index;
    // Choosing a graph also makes it the active graph that ApplyFormat stores.
    m_activeGraph = static_cast<std::uint16_t>(EditedColumn());
}

int FormatChoice::Position(StyleList list) const {
    const int k = EditedColumn();
    switch (list) {
        case StyleList::Line:
            return DirectPosition(m_styles.LineType[k], list);
        case StyleList::Marker:
            return DirectPosition(m_styles.MarkerType[k], list);
        case StyleList::Grid:
            return DirectPosition(m_gridType, list);
        case StyleList::Axis:
            break;
    }
    return AxisPositionOf(m_axisType);
}

void FormatChoice::SetPosition(StyleList list, int position) {
    if (position < 0 || position >= StyleListCount(list))
        return;
    // The check above keeps the cast in range; for line, marker and grid the type equals the
    // position.
    const auto type = static_cast<std::uint16_t>(position);
    const int k = EditedColumn();
    switch (list) {
        case StyleList::Line:
            m_styles.LineType[k] = type;
            break;
        case StyleList::Marker:
            m_styles.MarkerType[k] = type;
            break;
        case StyleList::Grid:
            if (!m_axesLocked)
                m_gridType = type;
            break;
        case StyleList::Axis:
            if (!m_axesLocked)
                m_axisType = AxisTypeAt(position);
            break;
    }
    // Called for the edited column after every accepted position, including the grid and axis
    // lists while locked.
    m_styles.UpdateShown(k);
}

core::ColourValue FormatChoice::Colour(StyleList list) const {
    const int k = EditedColumn();
    switch (list) {
        case StyleList::Line:
            return m_styles.LineColour[k];
        case StyleList::Marker:
            return m_styles.MarkerColour[k];
        case StyleList::Grid:
            return m_gridColour;
        case StyleList::Axis:
            break;
    }
    return m_axisColour;
}

// Colours are not locked, even with logarithmic axes.
void FormatChoice::SetColour(StyleList list, core::ColourValue colour) {
    const int k = EditedColumn();
    switch (list) {
        case StyleList::Line:
            m_styles.LineColour[k] = colour;
            break;
        case StyleList::Marker:
            m_styles.MarkerColour[k] = colour;
            break;
        case StyleList::Grid:
            m_gridColour = colour;
            break;
        case StyleList::Axis:
            m_axisColour = colour;
            break;
    }
}

bool FormatDialogAllowed(const core::AppState& state) {
    return state.Shell.PictureShown == 0;
}

bool ApplyFormat(core::AppState& state, const FormatChoice& choice) {
    auto& g = state.Graphics;
    // Compared before the state is overwritten below.
    const bool axisTypeChanged = g.AxisType != choice.AxisType();
    g.Styles = choice.Styles();
    g.Styles.UpdateShown(choice.EditedColumn());
    g.GridType = choice.GridType();
    g.AxisType = choice.AxisType();
    g.GridColour = choice.Colour(StyleList::Grid);
    g.AxisColour = choice.Colour(StyleList::Axis);
    state.Store.ActiveGraph = choice.ActiveGraph();
    state.Store.ShowSpread = choice.ShowSpread() ? 1 : 0;
    return axisTypeChanged;
}

void FinishFormat(core::AppState& state, bool axisTypeChanged) {
    core::RebuildAxisLabels(state);
    // With no points there is nothing to scale: autoscale would only refuse, and the new axes
    // would not be drawn, so an empty graph is redrawn like any other change.
    if (axisTypeChanged && state.Store.PointCount > 0) {
        state.Graph().AutoscaleSavedRangeAndRedraw();
        return;
    }
    core::ShowAxisNames(state);
    state.Graph().Redraw();
    // RangeFirst is reset to 1 only on the plain redraw path.
    state.Store.RangeFirst = 1;
}

}  // namespace velora::graph
