#pragma once
// The composition root of the window program: every part that velora installs, built in order
// after the settings have been read, and taken down before the state: first the tick timer
// stops and every slot is emptied, then the parts go in the reverse order of their building.

#include <QStringList>
#include <memory>

#include "app/LogicWiring.h"
#include "files/ui/QtMessageDialog.h"

namespace velora::core {
class AppState;
namespace ui {
class MainWindow;
}
}  // namespace velora::core
namespace velora::graph {
class GraphView;
}
namespace velora::graph::ui {
class MouseWiring;
}
namespace velora::platform::audio {
struct AlsaDevices;
}
namespace velora::expr::ui {
class ModelFunctionWiring;
}
namespace velora::files::ui {
class FilesWiring;
}
namespace velora::print::ui {
class PrintWiring;
}
namespace velora::acquisition::ui {
class ApparatusWiring;
class MultiWiring;
class MeasureWiring;
class MemoTerminal;
}  // namespace velora::acquisition::ui
namespace velora::instruments::ui {
class SoundLevelMeterMenu;
}
namespace velora::picture::ui {
class PictureWiring;
}

namespace velora::app::ui {

class WindowProgram {
  public:
    explicit WindowProgram(core::AppState& state);
    ~WindowProgram();
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;

    core::ui::MainWindow& Window() { return *m_window; }
    LogicParts& Logic() { return m_logic; }

  private:
    void FillWindowSlots();

    core::AppState& m_state;
    // The sound card outlives the sound face that plays and records through it.
    std::unique_ptr<platform::audio::AlsaDevices> m_soundCard;
    LogicParts m_logic;
    files::ui::QtMessageDialog m_dialog;  // the questions asked before the window exists
    std::unique_ptr<core::ui::MainWindow> m_window;
    std::unique_ptr<files::ui::QtMessageDialog> m_windowDialog;
    std::unique_ptr<graph::GraphView> m_graph;
    std::unique_ptr<graph::ui::MouseWiring> m_mouse;
    std::unique_ptr<expr::ui::ModelFunctionWiring> m_model;
    std::unique_ptr<files::ui::FilesWiring> m_files;
    std::unique_ptr<print::ui::PrintWiring> m_print;
    std::unique_ptr<acquisition::ui::MeasureWiring> m_measure;
    std::unique_ptr<acquisition::ui::ApparatusWiring> m_apparatus;
    std::unique_ptr<acquisition::ui::MultiWiring> m_multi;
    std::unique_ptr<acquisition::ui::MemoTerminal> m_terminal;
    std::unique_ptr<instruments::ui::SoundLevelMeterMenu> m_soundLevelMenu;
    std::unique_ptr<picture::ui::PictureWiring> m_picture;
};

}  // namespace velora::app::ui
