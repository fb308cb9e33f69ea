#pragma once
// Writing and reading the graph, sound and WAVE files as whole operations on the state: the
// bytes are built, saved atomically and errors shown with their texts; a read parses the file
// and commits it only when it is good. The orchestration (dialogs, names, view) sits on top.

#include <QString>
#include <string>

namespace velora::core {
class AppState;
}

namespace velora::files {

struct DataFileState;

// WriteGraphFile: by the extension of path (upper-cased): ".WAV" the WAVE file (TaskSaved
// unchanged), ".LYD" the sound data file, anything else the graph file, with `separator`.
// OperationFailed := 0 first; a failure shows its message ("Besked") and sets
// OperationFailed := 1, and the old file stays as it was. True on success (then TaskSaved := 1
// except for ".WAV").
bool WriteDataFile(core::AppState& state, DataFileState& files, const QString& path,
                   QChar separator);

struct ReadOutcome {
    bool Ok = false;
    int Cut = 0;         // rows or samples that were not kept
    QString StatusText;  // fields that were no number, cut rows and memo: empty when all is well
    bool MemoFilled = false;  // the memo got lines: the caller shows the memo window
};

// The line a command-line verb writes on stderr for what the reader noted about a file (fields
// that were no number, a cut last row, rows or memo lines past the caps): "velora-cli VERB: " and
// the note, or nothing when the file read cleanly. A result from a file read with a note must
// never look like one from a clean file.
std::string ReaderNoteLine(const char* verb, const QString& note);

// True for the names ReadDataFile reads: ".DAT", ".MUS" and ".LYD" (any letter case).
bool IsDataFileName(const QString& path);
// Why the command line does not read a name that IsDataFileName refuses (one line).
QString DataFileNameProblem(const QString& path);

// ReadDataFile for ".DAT", ".MUS" and ".LYD": a file that cannot be read shows "Filen" / path /
// what is wrong ("findes ikke!", too big, a folder, not a regular file, no permission) and sets
// OperationFailed; a file without the magic word shows "ukendt dataformat"; a bad sound file its
// "fejl i fil" message. On any failure the state is
// unchanged except OperationFailed := 1. On success the load is committed (the separator is put
// back as it was) and LoadedFileDate set.
ReadOutcome ReadDataFile(core::AppState& state, DataFileState& files, const QString& path);

}  // namespace velora::files

namespace velora::files {

// The line a continuous save appends for table grid row gridRow: columns 1..columns, a numeric
// column as NumberText of its value, a text column as its cell text when withText (else
// nothing), joined with separator; a separator at the start is removed.
QString ContinuousRowLine(const core::AppState& state, int gridRow, int columns, bool withText,
                          QChar separator);

}  // namespace velora::files
