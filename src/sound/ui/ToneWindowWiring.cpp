#include "sound/ui/ToneWindowWiring.h"

#include <QMenu>

#include "core/AppState.h"
#include "core/ui/MainWindow.h"
#include "sound/ToneRuns.h"
#include "sound/ui/BeatsDialog.h"
#include "sound/ui/ToneGeneratorDialog.h"
#include "sound/ui/ToneRunDialogs.h"

namespace velora::sound::ui {

namespace {

QAction* MenuItem(core::ui::MainWindow& window, const QString& caption) {
    auto* menu = window.findChild<QMenu*>(QStringLiteral("Lydkmenu"));
    if (menu == nullptr)
        return nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text() == caption)
            return a;
    }
    return nullptr;
}

void Connect(core::ui::MainWindow& window, const QString& caption, std::function<void()> run) {
    QAction* item = MenuItem(window, caption);
    if (item == nullptr)
        return;
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, &window, std::move(run));
}

}  // namespace

void InstallToneWindow(core::AppState& state, core::ui::MainWindow& window,
                       core::MeasurementCycle& cycle, ToneRuns& runs) {
    Connect(window, QStringLiteral("&Tonegenerator ..."), [&state, &window, &runs] {
        ToneGeneratorDialog dialog(state, runs, &window);
        dialog.exec();
    });
    Connect(window, QStringLiteral("&Svævninger..."), [&state, &window, &runs] {
        BeatsDialog dialog(state, runs, &window);
        dialog.exec();
    });
    Connect(window, QStringLiteral("&Amplitude (t,f(t)) ..."), [&state, &window, &cycle, &runs] {
        AmplitudeDialog dialog(state, runs.Tones, &window);
        if (dialog.exec() == QDialog::Accepted && runs.PrepareAmplitude(cycle))
            window.ShowFace();
    });
    Connect(window, QStringLiteral("S&weep..."), [&state, &window, &cycle, &runs] {
        SweepDialog dialog(state, runs.Tones, state.SoundView.SoundInOK, &window);
        if (dialog.exec() == QDialog::Accepted && runs.StartSweep(cycle))
            window.ShowFace();
    });
}

}  // namespace velora::sound::ui
