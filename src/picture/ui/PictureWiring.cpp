/*
 * Connects the picture session to the main window. It builds the picture panel's controls and
 * binds the window's picture commands, the pointer over the picture and the file loader's picture
 * hook to the session. It also draws the colour band and the element lines on the graph from
 * m_display. Most handlers change m_session or m_state and then call ShowPicture, which does
 * nothing unless a picture is loaded and shown. The manual dialog is made on first use, and the
 * destructor empties the loader hook because the hook captures this.
 */
#include "picture/ui/PictureWiring.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/ModeTable.h"
#include "core/NumberText.h"
#include "core/ui/ActionSet.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "core/ui/StatusPanels.h"
#include "files/TaskFiles.h"
#include "graph/GraphView.h"
#include "graph/MouseTools.h"
#include "picture/PictureCanvas.h"
#include "picture/PictureCommands.h"
#include "picture/ui/LampPicture.h"
#include "picture/ui/ManualBasisDialog.h"
#include "table/ui/GraphColumnsDialog.h"

namespace velora::picture::ui {

namespace {

constexpr int kPicturePanel = 6;  // QLPanel7
// Half the side of the region that a plain click searches in manual mode: x−6 to x+6 and y−6 to
// y+6.
constexpr int kClickHalfWidth = 6;

// "1:1", "1:2", "1:3" of the zoom box.
std::uint16_t ZoomOf(int index) {
    // Box index 0, 1 and 2 gives zoom 1, 2 and 3. An index of −1 (no current item) clamps to 1,
    // and anything past 2 clamps to 3.
    return static_cast<std::uint16_t>(std::clamp(index + 1, 1, 3));
}

}  // namespace

PictureWiring::PictureWiring(core::AppState& state, core::ui::MainWindow& window,
                             graph::GraphView& graph, files::TaskFiles& files,
                             PictureSession& session, PictureDecoder decode)
    : QObject(nullptr),
      m_state(state),
      m_window(window),
      m_graph(graph),
      m_files(files),
      m_session(session) {
    // The loader calls this hook for each picture file. A failed load returns false before the
    // zoom box or the display is touched.
    m_files.Hooks.LoadPicture = [this, decode = std::move(decode)](core::AppState& s,
                                                                   const QString& path) {
        if (!LoadPicture(s, m_session, decode, path))
            return false;
        // A new picture starts at 1:1 with no manual marks; the series keeps its scroll place.
        {
            // The box is blocked so the reset does not call ChooseZoom and draw a second time;
            // ShowPicture below draws once.
            const QSignalBlocker block(m_zoomBox);
            m_zoomBox->setCurrentIndex(0);
        }
        ShowPicture();
        RefreshSeriesButtons();
        return true;
    };
    // Both graph callbacks read m_display when they run, so a new line spectrum or colour band
    // mode shows at the next graph redraw.
    m_graph.SetSpectrumBand(
        [this](graph::DrawTarget& target, const graph::PlotScale& scale, double y0) {
            DrawColourSpectrum(m_state, m_display, target, scale, y0);
        });
    m_graph.AddOverlay(
        [this](const core::AppState& s, graph::DrawTarget& target, const graph::PlotScale& scale) {
            DrawElementLines(s, m_display, target, scale);
        });
    // The hook above uses m_zoomBox but only runs later, after BuildPanel has created the box.
    BuildPanel();
    InstallHandlers();
}

PictureWiring::~PictureWiring() {
    // The hook captures this, so emptying it keeps the loader from calling into a destroyed
    // object.
    m_files.Hooks.LoadPicture = nullptr;
}

ManualBasisDialog& PictureWiring::Manual() {
    // Made on its first use: most runs of the program never show it, and building it at
    // start-up measured its grid before the first paint.
    if (m_manual != nullptr)
        return *m_manual;
    // The dialog is parented to the window, which deletes it; m_manual keeps the pointer for every
    // later call.
    m_manual = new ManualBasisDialog(&m_window);
    connect(m_manual, &ManualBasisDialog::LampChosen, this, [this](int lamp) {
        if (m_lampBox)
            m_lampBox->setCurrentIndex(lamp);  // the panel follows, and sets the lamp
    });
    connect(m_manual, &ManualBasisDialog::BasisAsked, this, [this] {
        // Calibrates from the grid's rows, then hides the dialog and unchecks the Manuel action
        // before redrawing.
        ManualBasis(m_state, m_session, m_manual->Rows());
        m_manual->hide();
        m_window.Actions().Get(core::Act::PictureManual)->setChecked(false);
        ShowPicture();
    });
    connect(m_manual, &ManualBasisDialog::ClearAsked, this, [this] {
        // A count of 0 restarts the numbering that ShowMark uses to pick grid rows.
        m_session.Calib.ManualMarkCount = 0;
        m_session.Calib.LinesShown = false;
        ShowPicture();
    });
    return *m_manual;
}

void PictureWiring::FillSlots() {
    // The window's pointer slot calls Pointer with the pixel under the mouse and whether the
    // button was released.
    m_state.Mouse().PicturePointer.Fill(
        [this](QPoint pixel, bool released) { Pointer(pixel, released); });
}

void PictureWiring::BuildPanel() {
    QWidget* panel = m_window.ModePanel(kPicturePanel);
    m_lampBox = m_window.LampBox();
    m_lampPicture = new LampPicture(panel);
    panel->layout()->addWidget(m_lampPicture);
    m_zoomBox = new QComboBox(panel);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
    m_zoomBox->addItems({QStringLiteral("1:1"), QStringLiteral("1:2"), QStringLiteral("1:3")});
    panel->layout()->addWidget(m_zoomBox);
    m_memoBox = new QCheckBox(QStringLiteral("Memo"), panel);
    m_memoBox->setObjectName(QStringLiteral("MemoCheckBox"));
    m_memoBox->setToolTip(QStringLiteral(" Skriv værdier i memo"));
    panel->layout()->addWidget(m_memoBox);
    m_nextButton = new QPushButton(QStringLiteral("Næste"), panel);
    m_nextButton->setObjectName(QStringLiteral("NaesteButton"));
    panel->layout()->addWidget(m_nextButton);
    m_autoBox = new QCheckBox(QStringLiteral("Auto"), panel);
    m_autoBox->setObjectName(QStringLiteral("AutoCheckBox"));
    m_autoBox->setToolTip(QStringLiteral("Skift til næste billede ved Click"));
    panel->layout()->addWidget(m_autoBox);
    if (m_lampBox) {
        m_lampBox->setToolTip(QStringLiteral(" Basis spektrallampe, eller manuel"));
        // The session starts on the box's current lamp, so the panel, the lamp picture and the
        // session agree before any change. Without a lamp box, the session's own LampIndex is
        // used.
        m_session.LampIndex = m_lampBox->currentIndex();
        connect(m_lampBox, &QComboBox::currentIndexChanged, this, &PictureWiring::ChooseLamp);
    }
    m_lampPicture->SetRow(m_session.Lamps[static_cast<std::size_t>(m_session.LampIndex)]);
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, &PictureWiring::ChooseZoom);
    // Both flags are read in Release on each button release.
    connect(m_memoBox, &QCheckBox::toggled, this, [this](bool on) { m_session.MemoLog = on; });
    connect(m_autoBox, &QCheckBox::toggled, this, [this](bool on) { m_session.AutoNext = on; });
    connect(m_nextButton, &QPushButton::clicked, this, &PictureWiring::Next);
    // Hides "Næste" and "Auto" unless the files form a picture series.
    RefreshSeriesButtons();

