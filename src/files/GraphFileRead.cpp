/*
 * Parses a graph data file's bytes into a LoadedGraph and commits a successful one into the
 * program state. ParseGraphFile reads the three header lines through ParseHeader and then walks
 * the remaining non-empty lines as bytes. Quoted lines set the model, parameters, frame, styles or
 * alarms, or become memo; other lines become rows of numbers up to the point cap. Nothing in
 * AppState changes until CommitGraph, which clears the state through BeginCommit, copies the
 * loaded parts in and ends with EndCommit. The report functions turn the counts in LoadedGraph
 * into status-bar texts.
 */
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/text/NumberRead.h"
#include "files/DataFileLines.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/FileHeader.h"
#include "files/GraphFile.h"
#include "files/TextFile.h"

namespace velora::files {

namespace {

// A frame whose axes would need more ticks than this is not used: the graph is autoscaled.
constexpr double kMaxTicksPerAxis = 10000.0;
// Colours outside 0..0xFFFFFF fall back to the column default, or to green or red for the alarms.
constexpr core::ColourValue kMaxColour = 0xFFFFFF;
constexpr int kLastAlarmAction = 2;
constexpr int kLastLineType = core::LineNone;
constexpr int kLastMarkerType = core::MarkerNone;
constexpr qsizetype kShownBadField = 24;

// A missing field and a field that is no number both give 0.
double FieldNumber(const QStringList& fields, int index) {
    if (index >= fields.size())
        return 0.0;
    return ParseNumber(fields[index]).value_or(0.0);
}

// An integer field written as an integer or a number text (" 1"); fallback when it is missing,
// not a whole number or outside lo..hi.
long long FieldInteger(const QStringList& fields, int index, long long fallback, long long lo,
                       long long hi) {
    if (index >= fields.size())
        return fallback;
    // An integer text is tried first. A number text such as "3.0" or "1e2" is then accepted when
    // it is whole and below 1e15 in size, so "1.5" gives the fallback.
    std::optional<long long> v = ParseIntegerField(fields[index]);
    if (!v) {
        const auto d = ParseNumber(fields[index]);
        if (d && *d == std::trunc(*d) && std::fabs(*d) < 1e15)
            v = static_cast<long long>(*d);
    }
    if (!v || *v < lo || *v > hi)
        return fallback;
    return *v;
}

// Example: x from 0 to 100 with unit 0.001 needs 100000 ticks, above kMaxTicksPerAxis, so the
// whole frame is dropped and the graph is autoscaled; unit 1 gives 100 ticks and passes.
bool GoodAxis(double lo, double hi, double origin, double unit) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(origin) ||
        !std::isfinite(unit)) {
        return false;
    }
    const double range = hi - lo;
    return lo < hi && std::isfinite(range) && unit > 0.0 && range / unit <= kMaxTicksPerAxis;
}

