#pragma once
// The two- and several-instrument runs (kinds 24 and 37): every instrument is asked at the same
// due time, and one table row is written once every reply is in and decoded. A row stores t and
// one value per instrument in the store as well, so the graph follows the table.

#include <QString>
#include <array>
#include <cstdint>

#include "core/ISlotReadingSource.h"
#include "core/MultiHooks.h"
#include "core/Settings.h"
#include "core/StoreLimits.h"

namespace velora::core {

class AppState;
class MeasurementCycle;

// The ports a multi run reads, in the order of their columns.
struct MultiPorts {
    std::array<int, ComPortCount> Ports{};
    int Count = 0;
};

// Kind 24: PortA and PortB. Kind 37: the selected ports that are open (all selected ones in
// simulation), in port order.
MultiPorts ChosenMultiPorts(const AppState& state, std::uint16_t kind);
bool IsMultiKind(std::uint16_t kind);
// The table window's line while a run goes: "Måler hvert " interval " s, indtil n = " count.
QString MultiRunMessage(const AppState& state);

class MultiCycle {
  public:
    void InstallSource(ISlotReadingSource* source) { m_source = source; }
    MultiHooks& Hooks() { return m_hooks; }

    // The run starts now: rows from 0, the first request at once.
    void Start(AppState& state, MeasurementCycle& cycle);
    void Tick(AppState& state, MeasurementCycle& cycle);
    // "»Retur« for hver måling": one row now, waiting for the replies at most the longest
    // time-out of the slots.
    void TakeRow(AppState& state, MeasurementCycle& cycle);

  private:
    void Request(AppState& state, MeasurementCycle& cycle, std::int64_t now,
                 const MultiPorts& ports);
    bool Ready(AppState& state, const MultiPorts& ports);
    void Serve(AppState& state, MeasurementCycle& cycle, const MultiPorts& ports);

    ISlotReadingSource* m_source = nullptr;
    MultiHooks m_hooks;
};

}  // namespace velora::core
