#pragma once
// velora-cli probe and velora-cli apparatus: the connection probe of one instrument on one port,
// and the catalogue as a list.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

struct PortChoice {
    int Index = -1;
    QString Path;  // set for a device path given instead of COMn
};

// "COM1".."COM8", or a device path that stands for COM1.
std::optional<PortChoice> ParsePort(const QString& text);

// Opens the port (when given), applies the reading defaults of number and runs its probe, as
// the instrument dialog does. Returns the reason when it did not connect (empty: connected);
// the probe's memo lines are added to memoLines.
std::string ConnectInstrument(core::AppState& state, const std::optional<PortChoice>& port,
                              int number, std::string& memoLines);

// args are the words after "probe": --port COMn|PATH --apparatus N. A path stands for COM1's
// device. The probe's memo lines go to Err; exit 0 connected, 1 not, 2 usage.
expr::VerbOutput RunProbeVerb(core::AppState& state, const QStringList& args);

// args are the words after "apparatus": --list.
expr::VerbOutput RunApparatusVerb(const QStringList& args);

}  // namespace velora::acquisition
