#pragma once
// The table commands without the window: a file opened as "&Hent Opgave ..." opens it, column
// formulas applied in order as the formula panel's OK applies them, the table printed, and the
// statistics of one column on request: the report of "velora-cli table".

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}
namespace velora::files {
struct TaskFiles;
}

namespace velora::table {

struct ColumnFormula {
    int Column = 0;
    QString Text;
};

struct TableRequest {
    QString Path;
    std::vector<ColumnFormula> Formulas;
    std::optional<int> Statistics;            // the column
    std::optional<std::pair<int, int>> Rows;  // of the statistics, R1:R2
};

// "a".."s" in either case as 1..19; 0 otherwise.
int ColumnOfLetter(const QString& text);
// "C=EXPR" with a column letter before the "=".
std::optional<ColumnFormula> ReadColumnFormula(const QString& assignment);
// "R1:R2", rows from 0 to the table's row limit.
std::optional<std::pair<int, int>> ReadRowRange(const QString& text);

// Exit code 0 success, 1 a file that cannot be read or a formula error, 2 rows outside the
// table (Err then the problem alone).
expr::VerbOutput ReportTable(core::AppState& state, files::TaskFiles& files,
                             const TableRequest& request);

}  // namespace velora::table
