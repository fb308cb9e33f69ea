#pragma once
// The titration commands on the state: opening the model, computing its curve into the store
// (as graph 1, or as the model curve over a measured curve), the pK lines, the memo summary, the
// population in the table and the equivalence points of a measured curve. The model window and
// the command line call these after they have put the typed values into the settings.

namespace velora::core {
class AppState;
}

namespace velora::graph {

// The slot of the store's resets: "Model" and "ækv." up, the model no longer tied to the data.
void TitrationModelOff(core::AppState& state);

// "Model": false when the press switched the model off again (the curve over the data is
// removed and the window is not shown); true when the model window is to be shown.
bool OpenTitrationModel(core::AppState& state);

// The curve from the settings: graph 1 at evenly spaced volumes, or the model curve at the
// volumes of the measured curve; then the graph is redrawn (autoscaled for a new graph).
void ComputeTitrationCurve(core::AppState& state);

// "pKs" down or up; up redraws without the lines (the caller computes again).
void SetPkLines(core::AppState& state, bool down);

// "Memo": the model's summary in the memo.
void AddMemoSummary(core::AppState& state);

// "popula": the share of every form of the acid in percent into the table; false when refused
// (the message was shown).
bool PopulationToTable(core::AppState& state);

// FindEquivalencePoints: true when points were found (memo lines written, lines drawn).
bool FindEquivalencePoints(core::AppState& state);

// "ækv.": hides the points shown, or searches; the answer is whether points are shown now.
bool ToggleEquivalencePoints(core::AppState& state);

}  // namespace velora::graph