    // The graph side: "Linier:" of the analysis panel.
    if (auto* lines = m_window.LineSpectrumBox()) {
        lines->setToolTip(QStringLiteral(" Vælg liniespektrum"));
        connect(lines, &QComboBox::currentIndexChanged, this, [this](int index) {
            // An empty box reports −1, and max keeps the index at 0 or more.
            m_display.LineSpectrum = std::max(0, index);
            // The graph is redrawn only while it is on screen in place of the picture.
            if (!m_state.Shell.PictureShown)
                m_graph.Redraw();
        });
    }
}

void PictureWiring::InstallHandlers() {
    m_window.SetHandler(core::Act::PictureBasis, [this] { Basis(); });
    m_window.SetHandler(core::Act::PictureScan, [this] { Scan(); });
    m_window.SetHandler(core::Act::PictureGraph, [this] { Graph(); });
    m_window.SetHandler(core::Act::PictureManual, [this] { ToggleManual(); });
    m_window.SetHandler(core::Act::PictureScale, [this] { ToggleScale(); });
    m_window.SetHandler(core::Act::ToPicture, [this] { BackToPicture(); });
    m_window.SetHandler(core::Act::Spectrum, [this] {
        // Each Spectrum command steps to the mode that NextColourSpectrumMode gives and redraws at
        // once.
        SetColourSpectrumMode(NextColourSpectrumMode(m_display.ColourSpectrumMode), true);
    });
}

void PictureWiring::RunEnded() {
    // Every run sets the axis mode, but a redraw happens only for a graph whose x column is named
    // "wave/nm" while the picture is not shown.
    const bool spectrum = m_state.Store.XName == QStringLiteral("wave/nm");
    SetColourSpectrumMode(SpectrumAxis, spectrum && !m_state.Shell.PictureShown);
}