std::optional<core::AxisFrame> ParseFrame(const QStringList& f) {
    // The fields come from the whole line, so field 0 is the quote and marker and the eight frame
    // values are fields 1..8. Fewer than nine fields, or any value that is no number, rejects the
    // frame.
    if (f.size() < 9)
        return std::nullopt;
    std::array<double, 8> v{};
    for (int i = 0; i < 8; ++i) {
        const auto d = ParseNumber(f[i + 1]);
        if (!d)
            return std::nullopt;
        v[static_cast<std::size_t>(i)] = *d;
    }
    const core::AxisFrame frame{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    if (!GoodAxis(frame.xmin, frame.xmax, frame.xorigin, frame.xunit) ||
        !GoodAxis(frame.ymin, frame.ymax, frame.yorigin, frame.yunit)) {
        return std::nullopt;
    }
    return frame;
}

bool ValidAxisType(long long t) {
    // Only axis types 1 and 5..8 are accepted; ParseStyles maps every other value to 1.
    return t == 1 || (t >= 5 && t <= 8);
}

LoadedStyles ParseStyles(const QStringList& f) {
    LoadedStyles s;
    const long long axis = FieldInteger(f, 1, 1, 0, 100);
    s.AxisType = static_cast<std::uint16_t>(ValidAxisType(axis) ? axis : 1);
    s.GridType = static_cast<std::uint16_t>(FieldInteger(f, 2, 1, 0, 5));
    for (int slot = 0; slot < 2; ++slot) {
        // Each of the two slots takes four fields, line colour, marker colour, line type and
        // marker type: slot 0 uses fields 3..6 and slot 1 uses fields 7..10.
        const int base = 3 + 4 * slot;
        const auto i = static_cast<std::size_t>(slot);
        const core::ColourValue fallback = core::DefaultColumnColour(slot + 1);
        s.LineColour[i] =
            static_cast<core::ColourValue>(FieldInteger(f, base, fallback, 0, kMaxColour));
        s.MarkerColour[i] =
            static_cast<core::ColourValue>(FieldInteger(f, base + 1, fallback, 0, kMaxColour));
        // Types up to 1000 are clamped to the last one the graph draws, while larger or negative
        // values give 0: 500 becomes kLastLineType and 2000 becomes 0.
        s.LineType[i] = static_cast<std::uint16_t>(
            std::clamp<long long>(FieldInteger(f, base + 2, 0, 0, 1000), 0, kLastLineType));
        s.MarkerType[i] = static_cast<std::uint16_t>(
            std::clamp<long long>(FieldInteger(f, base + 3, 0, 0, 1000), 0, kLastMarkerType));
    }
    // Field 11 turns spread on only when it is exactly 1.
    s.ShowSpread = FieldInteger(f, 11, 0, 0, 1) == 1;
    return s;
}

core::AlarmSettings ParseAlarms(const QStringList& f) {
    core::AlarmSettings a;
    a.YminAlarm = FieldNumber(f, 1);
    a.YmaxAlarm = FieldNumber(f, 2);
    a.YminAlarmColour =
        static_cast<core::ColourValue>(FieldInteger(f, 3, core::ColourGreen, 0, kMaxColour));
    a.YmaxAlarmColour =
        static_cast<core::ColourValue>(FieldInteger(f, 4, core::ColourRed, 0, kMaxColour));
    a.YminAlarmOn = FieldInteger(f, 5, 0, 0, 1) == 1 ? 1 : 0;
    a.YmaxAlarmOn = FieldInteger(f, 6, 0, 0, 1) == 1 ? 1 : 0;
    a.YminAlarmAction = static_cast<std::uint16_t>(FieldInteger(f, 7, 0, 0, kLastAlarmAction));
    a.YmaxAlarmAction = static_cast<std::uint16_t>(FieldInteger(f, 8, 0, 0, kLastAlarmAction));
    return a;
}

// "ø" becomes "°" only in the unit, after the "/": "T/øC" reads "T/°C", "Højde/m" stays.
QString FixDegreeSign(QString name) {
    const qsizetype slash = name.indexOf(u'/');
    if (slash < 0)
        return name;
    const qsizetype o = name.indexOf(QChar(0xF8), slash + 1);
    if (o >= 0)
        name[o] = QChar(0xB0);
    return name;
}

// A quoted line: the model, one of its parameters, the frame, the styles, the alarms or a memo
// line. Markers count only at the start of the line.
void ReadQuotedLine(LoadedGraph& g, MemoCollector& memo, QStringView rest, const QString& line,
                    int lineNumber) {
    const QChar s = g.Header.Separator;
    // Model and parameter lines are stored in the model; they also go to the memo unless they hold
    // the plain values "t" and "0".
    if (rest.startsWith(u"f(t)=")) {
        g.Model.Function = rest.mid(5).toString();
        if (g.Model.Function != QStringLiteral("t"))
            memo.Add(rest.toString());
        return;
    }
    if (rest.size() >= 3 && rest[0] == u'a' && rest[1] >= u'1' && rest[1] <= u'4' &&
        rest[2] == u'=') {
        const int k = rest[1].unicode() - u'1';
        QString& p = g.Model.Parameters[static_cast<std::size_t>(k)];
        p = rest.mid(3).toString();
        if (p != QStringLiteral("0"))
            memo.Add(rest.toString());
        return;
    }
    // A frame line counts only among the first four lines of the file; a later "##" line falls
    // through and is kept as memo.
    if (rest.startsWith(u"##") && lineNumber <= 4) {
        g.Frame = ParseFrame(SplitFields(line, s));
        g.FrameLine = true;
        return;
    }
    if (rest.startsWith(u"#%")) {
        g.Styles = ParseStyles(SplitFields(line, s));
        return;
    }
    if (rest.startsWith(u"#&")) {
        g.Alarms = ParseAlarms(SplitFields(line, s));
        return;
    }
    memo.Add(rest.toString());
}

// A quoted line that sets something (model, parameter, frame, styles, alarms), told from a
// memo line without decoding it.
bool IsSettingLine(QByteArrayView rest) {
    return rest.startsWith("f(t)=") || rest.startsWith("##") || rest.startsWith("#%") ||
           rest.startsWith("#&") ||
           (rest.size() >= 3 && rest[0] == 'a' && rest[1] >= '1' && rest[1] <= '4' &&
            rest[2] == '=');
}

// A data row, read from its bytes: a number is ASCII, so a row is decoded only when a field is
// no number, to tell that field as the user sees it.
void ReadRow(LoadedGraph& g, const DataFileLines& lines, QByteArrayView raw, int lineNumber) {
    FieldBytes f;
    // The bytes are split at the separator's low byte, which gives the same fields as the decoded
    // line when the separator is ASCII.
    const int count = SplitFieldBytes(raw, static_cast<char>(g.Header.Separator.unicode()), f);
    std::array<double, core::ColumnCount> row{};
    QString line;
    FieldViews decoded;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto v = core::text::ReadNumber(
            std::string_view(f[k].data(), static_cast<std::size_t>(f[k].size())));
        row[k] = v.value_or(0.0);
        if (v)
            continue;
        // The row is decoded and split into text fields at most once, at its first bad field, and
        // only for rows that have one.
        if (line.isNull()) {
            line = lines.Decode(raw);
            SplitFieldViews(line, g.Header.Separator, decoded);
        }
        // A field that is there but is no number reads 0, as it always has, but is counted so
        // that the load can say so. Empty fields ("1;;2") are simply 0.
        const QStringView field = decoded[k].trimmed();
        if (!field.isEmpty() && g.BadFields++ == 0) {
            g.FirstBadLine = lineNumber;
            g.FirstBadField = field.left(kShownBadField).toString();
        }
    }
    // Widest starts at 2 and grows with the longest row, so it decides how many columns
    // CommitGraph switches on.
    g.Widest = std::max(g.Widest, count);
    g.Rows.push_back(row);
}

}  // namespace

