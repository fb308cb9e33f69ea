/*
 * Composes the window program. It installs the dialogs, builds the main window and fills the logic
 * slots through the shared LogicParts. It then makes each window-side wiring object, fills the
 * window slots and checks that every logic and window slot has an owner. Creation follows
 * dependencies: the graph comes before the analysis, mouse, print, sound and simulation wiring
 * that take it, and ApparatusWiring before MultiWiring and the sound and simulation windows. The
 * destructor stops ticks, clears all slots and resets the wiring objects roughly in reverse order,
 * ending with the window.
 */
#include "app/ui/WindowProgram.h"

#include <QApplication>
#include <QTimer>

#include "acquisition/ui/ApparatusWiring.h"
#include "acquisition/ui/MeasureWiring.h"
#include "acquisition/ui/MemoTerminal.h"
#include "acquisition/ui/MultiWiring.h"
#include "core/AppState.h"
#include "core/ui/MainWindow.h"
#include "core/ui/TableWindowHost.h"
#include "expr/ui/ModelFunctionWiring.h"
#include "files/ui/FilesWiring.h"
#include "graph/GraphView.h"
#include "graph/GraphViewSlots.h"
#include "graph/ui/AnalysisWiring.h"
#include "graph/ui/GraphWiring.h"
#include "graph/ui/MouseWiring.h"
#include "graph/ui/TitrationWiring.h"
#include "instruments/ui/SigrokDeviceDialog.h"
#include "instruments/ui/SoundLevelMeterMenu.h"
#include "picture/ui/PictureWiring.h"
#include "platform/audio/AlsaDevices.h"
#include "platform/jpeg/JpegDecoder.h"
#include "print/ui/PrintWiring.h"
#include "simulations/ui/SimulationWindowWiring.h"
#include "sound/ui/SoundWindowWiring.h"
#include "sound/ui/ToneWindowWiring.h"
#include "table/ui/InstallTableWindow.h"
#include "table/ui/TableForm.h"

