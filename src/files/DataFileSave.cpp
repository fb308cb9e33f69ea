/*
 * Saves and loads graph, sound and WAVE files as whole operations on the application state. The
 * file kind comes from the upper-cased suffix. Writing builds the bytes and saves them atomically,
 * and CheckSave reports any failure. Reading parses into a LoadedGraph or LoadedSound and commits
 * it only when the parse succeeded, then joins the readers' notes into one status text.
 * ContinuousRowLine builds one table row for the continuous saver.
 */
#include "files/DataFileSave.h"

#include <QFileInfo>

#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "files/DataFileLines.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/GraphFile.h"
#include "files/SoundFile.h"
#include "files/TableFile.h"
#include "files/TextFile.h"
#include "files/WaveFile.h"

namespace velora::files {

namespace {

constexpr qsizetype kWaveBlock = 2048;

// The suffix after the last dot, upper-cased with its dot: "run.dat" gives ".DAT", and "a.tar.gz"
// gives ".GZ". A name without a suffix gives an empty text.
QString UpperSuffix(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix.toUpper();
}

// Returns false so a caller can return its result directly.
bool Refuse(core::AppState& state, const QString& text) {
    core::MessageDialog(state, text, core::KindInformation, core::BtnOK);
    state.Store.OperationFailed = 1;
    return false;
}

}  // namespace

bool WriteDataFile(core::AppState& state, DataFileState& files, const QString& path,
                   QChar separator) {
    // Cleared first, so a success leaves 0.
    state.Store.OperationFailed = 0;
    const QString ext = UpperSuffix(path);
    if (ext == QStringLiteral(".WAV")) {
        const auto bytes = WaveFileBytes(state.Store);
        // An empty optional means the sound data has no sampling frequency.
        if (!bytes)
            return Refuse(state, QStringLiteral("fejl i lyddata: ingen samplingsfrekvens"));
        // CheckSave is true on failure, hence the negation. A WAVE save leaves TaskSaved as it
        // was.
        return !CheckSave(state, SaveFileAtomically(path, *bytes, kWaveBlock));
    }
    // Only ".LYD" picks the sound writer. ".DAT", ".MUS" and any other suffix get the graph file.
    const QByteArray bytes = ext == QStringLiteral(".LYD")
                                 ? SoundFileBytes(state, files, separator)
                                 : GraphFileBytes(state, files, separator);
    if (CheckSave(state, SaveFileAtomically(path, bytes)))
        return false;
    state.Shell.TaskSaved = true;
    return true;
}

bool IsDataFileName(const QString& path) {
    const QString ext = UpperSuffix(path);
    return ext == QStringLiteral(".DAT") || ext == QStringLiteral(".MUS") ||
           ext == QStringLiteral(".LYD");
}

QString DataFileNameProblem(const QString& path) {
    const QString ext = UpperSuffix(path);
    if (ext.isEmpty())
        return QStringLiteral("filens art kan ikke ses uden en endelse (.DAT, .LYD)");
    // A table file gets a pointer to the command-line conversion instead of the generic text.
    if (IsTableFileName(path)) {
        return QStringLiteral("en tabelfil (") + ext +
               QStringLiteral(
                   ") har ingen graf; »velora-cli convert« gør den til en datafil (.DAT)");
    }
    return QStringLiteral("filer med endelsen '") + ext + QStringLiteral("' kan ikke læses her");
}

ReadOutcome ReadDataFile(core::AppState& state, DataFileState& files, const QString& path) {
    ReadOutcome outcome;
    const TextFileRead file = ReadTextFile(path);
    if (file.ErrorCode != 0) {
        Refuse(state, ReadFailureText(path, file.ErrorCode));
        return outcome;
    }
    // The memo size before the commit is recorded, so MemoFilled later shows whether this read
    // added lines.
    const int memoBefore = static_cast<int>(state.Memo().Lines().size());
    const bool sound = UpperSuffix(path) == QStringLiteral(".LYD");
    // Only one parser runs; the other result stays default-constructed and is never looked at.
    const LoadedSound s = sound ? ParseSoundFile(file.Bytes, files.Separator) : LoadedSound{};
    const LoadedGraph g = sound ? LoadedGraph{} : ParseGraphFile(file.Bytes, files.Separator);
    if (!(sound ? s.Ok : g.Ok)) {
        Refuse(state, sound ? s.Error : g.Error);
        return outcome;
    }
    // The commit happens only after a good parse, so a bad file changes nothing except
    // OperationFailed.
    if (sound) {
        CommitSound(state, files, s);
    } else {
        CommitGraph(state, files, g);
    }
    outcome.Cut = sound ? s.SamplesCut : g.RowsCut;
    const auto kept = sound ? s.Samples.size() : g.Rows.size();
    // Four possible notes, of which a sound file has no bad-field one. Empty notes are removed and
    // the rest joined with "; ", so a clean read gives an empty StatusText.
    QStringList reports{sound ? QString() : BadFieldReport(g),
                        sound ? ClampReport(s.SamplesClamped) : CutLastRowReport(g.LastRowCut),
                        CutReport(static_cast<int>(kept), outcome.Cut),
                        MemoCutReport(sound ? s.MemoCut : g.MemoCut)};
    reports.removeAll(QString());
    outcome.StatusText = reports.join(QStringLiteral("; "));
    files.LoadedFileDate = file.Modified;
    outcome.MemoFilled = state.Memo().Lines().size() > memoBefore;
    outcome.Ok = true;
    return outcome;
}

std::string ReaderNoteLine(const char* verb, const QString& note) {
    // An empty note yields an empty string, so a clean read writes nothing to stderr.
    if (note.isEmpty())
        return std::string();
    return std::string("velora-cli ") + verb + ": " + note.toStdString() + "\n";
}

QString ContinuousRowLine(const core::AppState& state, int gridRow, int columns, bool withText,
                          QChar separator) {
    const auto& t = state.TableData;
    QString line;
    // Grid rows run from 2 below the capacity. Grid row r reads its numbers from ColumnValues[c][r
    // - 1], so row 2 uses index 1.
    if (gridRow < 2 || gridRow >= core::TableGridRowCapacity)
        return line;
    // Columns past the grid's limit are never read, whatever columns asks for.
    const int last = std::min(columns, core::TableGridColumnLimit - 1);
    for (int c = 1; c <= last; ++c) {
        if (t.ColumnIsText[c]) {
            // Without withText, a text column leaves out its separator as well, so the later
            // columns move left.
            if (!withText)
                continue;
            line += separator;
            // A separator inside the text would shift the columns after it.
            line += ReplaceSeparator(t.Cells[c][gridRow], separator);
        } else {
            line += separator;
            line += NumberText(t.ColumnValues[c][gridRow - 1]);
        }
    }
    // Each field is written with a separator in front, so the first one is dropped: ";1;a" becomes
    // "1;a".
    if (line.startsWith(separator))
        line.remove(0, 1);
    // A row that starts with a quote would read back as a memo line.
    if (line.startsWith(u'"'))
        line.prepend(u' ');
    return line;
}

}  // namespace velora::files
