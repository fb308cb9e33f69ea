// The formula panel's computation over the table's columns.

#include "table/FormulaColumns.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/FormulaLines.h"
#include "core/MessageDialog.h"
#include "core/TableColumns.h"
#include "expr/Evaluator.h"
#include "table/TableCommands.h"

namespace velora::table {

namespace {

bool FormulaColumn(int column) {
    return column >= 1 && column <= core::ColumnCount;
}

// One column with an evaluator that keeps the parsed text across the rows: the result is what a
// parse per row gives, without the parse.
FormulaRun Compute(core::TableColumns& t, core::FormulaLines& lines, expr::Evaluator& evaluator,
                   int column) {
    FormulaRun run;
    run.Column = column;
    if (!FormulaColumn(column))
        return run;
    lines.Line[core::ColumnFormulaLine].Text = t.ColumnFormula[column];
    // A formula makes numbers: a text column would otherwise keep reading as 0 in other formulas.
    t.ColumnIsText[column] = 0;
    const int columns = std::min(t.ColCount - 1, core::FormulaColumnCount);
    const int rows = std::min(t.DataRows(), core::TableDataRowCapacity);
    // Letters beyond the column count read 0, not what an earlier row or command left there.
    lines.ColumnValues.Fill(0.0);
    for (int r = 1; r <= rows; ++r) {
        for (int j = 1; j <= columns; ++j)
            lines.ColumnValues[j] = t.ColumnIsText[j] ? 0.0 : t.ColumnValues[j][r];
        const expr::EvalResult result =
            evaluator.Evaluate(core::ColumnFormulaLine, t.ColumnValues[column][r]);
        if (!result.Ok()) {
            run.Ok = false;
            run.Row = r;
            run.Error = result;
            return run;
        }
        t.ColumnValues[column][r] = result.Value;
    }
    return run;
}

}  // namespace

FormulaRun ComputeFormulaColumn(core::TableColumns& t, core::FormulaLines& lines, int column) {
    expr::Evaluator evaluator(lines);
    return Compute(t, lines, evaluator, column);
}

FormulaRun ApplyColumnFormula(core::TableColumns& t, core::FormulaLines& lines, int column,
                              const QString& text) {
    if (!FormulaColumn(column))
        return {};
    const QString formula = text.trimmed();
    t.ColumnFormula[column] = formula;
    if (formula.isEmpty())
        return {};
    expr::Evaluator evaluator(lines);
    for (int c = column; c <= core::ColumnCount; ++c) {
        if (c != column && t.ColumnFormula[c].isEmpty())
            continue;
        const FormulaRun run = Compute(t, lines, evaluator, c);
        if (!run.Ok)
            return run;
    }
    return {};
}

bool ApplyColumnFormulaCommand(core::AppState& state, int column, const QString& text) {
    const FormulaRun run = ApplyColumnFormula(state.TableData, state.Formulas, column, text);
    RefreshTable(state);
    if (!run.Ok)
        core::MessageDialog(state, run.Error.Message, core::KindInformation, core::BtnOK);
    return run.Ok;
}

}  // namespace velora::table
