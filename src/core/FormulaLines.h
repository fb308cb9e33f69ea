#pragma once
// The numbered formula lines that every typed formula is evaluated through, and the column
// values the table hands to column formulas. Plain data: the evaluator (velora::expr) reads and
// writes them; the callers own which line holds what.

#include <QString>

#include "core/CheckedArray.h"

namespace velora::core {

inline constexpr int FormulaLineCount = 19;
inline constexpr int FormulaColumnCount = 19;  // the table columns a..s

// Lines 1..9 hold the texts whose values a1..a9 read; a1..a4 are the model parameters.
inline constexpr int ParameterLineCount = 4;
// The table's column formula. A line up to 9 sees a1..a(line - 1).
inline constexpr int ColumnFormulaLine = 6;
// The x range of the mathematics mode.
inline constexpr int MathMinLine = 7;
inline constexpr int MathMaxLine = 8;
// The model f(t) and one-off texts (a tangent point, an integral limit) have lines of their
// own, so a fit window that stays open never evaluates a text another tool just put in place.
// Lines from 10 on see a1..a5, like the column formula line.
inline constexpr int ModelLine = 10;
inline constexpr int ScratchLine = 11;
inline constexpr int FirstOwnFormulaLine = 10;

struct linje {
    QString Text;
    double Value = 0.0;  // the result of the last successful evaluation
};

struct FormulaLines {
    CheckedArray<linje, FormulaLineCount + 1> Line;  // index 0 is never a line
    // The values of the table columns A..S in the row being computed; a text column holds 0.
    CheckedArray<double, FormulaColumnCount + 1> ColumnValues;  // index 0 unused
};

}  // namespace velora::core
