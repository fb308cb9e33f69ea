/*
 * Builds the bytes of a graph data file in this order: three header lines, an optional frame line,
 * a style line, an alarm line, one row per point, and then the memo and model lines.
 * GraphFileBytes sets that order and hands one LineWriter to each helper, and each helper appends
 * to its bytes. Fields within a line are joined by the separator s that the caller picks. Setting
 * lines begin with a quote and a two-character tag ("##", "#%", "#&"), which sets them apart from
 * the numeric rows. With an axis transform on, the raw values are written and the frame line is
 * left out.
 */
#include <QRegularExpression>
#include <algorithm>
#include <charconv>

#include "core/AppState.h"
#include "core/InstrumentName.h"
#include "core/IntegerText.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/FileHeader.h"
#include "files/GraphFile.h"
#include "files/NumberTextWriter.h"
#include "files/TextFile.h"
#include "platform/VectorState.h"

namespace velora::files {

namespace {

// std::to_chars writes no terminator, so only r.ptr - buf bytes are appended. The 24-byte buffer
// holds the 20 characters of the longest long long, sign included.
void AppendInteger(QByteArray& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

// The separator goes in as a single byte, its UTF-16 code cast to char.
void AppendSeparator(QByteArray& out, QChar s) {
    out.append(static_cast<char>(s.unicode()));
}

// Puts s between the fields only, never before the first or after the last. One field gives that
// field alone, and an empty list gives an empty string.
QString Joined(std::initializer_list<QString> fields, QChar s) {
    QString line;
    bool first = true;
    for (const QString& f : fields) {
        if (!first)
            line += s;
        line += f;
        first = false;
    }
    return line;
}

// Frame line: the tag, then the eight frame values with x before y, each behind a separator and
// written by AppendNumberText.
void AddFrameLine(LineWriter& w, const core::AxisFrame& f, QChar s) {
    QByteArray line("\"##");
    for (double v : {f.xmin, f.xmax, f.xorigin, f.xunit, f.ymin, f.ymax, f.yorigin, f.yunit}) {
        AppendSeparator(line, s);
        AppendNumberText(line, v);
    }
    w.AddAscii(line);
}

// Style line, 11 values in all: axis type, grid type, then for styles 1 and 2 their line colour,
// marker colour, line type and marker type, then the spread flag as 1 or 0. Colours go out as
// integers and the rest as number text.
void AddStyleLine(LineWriter& w, const core::AppState& state, QChar s) {
    const auto& g = state.Graphics;
    QByteArray line("\"#%");
    auto number = [&](double v) {
        AppendSeparator(line, s);
        AppendNumberText(line, v);
    };
    auto integer = [&](long long v) {
        AppendSeparator(line, s);
        AppendInteger(line, v);
    };
    number(g.AxisType);
    number(g.GridType);
    // Only entries 1 and 2 of the style arrays reach the file; entry 0 is not written.
    for (int k = 1; k <= 2; ++k) {
        integer(g.Styles.LineColour[k]);
        integer(g.Styles.MarkerColour[k]);
        number(g.Styles.LineType[k]);
        number(g.Styles.MarkerType[k]);
    }
    number(state.Store.ShowSpread ? 1 : 0);
    w.AddAscii(line);
}

// Alarm line: the two limits as numbers, then six integers (the two colours, the two on flags as 1
// or 0, and the two actions), always with min before max.
void AddAlarmLine(LineWriter& w, const core::AlarmSettings& a, QChar s) {
    QByteArray line("\"#&");
    for (double v : {a.YminAlarm, a.YmaxAlarm}) {
        AppendSeparator(line, s);
        AppendNumberText(line, v);
    }
    for (long long v :
         {static_cast<long long>(a.YminAlarmColour), static_cast<long long>(a.YmaxAlarmColour),
          static_cast<long long>(a.YminAlarmOn ? 1 : 0),
          static_cast<long long>(a.YmaxAlarmOn ? 1 : 0), static_cast<long long>(a.YminAlarmAction),
          static_cast<long long>(a.YmaxAlarmAction)}) {
        AppendSeparator(line, s);
        AppendInteger(line, v);
    }
    w.AddAscii(line);
}

// Each row holds x, column 1's y, and the y of each further column that is on, joined by s and
// ended by CR LF.
void AddRows(LineWriter& w, const core::MeasurementStore& store, QChar s) {
    // With a transform on, the untransformed copy holds the measured values.
    const bool raw = store.AxisTransform != 0;
    const auto& x = raw ? store.XRaw : store.XData;
    const auto& y = raw ? store.YRaw : store.YData;
    // Points are 1-based. With a transform on, the shown count is used instead of the point count,
    // and either is capped at core::LastPointIndex.
    const std::uint32_t count =
        std::min<std::uint32_t>(raw ? store.ShownCount : store.PointCount, core::LastPointIndex);
    int extra[core::ColumnCount];
    int extraCount = 0;
    // Column 1 is always the second field, so only columns 2..ColumnCount are checked here; extra
    // keeps their numbers in ascending order.
    for (int k = 2; k <= core::ColumnCount; ++k) {
        if (store.ColumnOn[k])
            extra[extraCount++] = k;
    }
    // Every row goes into one buffer sized for the longest texts, cut to what was written.
    QByteArray& out = w.Bytes();
    const qsizetype start = out.size();
    // Each number takes at most MaxNumberTextLength plus one byte for its separator (or CR after
    // the last), and the final +1 is the LF. Example: two extra columns give 4 fields, so
    // 4*(Max+1)+1 bytes per row.
    const qsizetype rowBytes = (extraCount + 2) * (MaxNumberTextLength + 1) + 1;
    // The buffer is sized once before first is taken. Nothing resizes out until the truncate, so
    // first and p keep pointing into it.
    out.resize(start + static_cast<qsizetype>(count) * rowBytes);
    char* const first = out.data() + start;
    char* p = first;
    const char separator = static_cast<char>(s.unicode());
    for (std::uint32_t i = 1; i <= count; ++i) {
        p = WriteNumberText(p, x[i]);
        *p++ = separator;
        p = WriteNumberText(p, y[1][i]);
        for (int e = 0; e < extraCount; ++e) {
            *p++ = separator;
            p = WriteNumberText(p, y[extra[e]][i]);
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    // Cuts off the unused tail, so the bytes end right after the last row's LF.
    out.truncate(start + (p - first));
}

}  // namespace

// Returns the memo lines split at CR or LF, with empty pieces dropped. Only when a model function
// exists are "f(t)=" and the four parameter lines added.
QStringList MemoAndModelLines(const core::AppState& state) {
    QStringList lines;
    // The state hands out its memo only through a non-const accessor; Lines() changes nothing.
    const QStringList memo = const_cast<core::AppState&>(state).Memo().Lines();
    for (const QString& line : memo) {
        // A memo line never holds a line end: each piece becomes a line of its own.
        for (const QString& piece : line.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
            if (!piece.isEmpty())
                lines.append(piece);
        }
    }
    const ModelTexts model = CurrentModelTexts(state);
    if (model.Function.isEmpty())
        return lines;
    lines.append(QStringLiteral("f(t)=") + model.Function);
    // Example: k = 2 gives "a3=" followed by Parameters[2].
    for (int k = 0; k < 4; ++k) {
        lines.append(QStringLiteral("a") + QChar(u'1' + k) + QChar(u'=') +
                     model.Parameters[static_cast<std::size_t>(k)]);
    }
    return lines;
}

// Each memo or model line is written behind a leading quote, the same first character that the
// setting lines use.
void AddMemoAndModelLines(LineWriter& w, const core::AppState& state) {
    for (const QString& line : MemoAndModelLines(state))
        w.Add(QStringLiteral("\"") + line);
}

// Header line one holds "VELORA", the owner, the title and the graph style. Line two holds the
// apparatus name without its mnemonic, then the x and y number formats, each followed by its label
// decimals. Line three holds the x and y names joined as they are, without ReplaceSeparator.
QByteArray HeaderBytes(const core::AppState& state, const DataFileState& files, QChar s) {
    LineWriter w;
    w.Add(
        Joined({QStringLiteral("VELORA"), ReplaceSeparator(state.Shell.OwnerLine, s),
                ReplaceSeparator(state.Store.Title, s), core::IntegerText(state.Store.GraphStyle)},
               s));
    w.Add(Joined(
        {ReplaceSeparator(core::NameWithoutMnemonic(state.Serial.Apparatus.displayName), s),
         core::IntegerText(files.XNumberFormat), core::IntegerText(state.Analysis.LabelDecimalsX),
         core::IntegerText(files.YNumberFormat), core::IntegerText(state.Analysis.LabelDecimalsY)},
        s));
    w.Add(Joined({state.Store.XName, state.Store.YName}, s));
    return w.Bytes();
}

// The header bytes replace the writer's bytes first, and every later line appends to them. The
// frame line goes out only for untransformed data.
QByteArray GraphFileBytes(const core::AppState& state, const DataFileState& files, QChar s) {
    // Some ninety thousand numbers of SSE arithmetic, often right after a paint.
    platform::ClearUpperVectorState();
    LineWriter w;
    w.Bytes() = HeaderBytes(state, files, s);
    // The frame belongs to the drawn (transformed) values; the raw rows get none and are
    // autoscaled when read.
    if (state.Store.AxisTransform == 0)
        AddFrameLine(w, state.Graphics.Frame, s);
    AddStyleLine(w, state, s);
    AddAlarmLine(w, state.Graphics.Alarms, s);
    AddRows(w, state.Store, s);
    AddMemoAndModelLines(w, state);
    return w.Bytes();
}

}  // namespace velora::files
