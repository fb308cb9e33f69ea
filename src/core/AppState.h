#pragma once
// Every process-wide record of the program, created once (in main, or in each test) and passed
// by reference. It also holds the seams: the message dialog, clock, sinks and hooks that the
// windows, the platform layer or the tests install. Each seam has a harmless default that the
// state owns, so a state is usable as soon as it is made.

#include <memory>

#include "core/AnalysisState.h"
#include "core/FileDialogs.h"
#include "core/FormulaLines.h"
#include "core/GraphState.h"
#include "core/IClock.h"
#include "core/MeasurementStore.h"
#include "core/MessageDialog.h"
#include "core/ModelState.h"
#include "core/RunState.h"
#include "core/SerialState.h"
#include "core/Settings.h"
#include "core/ShellHooks.h"
#include "core/ShellState.h"
#include "core/Sinks.h"
#include "core/StoreHooks.h"
#include "core/TableColumns.h"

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

    // Seams. The references stay valid for the life of the state; Install* replaces one.
    IMessageDialog& Dialog() { return *m_dialog; }
    IClock& Clock() { return *m_clock; }
    IMemoSink& Memo() { return *m_memo; }
    IStatusSink& Status() { return *m_status; }
    IGraphView& Graph() { return *m_graph; }
    IMouseTools& Mouse() { return *m_mouse; }
    IAnalysisHooks& AnalysisHooks() { return *m_analysis; }
    ITableHooks& Table() { return *m_table; }
    ISoundHooks& Sound() { return *m_sound; }
    IShellHooks& ShellHooks() { return *m_shell; }
    IRunControl& RunControl() { return *m_run; }
    ITaskHooks& Tasks() { return *m_tasks; }
    IFileDialogs& FileDialogs() { return *m_fileDialogs; }

    // The installed object must outlive the state or be replaced before it dies.
    void InstallDialog(IMessageDialog& d) { m_dialog = &d; }
    void InstallClock(IClock& c) { m_clock = &c; }
    void InstallMemo(IMemoSink& m) { m_memo = &m; }
    void InstallStatus(IStatusSink& s) { m_status = &s; }
    void InstallGraph(IGraphView& g) { m_graph = &g; }
    void InstallMouse(IMouseTools& m) { m_mouse = &m; }
    void InstallAnalysisHooks(IAnalysisHooks& a) { m_analysis = &a; }
    void InstallTable(ITableHooks& t) { m_table = &t; }
    void InstallSound(ISoundHooks& s) { m_sound = &s; }
    void InstallShellHooks(IShellHooks& s) { m_shell = &s; }
    void InstallRunControl(IRunControl& r) { m_run = &r; }
    void InstallTasks(ITaskHooks& t) { m_tasks = &t; }
    void InstallFileDialogs(IFileDialogs& f) { m_fileDialogs = &f; }

  private:
    struct Defaults;
    std::unique_ptr<Defaults> m_defaults;
    IMessageDialog* m_dialog;
    IClock* m_clock;
    IMemoSink* m_memo;
    IStatusSink* m_status;
    IGraphView* m_graph;
    IMouseTools* m_mouse;
    IAnalysisHooks* m_analysis;
    ITableHooks* m_table;
    ISoundHooks* m_sound;
    IShellHooks* m_shell;
    IRunControl* m_run;
    ITaskHooks* m_tasks;
    IFileDialogs m_cancelFileDialogs;  // the default: every dialog is cancelled
    IFileDialogs* m_fileDialogs = &m_cancelFileDialogs;
};

}  // namespace velora::core
