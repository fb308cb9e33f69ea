#pragma once
// The measurement cycle: prepares, starts, ticks and ends a run. A plain object that reads only
// the state's clock, so the main window's TickTimer, the command line and the tests drive it alike.

#include <cstdint>
#include <functional>
#include <map>

#include "core/CycleHooks.h"
#include "core/IReadingSource.h"
#include "core/MultiCycle.h"
#include "core/SimulationSource.h"

namespace velora::core {

class AppState;

// Milliseconds until the next timer tick on the run's 50 ms grid (1..50). A timer that follows
// it ticks just after each due time; a fixed 50 ms period would keep whatever phase it happened
// to start with, and every point of a run would be late by that phase.
std::int64_t MsToNextTick(AppState& state);

struct RunState;
// The y value of a reading: the instrument's value in its unit, times the probe's factor, plus
// its offset.
double ScaledReading(const RunState& run, const Reading& r);

// The steps of a run kind that stores points through its own tick (the counters, the sound
// card's amplitude and sweep). Start runs at "Mål" before the first tick; End inside the common
// end of the run, after the count is cut to the run's limit and before the points are copied.
struct RunKindSteps {
    std::function<void(AppState&)> Start;
    std::function<void(AppState&)> Tick;
    std::function<void(AppState&)> End;
    bool Displayed = false;  // the display step follows each tick
};

class MeasurementCycle final {
  public:
    MeasurementCycle() = default;
    MeasurementCycle(const MeasurementCycle&) = delete;
    MeasurementCycle& operator=(const MeasurementCycle&) = delete;

    // The instrument that answers when the simulation is off; nullptr for none. It must
    // outlive the cycle or be replaced first.
    void InstallSource(IReadingSource* source) { m_instrument = source; }
    CycleHooks& Hooks() { return m_hooks; }
    // The two- and several-instrument runs (kinds 24 and 37).
    MultiCycle& Multi() { return m_multi; }
    // The tick of a kind that belongs to an instrument's own window (the terminal's, a logger
    // download's); an empty function removes it. Stopping such a kind only stops the timer: it
    // is no run, so it leaves the store, the mode and the table alone.
    void InstallKindTick(std::uint16_t kind, std::function<void(AppState&)> tick);
    // A run kind with its own tick; a run of it ends through EndRun like any run.
    void InstallRunKind(std::uint16_t kind, RunKindSteps steps);

    // After the parameter dialog's OK: false (and OperationFailed) when the interval is unusable.
    bool PrepareRun(AppState& state);
    // "Mål": starts a continuous run, or takes one point of a manual run.
    void StartRun(AppState& state);
    void Tick(AppState& state);
    void StopRun(AppState& state);
    void EndRun(AppState& state);
    // "Pause": readings go on, nothing is stored.
    void TogglePause(AppState& state);
    // Shows the next point not shown yet, then applies the automatic stop or the rolling window.
    void DisplayStep(AppState& state);
    // The alarm check on a reading: the tone, and 2 when the run must stop.
    int CheckAlarms(AppState& state, double value);
    // Whether the instruments answered a reading. SilentReadings failed ones in a row over at
    // least timeoutMs put "Apparatet svarer ikke" in the memo and the status line, once; the run
    // goes on, and the next answer says so.
    void NoteReading(AppState& state, bool answered, std::int64_t now, std::int64_t timeoutMs);
    // Ends the run when port (one it reads) hung up: every point stays, and the status line
    // says why after the end's own text. True when it ended the run.
    bool EndIfLineLost(AppState& state, int port);
    // Ends the run on a lost line or device: every point stays, the status line says text.
    void EndLost(AppState& state, const QString& text);

  private:
    IReadingSource* Source(AppState& state);  // nullptr: nothing answers
    // True when the instrument's port hung up and was closed (never in simulation).
    static bool PortLost(const AppState& state, int port);
    void TimedReading(AppState& state);
    void RequestPhase(AppState& state, std::int64_t now);
    void ServeReply(AppState& state, std::int64_t now);
    bool TriggerFires(AppState& state, double value);
    void RemoveFlatPoint(AppState& state);
    void RollWindow(AppState& state, std::int64_t now);
    void StartOver(AppState& state, std::int64_t now);
    void ManualPoint(AppState& state);
    void StorePoint(AppState& state, std::uint32_t index, double x, double y, const Reading& r);
    void ShowIntervalBar(AppState& state, std::int64_t now);
    std::int64_t StepMs(const AppState& state) const;

    CycleHooks m_hooks;
    MultiCycle m_multi;
    SimulationSource m_simulation;
    IReadingSource* m_instrument = nullptr;
    std::map<std::uint16_t, std::function<void(AppState&)>> m_kindTicks;
    std::map<std::uint16_t, RunKindSteps> m_runKinds;
};

}  // namespace velora::core
