#pragma once
// The stepwise searches of the analysis tools: the next zero and the next maximum or minimum of
// the active graph, each starting after the point where the last search stopped and wrapping to
// the start of the interval. Pure functions over the store's arrays and the search cursor; the
// commands (graph/AnalysisCommands) show what they find.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace velora::graph {

// f(t) of the model function for the refinements of the mathematics mode; nothing on an error.
using ModelValueAt = std::function<std::optional<double>(double t)>;

struct SearchData {
    std::span<const double> X;
    std::span<const double> Y;
    std::uint32_t First = 0;  // the interval: the marked rectangle's points, or the plotted ones
    std::uint32_t Last = 0;
    bool RectMarked = false;
    double RectBottom = 0.0;  // world y of the rectangle's lower edge: maxima must rise above it
    double RectTop = 0.0;
    ModelValueAt Model;           // set in the mathematics mode with no transform: refinements
    bool RefineParabola = false;  // measured points with no transform: the vertex of a parabola
};

// Where a search starts: the point after the cursor, wrapped into the interval. Empty when the
// interval has fewer than two points. wrapped: the cursor was past the end (not a first search).
struct SearchStart {
    std::uint32_t Index = 0;
    bool Wrapped = false;
};
std::optional<SearchStart> StartOfSearch(const SearchData& d, std::uint32_t cursor);

struct ZeroFound {
    bool Found = false;
    double X = 0.0;           // the zero (interpolated, refined in the mathematics mode)
    std::uint32_t Index = 0;  // the point the search stopped at
    std::uint32_t NextCursor = 0;
};
ZeroFound FindZero(const SearchData& d, std::uint32_t start);

enum class ExtremumKind { Minimum = 1, Maximum = 2 };

struct ExtremumFound {
    std::uint32_t Index = 0;  // where the search stopped
    double X = 0.0;           // refined where the point lies inside the interval
    double Value = 0.0;
    bool Real = false;  // a peak (or dip): reported; a climb to the interval's end is not
};
ExtremumFound FindExtremum(const SearchData& d, std::uint32_t start, ExtremumKind kind);

}  // namespace velora::graph
