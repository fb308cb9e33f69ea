/*
 * Wires the logic slots of the state and of the measurement cycle to the parts in LogicParts, and
 * checks at start-up that none is left empty. FillLogicSlots installs the reading sources, fills
 * the run slots, then hands the state to each area's own fill function. The slot lambdas capture
 * parts or cycle by reference, so LogicParts must outlive the filled slots; ClearAllSlots empties
 * them before the parts go. EmptySlots walks the same three slot groups that ClearAllSlots clears:
 * the state's, the cycle's hooks and the multi-instrument hooks.
 */
#include "app/LogicWiring.h"

#include <QLoggingCategory>

#include "acquisition/InstrumentStartStep.h"
#include "core/AppState.h"
#include "expr/ModelSlots.h"
#include "files/FileSlots.h"
#include "graph/AnalysisSlots.h"
#include "graph/MouseTools.h"
#include "graph/RunAxes.h"
#include "graph/Scaling.h"
#include "instruments/InstrumentTable.h"
#include "table/MultiRows.h"
#include "table/RunRows.h"
#include "table/TableSlots.h"

namespace velora::app {

namespace {

// The "velora." prefix lets ShowsMessage pass this category to stderr in the command-line program.
Q_LOGGING_CATEGORY(lcWiring, "velora.wiring")

// The run's axes and the table headings that follow the axis names, then the empty run graph.
void PrepareRunAxesAndHeadings(core::AppState& state, LogicParts& parts) {
    graph::RunAxesOptions options;
    // The step captures parts by reference, so it reads StartSettings and the instrument menus as
    // they are when the step runs.
    options.InstrumentStartStep = [&parts](core::AppState& s, graph::RunAxesResult& r) {
        acquisition::InstrumentStartStep(s, r, parts.StartSettings, parts.Instrument.Menus());
    };
    options.DateTimeColumns = state.TableData.DateTimeColumns;
    options.AutoscaleOnStart = state.Run.AutoscaleOnStart;
    options.KeptFrame = state.Run.FrameAtDialog;
    options.XYGraphRun =
        state.Run.XYGraphRun && state.Run.AcquisitionKind == core::AcquireTwoInstruments;
    options.PulleyAxes = instruments::Instrument(state.Shell.ApparatusNumber).Run.PulleyAxes;
    const graph::RunAxesResult result = graph::PrepareRunAxes(state, options);
    // Two date/time columns come before the measurement columns when enabled: the time column is
    // then 3, else 1.
    const int offset = options.DateTimeColumns ? 2 : 0;
    // The table's first measurement column holds the time also when the graph plots one
    // instrument against the other.
    table::SetRunHeading(state, offset + 1,
                         options.XYGraphRun ? QStringLiteral("t/s") : state.Store.XName);
    // Applied after the time heading, so a result heading for the same column replaces it.
    for (const graph::TableHeading& h : result.Headings)
        table::SetRunHeading(state, h.Column, h.Text, h.Decimals);
    state.Graph().Redraw();
}

void FillRunSlots(core::AppState& state, LogicParts& parts) {
    core::MeasurementCycle& cycle = parts.Cycle;
    // Tick and StopRun forward to the cycle captured by reference, not to a copy.
    state.RunControl().Tick.Fill([&cycle](core::AppState& s) { cycle.Tick(s); });
    state.RunControl().StopRun.Fill([&cycle](core::AppState& s) { cycle.StopRun(s); });
    auto& hooks = cycle.Hooks();
    hooks.PrepareRunAxes.Fill([&parts](core::AppState& s) { PrepareRunAxesAndHeadings(s, parts); });
    hooks.AutoscaleAfterPoint.Fill(
        [](core::AppState& s, std::uint32_t n) { graph::DynamicAutoscale(s, n); });
    hooks.WriteTableRow.Fill(
        [](core::AppState& s, std::uint32_t k) { table::WriteRunRow(s, k, s.Clock().WallTime()); });
    auto& multi = cycle.Multi().Hooks();
    multi.WriteRow.Fill(
        [](core::AppState& s, std::uint32_t k, double t, std::span<const double> values) {
            table::WriteMultiRow(s, k, t, values, s.Clock().WallTime());
        });
    // Rows are numbered from 1 for the saver: k = 0 appends table row 1.
    multi.AppendRow.Fill([&parts](core::AppState& s, std::uint32_t k) {
        parts.Saver.AppendTableRow(s, static_cast<int>(k) + 1);
    });
}

}  // namespace

void FillLogicSlots(core::AppState& state, LogicParts& parts) {
    // The single-instrument cycle reads through Sigrok, the head of the source chain; the
    // multi-instrument reader reads through Slots.
    parts.Cycle.InstallSource(&parts.Sigrok);
    parts.Cycle.Multi().InstallSource(&parts.Slots);
    FillRunSlots(state, parts);
    files::FillFileSlots(state, parts.Cycle, parts.Files, parts.Saver);
    table::FillTableSlots(state);
    expr::FillModelSlots(state);
    graph::FillAnalysisSlots(state);
    graph::FillMouseSlots(state);
    // Made before FillSoundSlots and ToneRuns, which both dereference it; ToneRuns takes the sound
    // parts' NoInput and NoOutput.
    parts.Sound = std::make_unique<sound::SoundParts>(state);
    sound::FillSoundSlots(state, parts.Cycle, *parts.Sound);
    simulations::InstallCounterKinds(state, parts.Cycle, parts.Simulation);
    parts.Tones =
        std::make_unique<sound::ToneRuns>(state, parts.Sound->NoInput, parts.Sound->NoOutput);
    sound::InstallToneKinds(state, parts.Cycle, *parts.Tones);
}

void ClearAllSlots(core::AppState& state, core::MeasurementCycle& cycle) {
    state.ClearSlots();
    // The cycle's two hook sets are cleared separately from the state's own slots.
    cycle.Hooks().ForEach([](core::SlotBase& slot) { slot.Clear(); });
    cycle.Multi().Hooks().ForEach([](core::SlotBase& slot) { slot.Clear(); });
}

QStringList EmptySlots(core::AppState& state, core::MeasurementCycle& cycle, core::SlotSide side) {
    QStringList names;
    // A slot is listed only when it is of the asked side and still empty; its name is read as
    // Latin-1.
    const auto collect = [&names, side](core::SlotBase& slot) {
        if (slot.Side() == side && !slot.Filled())
            names << QString::fromLatin1(slot.Name());
    };
    state.ForEachSlot(collect);
    cycle.Hooks().ForEach(collect);
    cycle.Multi().Hooks().ForEach(collect);
    return names;
}

bool CheckSlotsFilled(core::AppState& state, core::MeasurementCycle& cycle, bool windowToo) {
    QStringList empty = EmptySlots(state, cycle, core::SlotSide::Logic);
    if (windowToo)
        empty += EmptySlots(state, cycle, core::SlotSide::Window);
    if (empty.isEmpty())
        return true;
    qCCritical(lcWiring) << "slots left empty at start-up:" << empty;
    // In a release build Q_ASSERT_X does nothing and the caller gets false. Both front ends here
    // ignore that result.
    Q_ASSERT_X(false, "CheckSlotsFilled", "every logic and window slot has an owner");
    return false;
}

}  // namespace velora::app
