#pragma once
// What the command line settles before a verb runs: whether the arguments ask for the usage, and
// which messages of Qt reach stderr, where a user reads them as the program's own.

#include <QStringList>
#include <QtGlobal>
#include <string>

namespace velora::app {

// "--help", "-h" or "help" (with or without a verb after it), and a verb followed by "--help"
// anywhere or by "-h" right after it.
bool AsksForHelp(const QStringList& args);

// The verb a request for help names ("help fit", "fit --help"), empty for the whole usage.
QString HelpVerb(const QStringList& args);

// The lines of usage that belong to verb: each entry starts with "velora-cli VERB" and goes on
// over the more indented lines after it. The whole usage when no entry names the verb.
std::string UsageOf(const std::string& usage, const QString& verb);

// The program's own categories ("velora.") always; Qt's own notes (a missing runtime folder of
// the offscreen platform and the like) only when they are critical or fatal.
bool ShowsMessage(QtMsgType type, const char* category);

}  // namespace velora::app