namespace velora::app::ui {

WindowProgram::WindowProgram(core::AppState& state) : m_state(state) {
    // m_dialog answers until the main window exists; m_windowDialog, parented to the window, takes
    // over right after.
    state.InstallDialog(m_dialog);
    m_window = std::make_unique<core::ui::MainWindow>(state);
    const core::ui::MainWindow::HandlerBatch batch(*m_window);
    m_windowDialog = std::make_unique<files::ui::QtMessageDialog>(m_window.get());
    state.InstallDialog(*m_windowDialog);

    FillLogicSlots(state, m_logic);
    // Made after FillLogicSlots, since m_logic.Sound only exists from then on.
    m_soundCard = std::make_unique<platform::audio::AlsaDevices>(state.Config.SoundDevice);
    m_logic.Sound->Face.InstallDevices(m_soundCard->In, m_soundCard->Out);
    m_graph = graph::ui::InstallGraph(state, *m_window);
    graph::ui::InstallAnalysis(state, *m_window, *m_graph);
    graph::ui::InstallTitration(state, *m_window, *m_graph);
    m_mouse = std::make_unique<graph::ui::MouseWiring>(state, *m_window, *m_graph);
    m_model = std::make_unique<expr::ui::ModelFunctionWiring>(state, *m_window);
    m_files = std::make_unique<files::ui::FilesWiring>(state, *m_window, m_logic.Files);
    core::ui::MainWindow* window = m_window.get();
    m_print = std::make_unique<print::ui::PrintWiring>(
        state, *m_window, *m_graph, [window]() -> table::ui::TableGridView* {
            table::ui::TableForm* table = table::ui::TableWindowForm(*window);
            return table != nullptr ? table->Grid() : nullptr;
        });
    m_measure = std::make_unique<acquisition::ui::MeasureWiring>(state, *m_window, m_logic.Cycle);
    m_measure->UseFunctions({m_logic.StartSettings, m_logic.Instrument.Menus()});
    m_apparatus = std::make_unique<acquisition::ui::ApparatusWiring>(state, *m_window);
    m_multi = std::make_unique<acquisition::ui::MultiWiring>(
        state, *m_window,
        acquisition::ui::MultiWiring::Parts{m_logic.Cycle, m_logic.Slots, m_logic.StartSettings,
                                            *m_apparatus});
    // The table window is made when it first shows or a command asks for it.
    acquisition::ui::MultiWiring* multi = m_multi.get();
    table::ui::InstallTableWindowOnFirstUse(
        state, *m_window, [multi](table::ui::TableForm& table) { multi->UseTable(table); });
    const sound::ui::ToneMenuItems toneItems =
        sound::ui::InstallSoundWindow(state, *m_window, *m_graph, *m_logic.Sound, *m_apparatus);
    // The tone runs were made in FillLogicSlots; they get the same sound card devices as the sound
    // face.
    m_logic.Tones->InstallDevices(m_soundCard->In, m_soundCard->Out);
    sound::ui::InstallToneWindow(state, *m_window, m_logic.Cycle, *m_logic.Tones, toneItems);
    simulations::ui::InstallSimulationWindow(state, *m_window, *m_graph, m_logic.Cycle,
                                             m_logic.Simulation, *m_apparatus);
    m_terminal = std::make_unique<acquisition::ui::MemoTerminal>(state, *m_window, m_logic.Cycle);
    m_soundLevelMenu = std::make_unique<instruments::ui::SoundLevelMeterMenu>(
        state, *m_window, *m_apparatus, m_logic.Cycle);
    m_picture = std::make_unique<picture::ui::PictureWiring>(
        state, *m_window, *m_graph, m_logic.Files, m_logic.Picture, platform::jpeg::DecodedImage);
    // Runs after every wiring object exists, since it calls their FillSlots.
    FillWindowSlots();
    CheckSlotsFilled(state, m_logic.Cycle, true);
    // Drawn at the window's size, so that showing the window does not draw it again.
    if (!m_window->FitGraphToWindow())
        m_graph->Redraw();
}

void WindowProgram::FillWindowSlots() {
    graph::FillGraphSlots(m_state, *m_graph);
    graph::ui::FillAnalysisWindowSlots(m_state, *m_window, *m_graph);
    m_mouse->FillSlots();
    m_model->FillSlots();
    m_measure->FillSlots();
    m_apparatus->FillSlots();
    instruments::ui::FillSigrokSlots(m_state, m_logic.Sigrok, m_window.get());
    m_picture->FillSlots();
    picture::ui::PictureWiring* picture = m_picture.get();
    // Captures a raw pointer to m_picture; valid because the destructor clears the slots before
    // resetting it.
    m_logic.Cycle.Hooks().RunEnded.Fill([picture](core::AppState&) { picture->RunEnded(); });
    core::ui::MainWindow* window = m_window.get();
    // The window pointer stays valid for the same reason: slots are cleared before m_window is
    // reset.
    m_state.ShellHooks().MainWindowActive.Fill([window] { return window->MainWindowActive(); });
    m_state.ShellHooks().ShowCaption.Fill(
        [window](const QString& caption) { window->setWindowTitle(caption); });
    m_state.ShellHooks().Beep.Fill([] { QApplication::beep(); });
}

WindowProgram::~WindowProgram() {
    // Stopped first, so no tick reaches the cycle while slots are cleared and parts go.
    m_window->TickTimer()->stop();
    // A table window not yet made is not made while the parts it is wired to go.
    m_window->TableWindow()->SetContentMaker({});
    // The slot lambdas point into the wiring objects, so they are emptied before any of those
    // objects is reset.
    ClearAllSlots(m_state, m_logic.Cycle);
    // The state is switched back to m_dialog before m_windowDialog goes, so it never holds a
    // reference to a destroyed dialog.
    m_state.InstallDialog(m_dialog);
    m_picture.reset();
    m_soundLevelMenu.reset();
    m_terminal.reset();
    m_multi.reset();
    m_apparatus.reset();
    m_measure.reset();
    m_print.reset();
    m_files.reset();
    m_model.reset();
    m_mouse.reset();
    m_graph.reset();
    m_window.reset();
    m_windowDialog.reset();
    // Default seams are put back last, once every member that used the installed ones has been
    // reset; the state, held by reference, outlives this object.
    m_state.InstallDefaultSeams();
}

}  // namespace velora::app::ui
