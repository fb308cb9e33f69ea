#pragma once
// The start-up arguments: up to two, each a task file to open or "APPARAT:" and a catalogue
// number to preselect.

#include <QString>
#include <QStringList>
#include <vector>

namespace velora::core {

struct StartArgument {
    enum class Kind { TaskFile, Apparatus } Type;
    QString Path;    // TaskFile: the argument as typed (Linux paths are case-sensitive)
    int Number = 0;  // Apparatus: 1..198
};

// args without the program name. Arguments after the second, and arguments that are neither a
// task file nor a valid "APPARAT:" number, are ignored.
std::vector<StartArgument> ParseCommandLine(const QStringList& args);

}  // namespace velora::core
