/*
 * Connects the sound face and sound view to the main window: the parameter dialog callback, a
 * handler for each sound command, the fit overlay on the graph, and the "&Lydkort" menu. The menu
 * is added hidden and is shown or hidden only through the handlers registered with the apparatus
 * wiring for the sound card family. The generator items are returned disabled. The spectrum and
 * block dialogs open only when more than one sample is stored.
 */
#include "sound/ui/SoundWindowWiring.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

#include "acquisition/ui/ApparatusWiring.h"
#include "core/AppState.h"
#include "core/Codes.h"
#include "core/ui/MainWindow.h"
#include "graph/GraphView.h"
#include "sound/FitOverlay.h"
#include "sound/SoundWiring.h"
#include "sound/ui/BlockDialog.h"
#include "sound/ui/SoundParameterDialog.h"

namespace velora::sound::ui {

namespace {

using core::Act;

// The items of "&Lydkort" that generate sound come with the tone generator.

bool SoundRunActive(const core::AppState& state) {
    // A sound run counts as active only while the timer runs and the acquisition kind is sound
    // capture.
    return state.Run.TimerEnabled && state.Run.AcquisitionKind == core::AcquireSoundCapture;
}

void Fourier(core::AppState& state, core::ui::MainWindow& window, SoundView& view) {
    auto& v = state.SoundView;
    // During a live sound run, the command only flips between the sample view and the spectrum
    // view, with no dialog.
    if (SoundRunActive(state)) {
        v.FourierView = v.FourierView == 1 ? 0 : 1;
        return;
    }
    // With one sample or none there is nothing to analyse, so nothing happens.
    if (state.Store.SoundCount <= 1)
        return;
    // FourierView is set to 1 before the dialog opens and stays 1 even if the dialog is cancelled.
    v.FourierView = 1;
    BlockDialog dialog(state, true, &window);
    if (dialog.exec() == QDialog::Accepted)
        view.ShowSpectrumOrScan();
}

void Block(core::AppState& state, core::ui::MainWindow& window, SoundView& view) {
    if (state.Store.SoundCount <= 1)
        return;
    // The dialog opens in spectrum mode when the view currently shows the spectrum.
    BlockDialog dialog(state, state.SoundView.FourierView == 1, &window);
    if (dialog.exec() == QDialog::Accepted)
        view.ShowSoundBlock();
}

void Fit(SoundView& view) {
    // Holding any modifier selects the harmonic walk; with no modifier, the frequency fit runs
    // with 0.
    const int modifier = CurrentModifierState();
    if (modifier == core::ModifierNone) {
        view.FrequencyFit(0);
        return;
    }
    view.HarmonicWalk();
}

ToneMenuItems AddSoundCardMenu(core::AppState& state, core::ui::MainWindow& window,
                               SoundParts& parts, acquisition::ui::ApparatusWiring& apparatus) {
    auto* menu = new QMenu(QStringLiteral("&Lydkort"), &window);
    menu->setObjectName(QStringLiteral("Lydkmenu"));
    QAction* measure = menu->addAction(QStringLiteral("&Mål lyd ..."));
    QObject::connect(measure, &QAction::triggered, &window, [&state, &window, &parts] {
        parts.Face.Enter();
        // The block start is reset to 1 each time the measuring face is entered from the menu.
        state.Store.SoundBlockStart = 1;
        window.ShowFace();
    });
    const auto item = [menu](const char* caption) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setEnabled(false);
        return a;
    };
    ToneMenuItems items;
    items.Beats = item("&Svævninger...");
    items.Generator = item("&Tonegenerator ...");
    items.Sweep = item("S&weep...");
    items.Amplitude = item("&Amplitude (t,f(t)) ...");
    QAction* entry = window.menuBar()->addMenu(menu);
    // The entry stays hidden until the apparatus wiring calls Show for the sound card; Remove
    // hides it again.
    entry->setVisible(false);
    acquisition::ui::InstrumentMenuHandlers handlers;
    handlers.Show = [entry](const acquisition::InstrumentMenuSetup&) { entry->setVisible(true); };
    handlers.Remove = [entry] { entry->setVisible(false); };
    apparatus.RegisterMenu(acquisition::MenuFamily::SoundCard, std::move(handlers));
    return items;
}

}  // namespace

int CurrentModifierState() {
    const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
    // Modifiers are checked in the order Shift, Ctrl, Alt, so holding Shift and Ctrl together
    // gives ModifierShift.
    if (m & Qt::ShiftModifier)
        return core::ModifierShift;
    if (m & Qt::ControlModifier)
        return core::ModifierCtrl;
    if (m & Qt::AltModifier)
        return core::ModifierAlt;
    return core::ModifierNone;
}

ToneMenuItems InstallSoundWindow(core::AppState& state, core::ui::MainWindow& window,
                                 graph::GraphView& graph, SoundParts& parts,
                                 acquisition::ui::ApparatusWiring& apparatus) {
    graph.AddOverlay(FitCurveOverlay(parts.View));
    parts.Face.SetParameterDialog([&state, &window] {
        SoundParameterDialog dialog(state, &window);
        return dialog.exec() == QDialog::Accepted;
    });
    parts.Face.EnsureSoundOut();
    SoundFace& face = parts.Face;
    SoundView& view = parts.View;
    window.SetHandler(Act::SoundSettings, [&face] { face.Settings(); });
    window.SetHandler(Act::SoundStart, [&face] { face.Measure(); });
    window.SetHandler(Act::SoundStop, [&face] { face.Stop(); });
    window.SetHandler(Act::Play, [&face] { face.Play(); });
    window.SetHandler(Act::Fourier, [&state, &window, &view] { Fourier(state, window, view); });
    window.SetHandler(Act::SoundData, [&state, &view] {
        // The spectrum flag is cleared before the block is drawn.
        state.SoundView.FourierView = 0;
        view.ShowSoundBlock();
    });
    window.SetHandler(Act::BlockSize, [&state, &window, &view] { Block(state, window, view); });
    window.SetHandler(Act::FrequencyFit, [&view] { Fit(view); });
    // This only toggles a flag in the state; nothing is redrawn here.
    window.SetHandler(Act::Tone,
                      [&state] { state.SoundView.ToneShown = !state.SoundView.ToneShown; });
    return AddSoundCardMenu(state, window, parts, apparatus);
}

}  // namespace velora::sound::ui