void PictureWiring::SetColourSpectrumMode(int mode, bool redraw) {
    m_display.ColourSpectrumMode = mode;
    QAction* action = m_window.Actions().Get(core::Act::Spectrum);
    action->setStatusTip(ColourSpectrumHint(mode));
    action->setToolTip(action->statusTip());
    // The action is checked for every mode except SpectrumOff.
    action->setChecked(mode != SpectrumOff);
    if (redraw)
        m_graph.Redraw();
}

void PictureWiring::ShowPicture() {
    if (!m_session.Loaded || !m_state.Shell.PictureShown)
        return;
    core::ui::GraphImage* image = m_window.Image();
    const bool marked = m_state.Marked.RectMarked;
    const QImage shown = ComposePicture(m_session, m_state.Tools.PictureZoom);
    // A new image buffer is made only when the size changes, for example after a zoom change.
    if (image->Picture().size() != shown.size())
        image->NewPicture(shown.size());
    image->Picture() = shown;
    image->update();
    // The marked rectangle is drawn not-xor over the picture: put it back on the new one.
    if (marked) {
        m_state.Marked.RectMarked = false;
        m_state.Mouse().DrawMouseRectangle();
    }
    // Shows the photograph's width less 2: a photograph 1280 pixels wide shows "N: 1278".
    m_window.Status()->ShowCount(QStringLiteral("N: ") +
                                 core::IntegerText(m_session.Pixels.Width() - 2));
    // The readout fields name the axes of a graph; the photograph has none.
    m_state.Status().ShowAxisNames(QString(), QString());
}

void PictureWiring::Basis() {
    // The manual grid is used only while Manuel is down and ManualBandSet is true. Otherwise
    // ScanBasis works on the marked region, which may be absent.
    if (m_session.ManualDown && m_session.Calib.ManualBandSet) {
        ManualBasis(m_state, m_session, Manual().Rows());
        Manual().hide();
    } else {
        ScanBasis(m_state, m_session, MarkedRegion(m_state, m_session));
        m_state.Marked.RectMarked = false;
    }
    // Manuel ends up off on both paths.
    m_window.Actions().Get(core::Act::PictureManual)->setChecked(false);
    m_session.ManualDown = false;
    ShowPicture();
}

void PictureWiring::Scan() {
    // Scans the marked region, which may be absent, in the same way as Basis, then redraws.
    ScanSpectrum(m_state, m_session, MarkedRegion(m_state, m_session));
    ShowPicture();
}

void PictureWiring::Graph() {
    // The spectrum is drawn as a graph of the table's columns: wavelength (B) against "alle" (C).
    // The graph is drawn 1:1: the picture's zoom comes back with "->Billede".
    m_state.Shell.PictureShown = 0;
    m_state.Tools.PictureZoom = 1;
    m_state.Marked.RectMarked = false;
    core::EnterMode(m_state, core::ModeAnalysis);
    m_window.ShowFace();
    table::ui::GraphColumnsDialog dialog(m_state, &m_window);
    // When each list has more than two entries, X is preset to row 1 and Y to row 2 alone;
    // clearSelection first drops any Y rows already selected.
    if (dialog.XList()->count() > 2 && dialog.YList()->count() > 2) {
        dialog.XList()->setCurrentRow(1);
        dialog.YList()->clearSelection();
        dialog.YList()->setCurrentRow(2);
        dialog.YList()->item(2)->setSelected(true);
    }
    // Cancelling goes back to the picture, which takes its zoom from the zoom box again.
    if (dialog.exec() != QDialog::Accepted) {
        BackToPicture();
        return;
    }
    m_window.ShowFace();
}

void PictureWiring::BackToPicture() {
    // Needs both a loaded session and a picture file in the store; otherwise the graph stays on
    // screen.
    if (!m_session.Loaded || !m_state.Store.PictureFileLoaded())
        return;
    m_state.Shell.PictureShown = 1;
    m_state.Tools.PictureZoom = ZoomOf(m_zoomBox->currentIndex());
    m_state.Marked.RectMarked = false;
    m_session.Calib.ManualMarkCount = 0;
    core::EnterMode(m_state, core::ModeSpectrumPicture);
    ShowPicture();
    m_window.ShowFace();
    // The picture's scroll area (the image sits in its viewport) starts a little to the right.
    QWidget* viewport = m_window.Image()->parentWidget();
    if (auto* scroll = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr)
        scroll->horizontalScrollBar()->setValue(100);
}

