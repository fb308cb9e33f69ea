#pragma once
// The model function f(t): computing its values for the kind of data on the graph (a curve over
// measured points, the graph itself in the mathematics mode, or the sound samples), the trial
// values a fit step makes, and the squared deviation from the active graph.
//
// The values of f at the data points are always kept in ModelTrial (1..N), also while the curve
// is drawn from a smooth grid (then ModelF holds the grid's values), so that the deviation pairs
// f(x of point i) with y of point i and never a grid value with a data point.

#include <QString>
#include <array>
#include <cstdint>

#include "core/GraphState.h"

namespace velora::core {
class AppState;
}

namespace velora::expr {

class Evaluator;

// The data kinds of the store (DataKind).
inline constexpr std::uint16_t DataKindSound = 0;
inline constexpr std::uint16_t DataKindPoints = 1;
inline constexpr std::uint16_t DataKindMathematics = 2;

// The smooth-curve choices of the dialog: "Off", "min", "middel", "max".
inline constexpr std::array<std::uint16_t, 4> ModelGridChoices = {0, 100, 1000, 3000};

// The box of the model dialog that an error belongs to, for the caret.
enum class ModelField { None, Formula, Parameter, MathMin, MathMax, MathCount };

// What the model dialog's boxes hold when OK is pressed.
struct ModelInput {
    QString Formula;
    std::array<QString, 4> Parameters;    // a1..a4
    std::uint16_t GridCount = 0;          // points only: 0, 100, 1000 or 3000
    bool Edges = false;                   // points only: "Kant"
    QString MathMin, MathMax, MathCount;  // mathematics only
    core::ColourValue Colour = core::ColourGreen;
};

struct ModelOutcome {
    bool Ok = true;
    ModelField Field = ModelField::None;
    int Parameter = 0;  // 1..4 with ModelField::Parameter
    int Position = 0;   // 1-based caret position in that box; 0 to leave the caret
};

// The evaluator's message for an evaluation of f(t) that failed, and where.
struct ModelFailure {
    bool Failed = false;
    int Index = 0;  // the point, grid point or sample number
    double T = 0.0;
    int Position = 0;
    QString Message;
};

// The model dialog's example line for the data kind.
QString ModelExample(std::uint16_t dataKind);

// Opening the model dialog: false (nothing happens) with no points to model or while a sound run
// is active. Otherwise the graph style and, in the mathematics mode, RangeFirst are set.
bool PrepareModelDialog(core::AppState& state);

// The dialog's OK. Stores the texts, computes the parameters, the mathematics mode's x values
// and the model values, and tells the user about the first error (message dialog, "Besked").
// OperationFailed says whether it failed; the outcome says which box gets the caret.
ModelOutcome ComputeModel(core::AppState& state, const ModelInput& input);

// The input as the state holds it now: what the dialog shows when it opens, and what a file
// reader hands to ComputeModel after it has put a model's texts in place.
ModelInput CurrentModelInput(const core::AppState& state);

// What parameter box k shows: a value a fit left behind (stored in full) the way the fit window
// shows it, anything typed as typed. ComputeModel keeps the full value of a box left as shown.
QString ParameterBoxText(const core::AppState& state, int k);

// The model values from the stored formula and parameter values (no dialog): the curve, the
// mathematics graph or the sound, whichever the data kind asks for.
ModelFailure ComputeModelValues(core::AppState& state);

// f at the data points 1..N into ModelTrial, and the curve's values into ModelF (the grid's when
// smooth). Stops at the first error.
ModelFailure ComputeCurve(core::AppState& state);

// f at the data points 1..N (at XRaw) into ModelTrial, through the model's formula line.
ModelFailure ModelAtPoints(core::AppState& state, Evaluator& evaluator);

// ComputeTrial(k): the model again after parameter k changed. On an error the curve is hidden,
// "Fejl ved udregning: " and the message are shown and OperationFailed is set; false then.
bool ComputeTrial(core::AppState& state, int k);

// The squared deviation over RangeFirst..RangeLast of f(x of point i) from the active graph.
double ErrorSum(const core::AppState& state);

// The text of f(t) mentions parameter k ("a2" or "A2").
bool FormulaUsesParameter(const QString& formula, int k);

// Clearing the store and preparing a run: formula "t", parameters "0" with value 0, no
// mathematics mode.
void ResetModelFunction(core::AppState& state);

// A model value as a 16-bit sound sample: rounded and clamped; NaN gives 0.
std::int16_t SampleOfModelValue(double v);

}  // namespace velora::expr
