#pragma once
// One opening of "Vælg apparater" (two instruments) or "Vælg apparat 1..8" (several), without
// widgets: the ports it opens, the lists, connecting each port's instrument into its slot, and
// what OK and Cancel leave. Cancel closes the ports the dialog opened and puts the instrument,
// port and line of before back, as the single choice dialog does.

#include <QString>
#include <array>
#include <vector>

#include "acquisition/ChoiceList.h"
#include "core/SerialState.h"
#include "core/ShellState.h"

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::acquisition {

inline constexpr char16_t EqualPortsText[] = u"Port A og B må ikke være ens!";

// The warning when fewer than two ports are free.
QString TooFewPortsText(bool several);

// The list lines: the rows with the two-instrument flag (twoOnly), or every row, each with its
// running number; hidden instruments only with showAll. " - Intet apparat - " when none.
std::vector<ChoiceLine> MultiChoiceLines(const core::Settings& config, bool twoOnly, bool showAll);

// The smallest interval of an instrument in the several-instrument mode.
double SeveralMinInterval(int number);

// Connects line's instrument on port into the port's slot: the reading defaults, the name from
// the list line, a memo line, the probe (not in simulation) and the whole record copied into the
// slot; several: the slot's smallest interval is the mode's. False when it did not connect (a
// pHTM below version 2.02 is refused with a message and OperationFailed).
bool ConnectSlot(core::AppState& state, core::IMemoSink& memo, int port, const ChoiceLine& line,
                 bool several);

// A confirmed choice: ApparatusNumber 199 or 198, "&Menu for apparater" with the modes' items.
void EnterMultiMode(core::AppState& state, bool several);

class MultiChoice {
  public:
    // Opens the ports of the scan range. With fewer than two open the warning is shown, the
    // ports it opened are closed again and Usable() is false.
    MultiChoice(core::AppState& state, core::IMemoSink& memo, bool several);
    MultiChoice(const MultiChoice&) = delete;
    MultiChoice& operator=(const MultiChoice&) = delete;

    bool Usable() const { return m_usable; }
    const std::vector<int>& OpenPorts() const { return m_open; }

    // "Tilslut" of the two-instrument dialog: A first, B only when A connected (or in
    // simulation). False with the reason in the memo (or the message) when not both connected.
    bool ConnectTwo(int portA, const ChoiceLine& a, int portB, const ChoiceLine& b);
    // "Tilslut" of the several-instrument dialog: every port whose line has a number.
    bool ConnectSeveral(const std::array<ChoiceLine, core::ComPortCount>& lines);
    bool Connected() const { return m_connected; }

    // OK (confirmed: the mode's number, its menu caption, only the chosen ports stay open) or
    // Cancel (everything as before). True when the mode was chosen.
    bool Finish(bool ok);

  private:
    core::AppState& m_state;
    core::IMemoSink& m_memo;
    bool m_several = false;
    bool m_usable = false;
    bool m_connected = false;
    std::vector<int> m_open;
    std::array<bool, core::ComPortCount> m_openBefore{};
    core::ShellState m_shell;
    core::ApparatusSettings m_apparatus;
    core::LineSettings m_line;
    int m_port = -1;
    int m_portA = -1;
    int m_portB = -1;
    // What connecting changes besides the serial state: the store's counts and names and the
    // run's interval, so that Cancel leaves the measured data as they were.
    struct StoreFields {
        std::uint32_t PointCount = 0;
        std::uint16_t TableRowCount = 0;
        std::int32_t MaxPoints = 0;
        std::uint32_t RangeFirst = 1;
        QString XName, YName, FileExtension;
        double Interval = 1.0;
        double XFactor = 1.0;
        double ChangeThreshold = 0.0;
        std::uint16_t ExpectedReplyLength = 0;
        std::uint16_t ExpectedLineCount = 0;
    };
    StoreFields m_store;
    std::array<core::ApparatusSettings, core::ComPortCount> m_slots{};
    std::array<std::uint8_t, core::ComPortCount> m_selected{};
};

}  // namespace velora::acquisition
