#pragma once
// The column-operation dialog's commands ("Søjleoperationer"): differentiation, integration,
// smoothing, sensor conversion and the Fourier spectrum of a column. The checks of its OK in
// their order, each with the control to correct, and the operations on the table.

#include <QString>
#include <optional>
#include <vector>

#include "acquisition/SensorList.h"

namespace velora::core {
class AppState;
class TableColumns;
}  // namespace velora::core

namespace velora::table {

enum class ColumnOperation {
    Differentiation = 1,
    Integration = 2,
    SensorConversion = 3,
    Fourier = 4,
    Smoothing = 5,
};

inline constexpr int MaxSmoothingLevel = 20;
inline constexpr int FourierMinimumSpan = 128;  // last row - first row

// The dialog's fields; rows are data rows (1-based), columns 1..19.
struct OperationRequest {
    ColumnOperation Operation = ColumnOperation::Differentiation;
    int TimeColumn = 1;
    int InputColumn = 2;
    int OutputColumn = 3;
    int FirstRow = 1;
    int LastRow = 1;
    int Level = 1;
    acquisition::Sensor Sensor;  // sensor conversion only
};

enum class OperationControl { None, TimeColumn, InputColumn, OutputColumn, FirstRow, LastRow };

struct OperationCheck {
    bool Ok = true;
    QString Message;
    OperationControl Focus = OperationControl::None;
    QString MemoLine;            // the smallest time step of a time column that does not rise
    double FourierInterval = 0;  // the constant time step, for the Fourier spectrum
};

// The checks of OK in their order: enough rows, distinct columns, a numeric, rising (or, for
// Fourier, evenly stepped) time column and a numeric input column.
OperationCheck CheckColumnOperation(const core::TableColumns& t, const OperationRequest& r,
                                    QChar decimal);

// The formula a sensor conversion leaves on its output column: "B*4-10", "B*(-2)+0.5". Built
// from the numbers the conversion uses, so that it computes the same values again.
QString SensorFormula(int inputColumn, double factor, double offset);

// Differentiation, integration, smoothing or sensor conversion of a checked request into the
// output column, which becomes numeric (a sensor conversion also names it and leaves its
// formula). The choices are remembered.
void ApplyColumnOperation(core::TableColumns& t, const OperationRequest& r);

// The Fourier command after its check: the range's samples (mean removed, scaled to +-32000)
// become the sound samples 1..L and the sound view is asked for their spectrum. True when it
// showed one; otherwise the user is told that it cannot be shown yet.
bool ShowColumnSpectrum(core::AppState& state, const OperationRequest& r, double interval);

// The sensors of "vernier.ini" (the start folder, the configuration folder, the shipped copy);
// none when the file is missing or cannot be read.
std::optional<std::vector<acquisition::Sensor>> ReadSensorList(const core::AppState& state);

// The whole OK of the dialog: check (message, memo line) and apply. The control to focus when a
// check failed, None when the operation ran.
OperationControl RunColumnOperation(core::AppState& state, const OperationRequest& r);

}  // namespace velora::table
