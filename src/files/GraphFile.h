#pragma once
// The graph data file (".DAT", also read as ".MUS"): three header lines, the axis frame, the
// styles and alarms, one row per point, then memo and model lines. Reading parses the bytes into
// a LoadedGraph without touching the program's state; CommitGraph puts a successful load in
// place. Writing produces the file's bytes from the state; the caller saves them atomically.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/GraphState.h"
#include "core/StoreLimits.h"
#include "files/ModelTexts.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

struct DataFileState;

// Lines 1 and 2, shared by the graph, sound and table files.
struct LoadedHeader {
    QChar Separator{u','};  // found after the magic word (the previous one when none)
    QString Title;          // field 3 of line 1
    std::uint16_t GraphStyle = core::GraphStylePoints;
    QString DisplayName;  // field 1 of line 2, at most 80 characters
    std::uint16_t XNumberFormat = 0;
    int LabelDecimalsX = 2;  // 0..15
    std::uint16_t YNumberFormat = 0;
    int LabelDecimalsY = 2;
};

// The style line ("#%"), already clamped to the ranges the graph can draw.
struct LoadedStyles {
    std::uint16_t AxisType = core::AxisCross;
    std::uint16_t GridType = core::GridDots;
    std::array<core::ColourValue, 2> LineColour{};
    std::array<core::ColourValue, 2> MarkerColour{};
    std::array<std::uint16_t, 2> LineType{};
    std::array<std::uint16_t, 2> MarkerType{};
    bool ShowSpread = false;
};

struct LoadedGraph {
    bool Ok = false;
    QString Error;  // the message when not Ok ("ukendt dataformat")
    LoadedHeader Header;
    QString XName = QStringLiteral("x/");
    QString YName = QStringLiteral("y/");
    std::optional<core::AxisFrame> Frame;  // absent, degenerate or non-finite: autoscale
    bool FrameLine = false;                // a "##" line was there (good or not)
    std::optional<LoadedStyles> Styles;
    std::optional<core::AlarmSettings> Alarms;
    // Rows 1..n: x, y1..y18 (missing fields 0). Widest: the largest field count of a row.
    std::vector<std::array<double, core::ColumnCount>> Rows;
    int Widest = 2;
    int RowsCut = 0;  // rows after the 4396th that were not kept
    QStringList Memo;
    int MemoCut = 0;  // memo lines past the memo cap that were not kept
    // Row fields that were there but were no number ("1,5" in a ";" file, "abc"): read as 0.
    int BadFields = 0;
    int FirstBadLine = 0;   // the line of the first one, counted from 1
    QString FirstBadField;  // its text, cut to 24 characters
    // The last row had no line end: its writing was cut short (a full disk, a killed program)
    // and it was not kept, since its last number may be cut too.
    bool LastRowCut = false;
    ModelTexts Model;
};

// Parses a graph file. `separator` is the current separator, kept when line 1 has none. Rows
// past the 4396th are counted, not kept; a field that is no number reads 0 and is counted.
LoadedGraph ParseGraphFile(QByteArrayView bytes, QChar separator);

// Puts a successful load into the state: the store is cleared first (missing fields are 0),
// points, names, frame (AutoscaleOnStart when there is none), styles, alarms, memo, model,
// table columns and the raw copies; TaskSaved and CurveDataReady are set.
void CommitGraph(core::AppState& state, DataFileState& files, const LoadedGraph& graph);

// The status-bar text for fields that were no number ("linje 4: "1,5" er ikke et tal og er læst
// som 0 ..."); empty when there were none.
QString BadFieldReport(const LoadedGraph& graph);

// The status-bar text for a last row that was not kept because it had no line end; empty when
// the file ended with its line end.
QString CutLastRowReport(bool cut);

// The status-bar text for rows or samples that were not kept; empty when none were cut.
QString CutReport(int kept, int cut);

// The bytes of the graph file of the current state: all points 1..N (the untransformed copy
// with its own frame, or no frame, when a transform is on), lines written with `separator`.
QByteArray GraphFileBytes(const core::AppState& state, const DataFileState& files, QChar separator);

// Header lines 1..3 (also the start of a continuous-save file and of the sound file).
QByteArray HeaderBytes(const core::AppState& state, const DataFileState& files, QChar separator);

}  // namespace velora::files
