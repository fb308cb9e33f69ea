#pragma once
// The connection probe of one instrument on one port, and the catalogue as a list: the reports
// of "velora-cli probe" and "velora-cli apparatus".

#include <QString>
#include <optional>
#include <string>

#include "expr/VerbOutput.h"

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

// Connects number on port as ConnectInstrument does and prints what it found: apparatus:, name:,
// connected:, reply: and line:. The probe's memo lines go to Err; exit 0 connected, 1 not.
expr::VerbOutput ReportProbe(core::AppState& state, const std::optional<PortChoice>& port,
                             int number);

// A line for each catalogue number: number, name, subject and suppliers, tab-separated.
std::string CatalogueListing();

}  // namespace velora::acquisition
