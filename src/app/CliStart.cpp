/*
 * Decides from the arguments whether help is wanted and for which verb, cuts one verb's entry out
 * of the whole usage text, and filters Qt messages for stderr. AsksForHelp and HelpVerb test the
 * same first-argument forms, and UsageOf takes HelpVerb's name and falls back to the whole usage.
 */
#include "app/CliStart.h"

#include <cstring>
#include <string_view>

namespace velora::app {

bool AsksForHelp(const QStringList& args) {
    if (args.isEmpty())
        return false;
    const QString& first = args.front();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("help")) {
        return true;
    }
    // "-h" counts only right after the verb, while "--help" counts anywhere after the first
    // argument: "fit -h" asks for help, "fit x -h" does not.
    if (args.size() >= 2 && args[1] == QLatin1String("-h"))
        return true;
    return args.mid(1).contains(QLatin1String("--help"));
}

QString HelpVerb(const QStringList& args) {
    if (args.isEmpty())
        return {};
    const QString& first = args.front();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("help")) {
        // "help fit" gives "fit". "--help -v" gives an empty verb, so an option is never taken as
        // a verb name.
        return args.size() >= 2 && !args[1].startsWith(u'-') ? args[1] : QString();
    }
    return first.startsWith(u'-') ? QString() : first;
}

std::string UsageOf(const std::string& usage, const QString& verb) {
    if (verb.isEmpty())
        return usage;
    const std::string head = "velora-cli " + verb.toStdString();
    std::string found;
    bool inEntry = false;
    std::size_t start = 0;
    // Each line view keeps its newline. A last line without one runs to the end of the text.
    while (start < usage.size()) {
        const std::size_t end = usage.find('\n', start);
        const std::size_t next = end == std::string::npos ? usage.size() : end + 1;
        const std::string_view line(usage.data() + start, next - start);
        const std::size_t at = line.find("velora-cli ");
        if (at != std::string_view::npos) {
            // A new entry; it is the verb's when the name is followed by a blank or the end.
            const std::string_view rest = line.substr(at);
            // Lines without "velora-cli " keep the current inEntry. Example: for verb "fit" the
            // head is "velora-cli fit"; "velora-cli fitx" fails because 'x' follows the head.
            inEntry = rest.substr(0, head.size()) == head &&
                      (rest.size() == head.size() || rest[head.size()] == ' ' ||
                       rest[head.size()] == '\n');
        }
        if (inEntry)
            found.append(line);
        start = next;
    }
    if (found.empty())
        return usage;
    // The first line reads "usage: ..." like the whole text's.
    const std::size_t at = found.find("velora-cli ");
    // found starts with the indentation before "velora-cli " (seven blanks in the whole usage),
    // which is cut and replaced by "usage: ".
    return "usage: " + found.substr(at);
}

bool ShowsMessage(QtMsgType type, const char* category) {
    // The seven characters compared are exactly "velora.", so any category with that prefix
    // passes. A null category falls through to the type test.
    if (category != nullptr && std::strncmp(category, "velora.", 7) == 0)
        return true;
    return type == QtCriticalMsg || type == QtFatalMsg;
}

}  // namespace velora::app