LoadedGraph ParseGraphFile(QByteArrayView bytes, QChar separator) {
    LoadedGraph g;
    DataFileLines lines(bytes);
    const std::vector<QString> head = lines.Head(3);
    g.Error = ParseHeader(head, separator, g.Header);
    if (!g.Error.isEmpty())
        return g;
    const QStringList names = SplitFields(head[2], g.Header.Separator);
    g.XName = names.size() > 0 ? names[0] : QString();
    g.YName = FixDegreeSign(names.size() > 1 ? names[1] : QString());
    MemoCollector memo{g.Memo};
    QByteArrayView raw;
    while (lines.NextNonEmpty(raw)) {
        // Once the memo is full, plain memo lines are only counted and never decoded; setting
        // lines still go through, so a model or style line late in the file is still read.
        if (raw[0] == '"' && memo.Full() && !IsSettingLine(raw.sliced(1))) {
            ++memo.Cut;
        } else if (raw[0] == '"') {
            const QString line = lines.Decode(raw);
            ReadQuotedLine(g, memo, QStringView(line).mid(1), line, lines.LineNumber());
        } else if (static_cast<int>(g.Rows.size()) >= core::ReportedPointLimit) {
            // Rows past the cap are only counted: nothing of them is decoded or kept.
            ++g.RowsCut;
        } else if (!lines.LastEnded()) {
            // A row whose line had no line end is dropped and flagged. Quoted lines are tested
            // earlier, so a memo line without a line end is still read.
            g.LastRowCut = true;
        } else {
            ReadRow(g, lines, raw, lines.LineNumber());
        }
    }
    g.MemoCut = memo.Cut;
    // A file with a good header always loads; bad fields, cut rows and cut memo lines are only
    // reported.
    g.Ok = true;
    return g;
}

QString BadFieldReport(const LoadedGraph& g) {
    if (g.BadFields <= 0)
        return QString();
    QString text = QStringLiteral("linje ") + core::IntegerText(g.FirstBadLine) +
                   QStringLiteral(": \"") + g.FirstBadField +
                   QStringLiteral("\" er ikke et tal og er læst som 0");
    if (g.FirstBadField.contains(u','))
        text += QStringLiteral(" (decimaltegnet i datafiler er punktum)");
    if (g.BadFields > 1) {
        text += QStringLiteral("; ") + core::IntegerText(g.BadFields - 1) +
                QStringLiteral(" felter mere er heller ikke tal");
    }
    return text;
}

