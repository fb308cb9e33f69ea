#pragma once
// The window half of the two- and several-instrument modes: "T&o Apparater ...", "&Flere
// Apparater ...", and their runs from "&Menu for apparater" ("&Multitabel...", "(t, &y)- Graf
// ...", "(&x, y)- Graf ..."); and "&Multitabel..." of a single instrument, a table run of the
// one instrument.

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core
namespace velora::core::ui {
class MainWindow;
}
namespace velora::table::ui {
class TableForm;
}

namespace velora::acquisition {
class SlotReadingSource;
struct StartStepSettings;
}  // namespace velora::acquisition

namespace velora::acquisition::ui {

class ApparatusWiring;

// Lives as long as the window (the composition root holds it).
class MultiWiring {
  public:
    struct Parts {
        core::MeasurementCycle& Cycle;
        SlotReadingSource& Slots;
        StartStepSettings& Settings;
        ApparatusWiring& Apparatus;
    };
    MultiWiring(core::AppState& state, core::ui::MainWindow& window, Parts parts);
    MultiWiring(const MultiWiring&) = delete;
    MultiWiring& operator=(const MultiWiring&) = delete;

    // The table window's form, whose "Mål" and "Stop" run a table run, once it exists.
    void UseTable(table::ui::TableForm& table);

  private:
    void Choose(bool several);
    void Run(bool xyGraph, bool tableOnly);
    // "&Multitabel..." of a single instrument: its rows go into the table as the several
    // instruments' do, with "Parametervalg" for their parameters.
    void RunSingleTable();
    // "&Multitabel...": the run waits for the table's own "Mål", which is shown and focused.
    void PrepareTableRun();
    // "Gem tabel løbende som..." through the cycle's slot; false when cancelled or failed.
    bool StartTableSave();
    // The table's "Mål": a timed run starts; "»Retur« for hver måling" takes one row. Both
    // are the table's buttons, so the table exists.
    void TableMeasure();
    void TableStop();

    core::AppState& m_state;
    core::ui::MainWindow& m_window;
    Parts m_parts;
    table::ui::TableForm* m_table = nullptr;
};

}  // namespace velora::acquisition::ui
