#pragma once
// Every process-wide record of the program, created once (in main, or in each test) and passed
// by reference. It also holds the seams: the message dialog, clock, sinks and file dialogs that
// the windows, the platform layer or the tests install, each with a harmless default that the
// state owns, and the slots into the subsystems above the core, which start empty. A state is
// usable as soon as it is made.

#include <memory>

#include "core/AnalysisState.h"
#include "core/FileDialogs.h"
#include "core/FormulaLines.h"
#include "core/GraphState.h"
#include "core/IClock.h"
#include "core/IRandom.h"
#include "core/MeasurementStore.h"
#include "core/MessageDialog.h"
#include "core/ModelState.h"
#include "core/MouseToolState.h"
#include "core/PrintSettings.h"
#include "core/RunState.h"
#include "core/SerialState.h"
#include "core/Settings.h"
#include "core/ShellHooks.h"
#include "core/ShellState.h"
#include "core/Sinks.h"
#include "core/SoundState.h"
#include "core/StoreHooks.h"
#include "core/TableColumns.h"
#include "core/TitrationSettings.h"

namespace velora::acquisition {
class PortLinks;
}
namespace velora::files {
struct DataFileState;
}

namespace velora::core {

class AppState {
  public:
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    MeasurementStore Store;
    Settings Config;
    ShellState Shell;
    RunState Run;
    MarkedRange Marked;
    MouseToolState Tools;
    AnalysisState Analysis;
    GraphState Graphics;
    SerialState Serial;
    // The open serial devices. They stay private to the serial layer, which makes this on
    // first use and supplies the deleter, so that core does not depend on it.
    std::unique_ptr<acquisition::PortLinks, void (*)(acquisition::PortLinks*)> SerialLinks{nullptr,
                                                                                           nullptr};
    // The data files' separator, task file name and flags; made by files::DataFilesOf.
    std::unique_ptr<files::DataFileState, void (*)(files::DataFileState*)> DataFiles{nullptr,
                                                                                     nullptr};
    FormulaLines Formulas;
    TableColumns TableData;
    ModelState Model;
    SoundState SoundView;
    TitrationSettings Titration;
    PrintSettings Print;

    // Seams with a real and a test implementation. The references stay valid for the life of
    // the state; Install* replaces one, and the installed object must outlive the state or be
    // replaced before it dies.
    IMessageDialog& Dialog() { return *m_dialog; }
    IClock& Clock() { return *m_clock; }
    IMemoSink& Memo() { return *m_memo; }
    IStatusSink& Status() { return *m_status; }
    IFileDialogs& FileDialogs() { return *m_fileDialogs; }
    IRandom& Random() { return *m_random; }
    void InstallDialog(IMessageDialog& d) { m_dialog = &d; }
    void InstallClock(IClock& c) { m_clock = &c; }
    void InstallMemo(IMemoSink& m) { m_memo = &m; }
    void InstallStatus(IStatusSink& s) { m_status = &s; }
    void InstallFileDialogs(IFileDialogs& f) { m_fileDialogs = &f; }
    void InstallRandom(IRandom& r) { m_random = &r; }
    // The defaults back, for a window that goes before the state.
    void InstallDefaultSinks();
    void InstallDefaultSeams();  // dialog, sinks and file dialogs; the clock stays
    void InstallDefaultFileDialogs() { m_fileDialogs = &m_cancelFileDialogs; }

    // Slots into the subsystems above the core, each filled once by the composition root (or a
    // test's set-up); see core/Slot.h.
    GraphSlots& Graph() { return m_graphSlots; }
    MouseSlots& Mouse() { return m_mouseSlots; }
    AnalysisSlots& AnalysisHooks() { return m_analysisSlots; }
    TableSlots& Table() { return m_tableSlots; }
    SoundSlots& Sound() { return m_soundSlots; }
    ShellSlots& ShellHooks() { return m_shellSlots; }
    RunSlots& RunControl() { return m_runSlots; }
    TaskSlots& Tasks() { return m_taskSlots; }

    // Every slot of the state, area by area.
    template <typename F>
    void ForEachSlot(F&& f) {
        m_graphSlots.ForEach(f);
        m_mouseSlots.ForEach(f);
        m_analysisSlots.ForEach(f);
        m_tableSlots.ForEach(f);
        m_soundSlots.ForEach(f);
        m_shellSlots.ForEach(f);
        m_runSlots.ForEach(f);
        m_taskSlots.ForEach(f);
    }
    // Empties every slot: the composition root does this before the parts it filled them with
    // go, so that nothing can call into a part that is gone.
    void ClearSlots() {
        ForEachSlot([](SlotBase& slot) { slot.Clear(); });
    }

  private:
    struct Defaults;
    std::unique_ptr<Defaults> m_defaults;
    IMessageDialog* m_dialog;
    IClock* m_clock;
    IMemoSink* m_memo;
    IStatusSink* m_status;
    IRandom* m_random;
    IFileDialogs m_cancelFileDialogs;  // the default: every dialog is cancelled
    IFileDialogs* m_fileDialogs = &m_cancelFileDialogs;
    GraphSlots m_graphSlots;
    MouseSlots m_mouseSlots;
    AnalysisSlots m_analysisSlots;
    TableSlots m_tableSlots;
    SoundSlots m_soundSlots;
    ShellSlots m_shellSlots;
    RunSlots m_runSlots;
    TaskSlots m_taskSlots;
};

}  // namespace velora::core
