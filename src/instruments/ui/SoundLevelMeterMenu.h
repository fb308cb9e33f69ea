#pragma once
// The menu the TES data-logging meters (107..110) bring into the main window, with
// "&Kontrolpanel..." opening the logger dialog. The sound-level meters of the same family
// whose menus are not built yet keep the analysis panel.

#include <QObject>

namespace velora::core {
class AppState;
class MeasurementCycle;
namespace ui {
class MainWindow;
}
}  // namespace velora::core
namespace velora::acquisition::ui {
class ApparatusWiring;
}

class QMenu;

namespace velora::instruments::ui {

class SoundLevelMeterMenu final : public QObject {
    Q_OBJECT
  public:
    SoundLevelMeterMenu(core::AppState& state, core::ui::MainWindow& window,
                        acquisition::ui::ApparatusWiring& apparatus, core::MeasurementCycle& cycle);
    ~SoundLevelMeterMenu() override;

    // "&Kontrolpanel...": the logger dialog of 109; the other meters are not supported.
    void OpenControlPanel();
    QMenu* Menu() const { return m_menu; }

  private:
    void Remove();

    core::AppState& m_state;
    core::ui::MainWindow& m_window;
    core::MeasurementCycle& m_cycle;
    QMenu* m_menu = nullptr;
};

}  // namespace velora::instruments::ui