void PictureWiring::ToggleManual() {
    // Each call flips ManualDown and shows it as the action's check mark.
    m_session.ManualDown = !m_session.ManualDown;
    m_window.Actions().Get(core::Act::PictureManual)->setChecked(m_session.ManualDown);
    if (!m_session.ManualDown) {
        // The dialog may never have been made, and turning Manuel off does not create it.
        if (m_manual != nullptr)
            m_manual->hide();
        return;
    }
    // Turning Manuel on clears the marks and the manual band, so Basis uses the region scan until
    // ManualBandSet is true again.
    m_session.Calib.ManualMarkCount = 0;
    m_session.Calib.ManualBandSet = false;
    ManualBasisDialog& manual = Manual();
    manual.ShowLamp(m_session.LampIndex,
                    m_session.Lamps[static_cast<std::size_t>(m_session.LampIndex)],
                    m_state.Config.DecimalSeparator);
    manual.show();
    manual.raise();
}

void PictureWiring::ToggleScale() {
    PictureCalibration& c = m_session.Calib;
    c.ScaleShown = !c.ScaleShown;
    if (c.ScaleShown)
        c.ScaleRows = ScaleRowsFor(m_session, MarkedRegion(m_state, m_session));
    m_window.Actions().Get(core::Act::PictureScale)->setChecked(c.ScaleShown);
    ShowPicture();
}

void PictureWiring::ChooseLamp(int lamp) {
    // Indexes outside 0 to LampCount−1, such as −1 from an empty box, are ignored.
    if (lamp < 0 || lamp >= LampCount)
        return;
    m_session.LampIndex = lamp;
    // Marks are counted from zero again for the new lamp.
    m_session.Calib.ManualMarkCount = 0;
    m_lampPicture->SetRow(m_session.Lamps[static_cast<std::size_t>(lamp)]);
    // The dialog is refilled only while it is open; ToggleManual fills it when it opens.
    if (m_manual != nullptr && m_manual->isVisible())
        m_manual->ShowLamp(lamp, m_session.Lamps[static_cast<std::size_t>(lamp)],
                           m_state.Config.DecimalSeparator);
    ShowPicture();
}

void PictureWiring::ChooseZoom(int index) {
    m_state.Tools.PictureZoom = ZoomOf(index);
    ShowPicture();
}

void PictureWiring::Next() {
    // The window face is redrawn only when NextPicture returns true.
    if (NextPicture(m_state, m_files))
        m_window.ShowFace();
}

void PictureWiring::RefreshSeriesButtons() {
    m_nextButton->setVisible(m_files.PictureSeries);
    m_autoBox->setVisible(m_files.PictureSeries);
}

void PictureWiring::Pointer(QPoint pixel, bool released) {
    if (!m_session.Loaded || !m_state.Shell.PictureShown)
        return;
    const PixelSource& pixels = m_session.Pixels;
    // The colour is shown only for a pixel inside the photograph's own width and height.
    if (pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < pixels.Width() &&
        pixel.y() < pixels.Height()) {
        // The colour of the photograph's own pixel, also when it is shown shrunk.
        m_state.Status().ShowMessage(graph::PixelColourText(pixels.Image().pixel(pixel)));
    }
    const PictureCalibration& c = m_session.Calib;
    // While CalibA is 0, the wavelength field is left as it was.
    if (c.CalibA != 0) {
        const double nm = WavelengthAt(c.AsCalibration(), pixel.x(), pixel.y());
        m_window.Status()->WavelengthField()->setText(
            core::FixedText(nm, 2, m_state.Config.DecimalSeparator) + QStringLiteral("nm"));
    }
    // Marks, memo lines and the move to the next picture happen only when the button comes up,
    // after the status is updated.
    if (released)
        Release(pixel);
}

void PictureWiring::Release(QPoint pixel) {
    if (m_session.ManualDown) {
        // A drag gives the columns to search; a plain click searches a few columns around it.
        PixelRegion region{pixel.x() - kClickHalfWidth, pixel.x() + kClickHalfWidth,
                           pixel.y() - kClickHalfWidth, pixel.y() + kClickHalfWidth};
        // A marked rectangle, if there is one, replaces the click square.
        if (const auto marked = MarkedRegion(m_state, m_session))
            region = *marked;
        // ShowMark gets the count as it stands after AddManualMark, so the mark goes in that grid
        // row.
        if (const auto mark = AddManualMark(m_state, m_session, region))
            Manual().ShowMark(m_session.Calib.ManualMarkCount, mark->Centre,
                              m_state.Config.DecimalSeparator);
        ShowPicture();
    }
    // The memo gets a line on every release, whether or not Manuel is down.
    if (m_session.MemoLog) {
        m_state.Memo().Append(PositionLogLine(m_files.PictureNumber, pixel.x(), pixel.y(),
                                              m_session.Pixels.Height(), 1));
    }
    // "Auto" moves on only within a picture series, after the mark and the memo line are recorded.
    if (m_session.AutoNext && m_files.PictureSeries)
        Next();
}

}  // namespace velora::picture::ui
