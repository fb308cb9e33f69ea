#pragma once
// The window half of the sound subsystem: the sound card's menu "&Lydkort" with "&Mål lyd ...",
// the commands of the sound face (buttons, tools menu and pop-up), the two dialogs and the
// fitted curves over the spectrum.

class QAction;

namespace velora::core {
class AppState;
}
namespace velora::core::ui {
class MainWindow;
}
namespace velora::graph {
class GraphView;
}
namespace velora::acquisition::ui {
class ApparatusWiring;
}

namespace velora::sound {
struct SoundParts;
}

namespace velora::sound::ui {

// The generator items of "&Lydkort", made disabled here; the tone window brings them to life.
struct ToneMenuItems {
    QAction* Beats = nullptr;
    QAction* Generator = nullptr;
    QAction* Sweep = nullptr;
    QAction* Amplitude = nullptr;
};

ToneMenuItems InstallSoundWindow(core::AppState& state, core::ui::MainWindow& window,
                                 graph::GraphView& graph, SoundParts& parts,
                                 acquisition::ui::ApparatusWiring& apparatus);

// The modifier the window's keyboard holds now, a core::ModifierCode.
int CurrentModifierState();

}  // namespace velora::sound::ui
