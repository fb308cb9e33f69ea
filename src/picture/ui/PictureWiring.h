#pragma once
// The window half of the spectrum picture mode: the photograph in the graph area with what the
// calibration leaves on it, the picture panel (lamp, zoom, "Memo", "Næste", "Auto"), the
// commands "Basis", "Scan", " Graf", "Manuel", "Skala" and "->Billede", the pointer over the
// picture, and on the graph side the colour band and the element lines of a "wave/nm" graph.

#include <QObject>
#include <QPoint>

#include "picture/PictureLoading.h"
#include "picture/PictureSession.h"
#include "picture/SpectrumOverlay.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace velora::core {
class AppState;
}
namespace velora::core::ui {
class MainWindow;
}
namespace velora::graph {
class GraphView;
}
namespace velora::files {
struct TaskFiles;
}

namespace velora::picture::ui {

class LampPicture;
class ManualBasisDialog;

class PictureWiring final : public QObject {
    Q_OBJECT
  public:
    PictureWiring(core::AppState& state, core::ui::MainWindow& window, graph::GraphView& graph,
                  files::TaskFiles& files, PictureSession& session, PictureDecoder decode);
    ~PictureWiring() override;

    // Fills the window slot of the pointer over the picture.
    void FillSlots();
    // Every run ends with the colour band along the axis ("akse"); a measured spectrum is
    // redrawn to show it at once.
    void RunEnded();

    // The photograph as the session shows it now, drawn into the graph area.
    void ShowPicture();
    const SpectrumDisplay& Display() const { return m_display; }

  private:
    void SetColourSpectrumMode(int mode, bool redraw);
    void BuildPanel();
    void InstallHandlers();
    void Basis();
    void Scan();
    void Graph();
    void BackToPicture();
    void ToggleManual();
    ManualBasisDialog& Manual();
    void ToggleScale();
    void ChooseLamp(int lamp);
    void ChooseZoom(int index);
    void Next();
    void Pointer(QPoint pixel, bool released);
    void Release(QPoint pixel);
    void RefreshSeriesButtons();

    core::AppState& m_state;
    core::ui::MainWindow& m_window;
    graph::GraphView& m_graph;
    files::TaskFiles& m_files;
    PictureSession& m_session;
    SpectrumDisplay m_display;
    ManualBasisDialog* m_manual = nullptr;
    LampPicture* m_lampPicture = nullptr;
    QComboBox* m_lampBox = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QCheckBox* m_memoBox = nullptr;
    QPushButton* m_nextButton = nullptr;
    QCheckBox* m_autoBox = nullptr;
    bool m_dragging = false;
};

}  // namespace velora::picture::ui
