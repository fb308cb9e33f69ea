#pragma once
// What the graph and sound files share inside the file layer: header lines 1..2 read into a
// LoadedHeader, the state's defaults before a load is committed, and the copies a load ends with.

#include <QString>
#include <QStringList>
#include <vector>

#include "files/GraphFile.h"
#include "files/TextFile.h"

namespace velora::files {

inline constexpr int MaxDisplayNameLength = 80;
inline constexpr int MaxLabelDecimals = 15;

// "ukendt dataformat" when line 1 has no magic word, a "fejl i fil" text when lines 2 or 3 are
// missing; empty when the header is good.
QString ParseHeader(const std::vector<QString>& lines, QChar separator, LoadedHeader& header);

// The text of a file whose header lines stop early.
QString IncompleteFileText();

// Store and table cleared, the header applied, styles, alarms, model and flags back to the
// defaults of a fresh load (ReadDataFile step 3).
void BeginCommit(core::AppState& state, DataFileState& files, const LoadedHeader& header);

// The memo lines (each as a quoted line) and, when the model text is not empty, the model lines.
void AddMemoAndModelLines(LineWriter& w, const core::AppState& state);
// The texts of those lines, without the quote that starts each line in the file.
QStringList MemoAndModelLines(const core::AppState& state);

// The end of a load: raw copies and model arrays, flags (ReadDataFile step 11).
void EndCommit(core::AppState& state);

}  // namespace velora::files
