#pragma once
// Formula columns: the formula panel's OK computes a column from its formula, row by row through
// the evaluator's column formula line, and then every formula column to its right.

#include <QString>

#include "expr/EvalResult.h"

namespace velora::core {
class AppState;
class TableColumns;
struct FormulaLines;
}  // namespace velora::core

namespace velora::table {

struct FormulaRun {
    bool Ok = true;
    int Column = 0;  // where the first error stopped the command
    int Row = 0;     // its data row; the rows above it keep their new values
    expr::EvalResult Error;
};

// Recomputes data rows 1..DataRows() of `column` with its ColumnFormula; t is the cell's own
// value, a..s the row's values (0 for text columns and columns beyond the count). The column
// becomes numeric. Stops at the first error.
FormulaRun ComputeFormulaColumn(core::TableColumns& t, core::FormulaLines& lines, int column);

// The formula panel's OK without the message: `text` becomes the column's formula, the column is
// computed, then every column to its right that has a formula, in order. An empty text takes the
// formula off the column and computes nothing.
FormulaRun ApplyColumnFormula(core::TableColumns& t, core::FormulaLines& lines, int column,
                              const QString& text);

// The same on the state's table, with the evaluator's message (kind "Besked", "OK") on an error
// and the grid refreshed either way.
bool ApplyColumnFormulaCommand(core::AppState& state, int column, const QString& text);

}  // namespace velora::table
