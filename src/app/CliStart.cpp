#include "app/CliStart.h"

#include <cstring>

namespace velora::app {

bool AsksForHelp(const QStringList& args) {
    if (args.isEmpty())
        return false;
    const QString& first = args.front();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("help")) {
        return true;
    }
    if (args.size() >= 2 && args[1] == QLatin1String("-h"))
        return true;
    return args.mid(1).contains(QLatin1String("--help"));
}

bool ShowsMessage(QtMsgType type, const char* category) {
    if (category != nullptr && std::strncmp(category, "velora.", 7) == 0)
        return true;
    return type == QtCriticalMsg || type == QtFatalMsg;
}

}  // namespace velora::app
