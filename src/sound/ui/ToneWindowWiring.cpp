/*
 * Connects each tone menu action of the main window to a handler that runs a modal dialog on the
 * stack. A missing action is skipped and a present one is enabled. The amplitude and sweep
 * handlers switch the window with ShowFace only when the dialog was accepted and the run was
 * prepared or started on the measurement cycle. The lambdas capture state, window, cycle and runs
 * by reference, so all four must outlive the actions.
 */
#include "sound/ui/ToneWindowWiring.h"

#include <QAction>

#include "core/AppState.h"
#include "core/ui/MainWindow.h"
#include "sound/ToneRuns.h"
#include "sound/ui/BeatsDialog.h"
#include "sound/ui/SoundWindowWiring.h"
#include "sound/ui/ToneGeneratorDialog.h"
#include "sound/ui/ToneRunDialogs.h"

namespace velora::sound::ui {

namespace {

void Connect(core::ui::MainWindow& window, QAction* item, std::function<void()> run) {
    if (item == nullptr)
        return;
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, &window, std::move(run));
}

}  // namespace

void InstallToneWindow(core::AppState& state, core::ui::MainWindow& window,
                       core::MeasurementCycle& cycle, ToneRuns& runs, const ToneMenuItems& items) {
    Connect(window, items.Generator, [&state, &window, &runs] {
        ToneGeneratorDialog dialog(state, runs, &window);
        dialog.exec();
    });
    Connect(window, items.Beats, [&state, &window, &runs] {
        BeatsDialog dialog(state, runs, &window);
        dialog.exec();
    });
    Connect(window, items.Amplitude, [&state, &window, &cycle, &runs] {
        AmplitudeDialog dialog(state, runs.Tones, &window);
        if (dialog.exec() == QDialog::Accepted && runs.PrepareAmplitude(cycle))
            window.ShowFace();
    });
    Connect(window, items.Sweep, [&state, &window, &cycle, &runs] {
        // The sweep's measure option is offered only while state.SoundView.SoundInOK holds.
        SweepDialog dialog(state, runs.Tones, state.SoundView.SoundInOK, &window);
        if (dialog.exec() == QDialog::Accepted && runs.StartSweep(cycle))
            window.ShowFace();
    });
}

}  // namespace velora::sound::ui
