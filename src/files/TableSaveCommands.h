#pragma once
// "Gem ta&bel" and "Gem tabel s&om ...": the table as a ".TXT" file, or ".CSV" for
// spreadsheets. The name follows the task file, and a file is replaced without a question only
// when the user picked it in the save dialog or it is the program's own.

#include <QString>

namespace velora::core {
class AppState;
}

namespace velora::files {

struct TaskFiles;

// Writes the table to path (WriteTableFile); on success the file is the task file, may be
// replaced later without asking and names the caption. True when written.
bool SaveTable(core::AppState& state, TaskFiles& files, const QString& path);

// "Gem ta&bel": under the task file's name (".CSV" stays ".CSV", anything else becomes ".TXT"),
// as "Gem tabel s&om ..." when there is no name yet.
bool SaveTableCommand(core::AppState& state, TaskFiles& files);

// "Gem tabel s&om ...": asks the name and the type ("Gem tabel som...").
bool SaveTableAsCommand(core::AppState& state, TaskFiles& files);

}  // namespace velora::files
