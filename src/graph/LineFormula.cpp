/*
 * Presets, reads and applies the form that types the marked rectangle's corners or the last stored
 * line's ends as numbers. StartLineFormula fills the four texts from the state, and
 * ReadLineFormula turns them into numbers. ApplyLineFormula then updates the state with those
 * numbers and returns the figures in drawing order: the old shape first, then the new one.
 */
#include "graph/LineFormula.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/NumberText.h"
#include "graph/AxesSettings.h"
#include "graph/FormatChoice.h"
#include "graph/MouseTools.h"

namespace velora::graph {

LineFormulaForm StartLineFormula(core::AppState& state, bool rectangle) {
    LineFormulaForm form;
    form.Rectangle = rectangle;
    form.Caption = rectangle ? QStringLiteral("Muserektangel") : QStringLiteral("Ret linie:");
    const auto& colours = ColourGridPalette();
    const core::ColourValue tool = state.Graphics.ToolColour;
    // A tool colour outside the colour grid's palette falls back to black.
    form.Colour =
        std::find(colours.begin(), colours.end(), tool) != colours.end() ? tool : core::ColourBlack;
    const QChar d = state.Config.DecimalSeparator;
    const auto put = [&form, d](double x1, double y1, double x2, double y2) {
        // Two decimals with the configured decimal character.
        form.Fields = {core::FixedText(x1, 2, d), core::FixedText(y1, 2, d),
                       core::FixedText(x2, 2, d), core::FixedText(y2, 2, d)};
    };
    auto& m = state.Marked;
    if (rectangle) {
        if (m.RectMarked) {
            RecomputeMarkedRange(state);
            put(m.Left, m.Bottom, m.Right, m.Top);
        } else {
            // With no rectangle marked, the fields stay "0" and the marked range becomes the
            // store's whole range.
            m.First = state.Store.RangeFirst;
            m.Last = state.Store.RangeLast;
        }
        return form;
    }
    const auto& t = state.Tools;
    // The last stored line sits at LineCount - 1; with none stored the fields stay "0".
    if (t.LineCount >= 1) {
        const core::StoredLine& l = t.StoredLines[static_cast<std::size_t>(t.LineCount - 1)];
        put(l.X1, l.Y1, l.X2, l.Y2);
    }
    return form;
}

std::variant<std::array<double, 4>, int> ReadLineFormula(const std::array<QString, 4>& fields) {
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto v = ParseUserNumber(fields[i]);
        // Stops at the first field that does not read; for example, "1", "x", "2", "3" gives 1.
        if (!v)
            return static_cast<int>(i);
        values[i] = *v;
    }
    return values;
}

FigureList ApplyLineFormula(core::AppState& state, const PlotScale& scale, QSize picture,
                            bool rectangle, const std::array<double, 4>& v,
                            core::ColourValue colour) {
    FigureList figures;
    const QPoint p1(scale.PixelX(v[0]), scale.PixelY(v[1]));
    const QPoint p2(scale.PixelX(v[2]), scale.PixelY(v[3]));
    auto& t = state.Tools;
    // The picture zoom serves as the line width, at least 1.
    const int width = std::max<int>(t.PictureZoom, 1);
    if (rectangle) {
        // Read before EraseMarkedRectangle runs; only a rectangle that was marked beforehand is
        // moved.
        const bool marked = state.Marked.RectMarked;
        for (const ToolFigure& f : EraseMarkedRectangle(state))
            figures.Add(f);
        state.Graphics.ToolColour = colour;
        // Corners that clamp to no width or height mark nothing.
        if (marked && SetMarkedCorners(state, p1, p2, picture)) {
            for (const ToolFigure& f : DrawMarkedRectangle(state))
                figures.Add(f);
            RecomputeMarkedRange(state);
        }
        return figures;
    }
    if (t.LineCount >= 1) {
        const core::StoredLine& l = t.StoredLines[static_cast<std::size_t>(t.LineCount - 1)];
        // The old line is drawn again in the old tool colour, before ToolColour is replaced.
        figures.Add(ToolFigure::Line(QPoint(scale.PixelX(l.X1), scale.PixelY(l.Y1)),
                                     QPoint(scale.PixelX(l.X2), scale.PixelY(l.Y2)), width,
                                     state.Graphics.ToolColour));
    }
    state.Graphics.ToolColour = colour;
    figures.Add(ToolFigure::Line(p1, p2, width, colour));
    // With no stored line, the typed values become the first one.
    if (t.LineCount == 0)
        t.LineCount = 1;
    // Overwrites the last line; it never adds one.
    t.StoredLines[static_cast<std::size_t>(t.LineCount - 1)] = {v[0], v[1], v[2], v[3], colour};
    return figures;
}

}  // namespace velora::graph
