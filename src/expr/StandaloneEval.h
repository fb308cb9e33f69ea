#pragma once
// One formula evaluated the way the program does, outside any table: for the command line's
// "eval" and for checks of the evaluator.

#include <QString>

#include "core/FormulaLines.h"
#include "expr/EvalResult.h"

namespace velora::expr {

// Compiles expression into the scratch line and runs it at t with the parameters lines holds.
// Without a table a column letter (a..s) is an unknown name, failing where it would be read.
EvalResult EvaluateWithoutTable(core::FormulaLines& lines, const QString& expression, double t);

}  // namespace velora::expr
