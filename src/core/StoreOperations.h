#pragma once
// Whole-store operations: resetting the analysis state, clearing the graph or everything,
// deleting a range of points, choosing the active graph slot and copying the graph to the table.

#include <cstdint>

namespace velora::core {

class AppState;
class MeasurementStore;

// After every load, clear and graph change: transforms off, all points on, range 1..N.
void ResetAnalysisState(AppState& state);

// The analysis range, the plotted range and the mouse interval (the marked and the saved one)
// all become 1..n: what the analysis and delete commands work on after new data.
void SetWholeRange(AppState& state, std::uint32_t n);

// The silent part of "&Slet graf": counters, column flags, title and styles back to a new graph.
void ClearGraphStore(AppState& state);

// Axis names back to "x/" and "y/", graph area wiped (unless a picture is shown), titration model
// off, empty coordinate system drawn.
void ShowEmptyGraph(AppState& state, bool pictureShown);

// "&Slet graf": all data when extra columns are on (after asking), else the marked interval.
void ClearGraph(AppState& state);

// "Slet &Alt": graph, table and memo, after asking.
void ClearAll(AppState& state);

// The store holds points that nobody saved: a run's, from its end until "&Gem data".
bool HoldsUnsavedData(const AppState& state);
// Before a command replaces the data (a new run, another file): asks "Ønskes alle data
// slettet?" when they are unsaved. True when the command may go on.
bool MayReplaceData(AppState& state);
// Asks "Ønskes alle data slettet?": true on OK. For a command that has emptied the store for
// a while and asks before the points it put aside are gone for good.
bool AskDeleteAll(AppState& state);

// Deletes the points of the marked interval, after asking.
void DeleteRange(AppState& state);

// "Graf 1".."Graf 10".
void SelectActiveGraph(AppState& state, int k);

// "&Graf til Tabel" (mode 2) and the copy after a measurement (mode 1).
void CopyGraphToTable(AppState& state, int mode);
// The copy after an instrument's run: the y column shows at least the decimals of the readings,
// and the column after y keeps the instrument's second value (a pH meter's temperature).
void CopyReadingsToTable(AppState& state);

// "N: " followed by n in the status bar.
void SetPointCountText(AppState& state, std::uint32_t n);

// The bin that mirrors bin i (1-based) in an n-point transform: n - i + 2; 0 when bin i has no
// mirror inside 2..n (bin 1 is the constant part, and bins past n do not exist).
int SpectrumMirrorIndex(int i, int n);

// True when XData[first..last] rise strictly.
bool XRisesStrictly(const MeasurementStore& store, std::uint32_t first, std::uint32_t last);

}  // namespace velora::core
