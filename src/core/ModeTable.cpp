#include "core/ModeTable.h"

#include <array>

#include "core/AppState.h"
#include "core/AxisLabels.h"

namespace velora::core {

namespace {
constexpr std::array<ModeFace, 8> kFaces = {{
    {0, -1, 0, 0},  // nothing chosen, or an instrument chosen but not measured
    {2, 0, 2, 1},   // graph analysis: Panel1, MainMenu2, PopupMenu1
    {3, 1, 3, 0},   // measuring: Panel2, MainMenu3, PopupMenu0
    {4, 2, 4, 3},   // mathematics: panel3, MainMenu4, PopupMenu3
    {5, 3, 5, 4},   // sound: Panel4, MainMenu5, PopupMenu4
    {6, 4, 6, 6},   // gamma spectrometer: Panel5, MainMenu6, PopupMenu6
    {7, 5, 7, 5},   // titration: Panel6, MainMenu7, PopupMenu5
    {8, 6, 8, 7},   // spectrum picture: QLPanel7, MainMenu8, PopupMenu7
}};
}  // namespace

ModeFace FaceOfMode(std::uint16_t mode) {
    for (const auto& f : kFaces) {
        if (f.Mode == mode)
            return f;
    }
    return kFaces[0];
}

void EnterMode(AppState& state, std::uint16_t mode) {
    state.Shell.PanelMode = FaceOfMode(mode).Mode;
}

void EnterMathematicsFace(AppState& state) {
    auto& s = state.Store;
    state.AnalysisHooks().TitrationModelOff();
    state.Titration.ShowPk = false;
    state.Shell.InstrumentMenuEnabled = false;
    state.Shell.InstrumentMenuCaption = QStringLiteral("&Menu for apparat");
    EnterMode(state, ModeMathematics);
    s.MathMode = 1;
    s.DataKind = 2;
    s.ModelSmooth = 0;
    s.ModelGridCount = 0;
    s.XName = QStringLiteral("x/");
    s.YName = QStringLiteral("y/");
    RebuildAxisLabels(state);
    for (int k = 2; k <= ColumnCount; ++k)
        s.ColumnOn[k] = 0;
    s.ActiveGraph = 1;
    s.ShowSpread = 0;
    // A message about the data that were ("Ingen data") does not belong to the new function.
    s.StatusText.clear();
    state.Status().ShowMessage(QString());
}

}  // namespace velora::core