QString CutLastRowReport(bool cut) {
    return cut ? QStringLiteral(
                     "den sidste række var ikke skrevet færdig (intet linjeskift) og er "
                     "ikke læst")
               : QString();
}

QString CutReport(int kept, int cut) {
    if (cut <= 0)
        return QString();
    return QStringLiteral("Kun de første ") + core::IntegerText(kept) +
           QStringLiteral(" er hentet; ") + core::IntegerText(cut) +
           QStringLiteral(" mere i filen er udeladt");
}

void CommitGraph(core::AppState& state, DataFileState& files, const LoadedGraph& g) {
    if (!g.Ok)
        return;
    // BeginCommit clears the store, so nothing from an earlier load mixes with this one. It also
    // turns AutoscaleOnStart on, which only a valid frame turns off below.
    BeginCommit(state, files, g.Header);
    auto& store = state.Store;
    auto& graphics = state.Graphics;
    auto& table = state.TableData;
    store.XName = g.XName;
    store.YName = g.YName;
    store.SavedYName = g.YName;
    table.ColumnDecimals[1] = static_cast<std::int16_t>(g.Header.LabelDecimalsX);
    table.ColumnDecimals[2] = static_cast<std::int16_t>(g.Header.LabelDecimalsY);
    table.Cells[1][1] = g.XName;
    table.Cells[2][1] = g.YName;
    if (g.Frame) {
        graphics.Frame = *g.Frame;
        state.Run.AutoscaleOnStart = false;
    }
    if (g.Styles) {
        const LoadedStyles& s = *g.Styles;
        graphics.AxisType = s.AxisType;
        graphics.GridType = s.GridType;
        for (int k = 1; k <= 2; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            graphics.Styles.LineColour[k] = s.LineColour[i];
            graphics.Styles.MarkerColour[k] = s.MarkerColour[i];
            graphics.Styles.LineType[k] = s.LineType[i];
            graphics.Styles.MarkerType[k] = s.MarkerType[i];
            graphics.Styles.UpdateShown(k);
        }
        store.ShowSpread = s.ShowSpread ? 1 : 0;
    }
    if (g.Alarms)
        graphics.Alarms = *g.Alarms;

    const int rows = static_cast<int>(g.Rows.size());
    // File field f goes to y column f-1 and to table column f. With Widest 4, a row fills x and
    // y1..y3 and table columns 1..4, and columns 2 and 3 are switched on beside column 1.
    const int widest = std::min(g.Widest, core::ColumnCount);
    for (int r = 1; r <= rows; ++r) {
        const auto& row = g.Rows[static_cast<std::size_t>(r - 1)];
        store.XData[r] = row[0];
        table.ColumnValues[1][r] = row[0];
        for (int f = 2; f <= widest; ++f) {
            const double v = row[static_cast<std::size_t>(f - 1)];
            store.YData[f - 1][r] = v;
            table.ColumnValues[f][r] = v;
        }
        // Table row 1 holds the column names, so point r is labelled in row r+1 and the table gets
        // rows+2 rows.
        table.Cells[0][r + 1] = core::IntegerText(r);
    }
    for (int f = 1; f <= widest; ++f)
        table.ColumnIsText[f] = 0;
    for (int k = 2; k <= widest - 1; ++k)
        store.ColumnOn[k] = 1;
    store.RangeFirst = 1;
    store.RangeLast = static_cast<std::uint32_t>(rows);
    store.PointCount = static_cast<std::uint32_t>(rows);
    store.DataKind = 1;
    store.TableRowCount = static_cast<std::uint16_t>(rows);
    table.RowCount = rows + 2;
    table.ColCount = std::max(table.ColCount, widest + 1);
    for (const QString& line : g.Memo)
        state.Memo().Append(line);
    CommitModelTexts(state, g.Model);
    // EndCommit comes after the rows and model are in place, since it copies XData and YData into
    // the raw and model arrays; the table view is refreshed last.
    EndCommit(state);
    table.View().RefreshTable();
}

}  // namespace velora::files
