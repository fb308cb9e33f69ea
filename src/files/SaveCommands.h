#pragma once
// "&Gem data" and "Gem data &som ...": the file type follows the data (graph, sound text or
// WAVE), the name follows the task file, and a file is replaced without a question only when
// the user picked it in the save dialog or it is the program's own.

#include <QString>
#include <vector>

namespace velora::core {
class AppState;
class MeasurementStore;
}  // namespace velora::core

namespace velora::files {

struct TaskFiles;

// ".DAT" without sound samples, ".LYD" with them, ".WAV" when they were sampled at 11025, 22050
// or 44100 Hz.
QString SaveExtension(const core::MeasurementStore& store);

// path with its extension replaced by ext (kept as typed when it already is ext in another
// letter case); an empty path gives ext.
QString WithExtension(const QString& path, const QString& ext);

// "Fil findes, overskriv?" when path exists (kind "Besked", "Ja"/"Nej"); true when writing may
// go on. On "Nej" the caption goes back to previousPath.
bool AskOverwrite(core::AppState& state, TaskFiles& files, const QString& path,
                  const QString& previousPath);

// Writes the graph, sound or WAVE file (by the extension of path) with the configured separator.
// With no points "Der er ingen data, afbryd" is asked first. A failure shows its message and
// "Fejl, data ikke gemt!" and leaves OperationFailed = 1; on success the caption names the file
// and it may be replaced later without asking. True on success.
bool SaveData(core::AppState& state, TaskFiles& files, const QString& path);

// "&Gem data": saves under the task file's name with the extension of the data, as "Gem data
// &som ..." when there is no name yet. True when the file was written.
bool SaveDataCommand(core::AppState& state, TaskFiles& files);

// "Gem data &som ...": asks the name ("Gem data som...") and saves. True when written.
bool SaveDataAsCommand(core::AppState& state, TaskFiles& files);

// The save dialog for a file of type ext with the given title; the name with extension ext, or
// empty when cancelled or when the user would not replace a file the dialog did not ask about.
QString AskSaveName(core::AppState& state, TaskFiles& files, const QString& title,
                    const QString& ext);

// One file type of a save dialog: its filter entry ("CSV semikolon (*.csv)") and the extension
// the chosen name gets.
struct SaveType {
    QString Filter;
    QString Extension;
};
// The same with several types: the name gets the extension of the type the user chose.
QString AskSaveName(core::AppState& state, TaskFiles& files, const QString& title,
                    const std::vector<SaveType>& types);

}  // namespace velora::files
