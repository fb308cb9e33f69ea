#pragma once
// The main window ("DataForm"): the graph picture with its title, the status bar, the mode panels
// on the left, the menus, the graph's pop-up menus and the measurement timer. Its face follows
// PanelMode; the enabled and ticked states of its commands follow the program's state.

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/Actions.h"
#include "core/StoreHooks.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;

namespace velora::core {
class AppState;
struct UiFacts;
}  // namespace velora::core

namespace velora::core::ui {

class ActionSet;
class GraphImage;
class MemoWindow;
class MeterWindow;
class StatusPanels;
class TableWindowHost;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Creates the window and its tool windows and resets the analysis state; the settings have
    // been read into state. The message dialog is the one installed in state.
    explicit MainWindow(AppState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The store's clear commands act only while this window (not the table) is the active one.
    bool MainWindowActive() const;

    // The end of start-up: the simulation reminder and the command line (program name excluded).
    void Start(const QStringList& arguments);

    // Installs the handler of a command; the window's states are refreshed after it ran, and at
    // once (at the end of a batch, while one is open).
    void SetHandler(Act a, std::function<void()> handler);
    // While one lives, installing a handler leaves the refresh of the states to its end: the
    // parts of the program install a hundred handlers at start-up, and one refresh will do.
    class HandlerBatch {
      public:
        explicit HandlerBatch(MainWindow& window) : m_window(window) { ++window.m_handlerBatches; }
        ~HandlerBatch();
        HandlerBatch(const HandlerBatch&) = delete;
        HandlerBatch& operator=(const HandlerBatch&) = delete;

      private:
        MainWindow& m_window;
    };
    ActionSet& Actions() { return *m_actions; }

    // Before the window is first shown: gives the graph picture the size that the window leaves
    // it and draws the graph there, so that showing the window finds it drawn at its size. False
    // when nothing was drawn (a photograph is shown, there is no room, or the size is the
    // picture's already).
    bool FitGraphToWindow();
    // Shows the face of the current PanelMode and refreshes every command's state.
    void ShowFace();
    // Ends the run as "Stop" does, and shows the face the end of the run chose.
    void StopRun();
    void RefreshStates();

    GraphImage* Image() const { return m_image; }
    StatusPanels* Status() const { return m_status; }
    MemoWindow* Memo() const { return m_memo; }
    MeterWindow* Meter() const { return m_meter; }
    TableWindowHost* TableWindow() const { return m_table; }
    QWidget* ModePanel(int index) const;
    // The panel buttons of a command (a command may have one on several panels), handed to
    // whoever wires them, so that they are never looked up by name.
    std::vector<QAbstractButton*> ButtonsOf(Act a) const;
    QAbstractButton* ButtonOf(Act a) const;  // the first, or none
    // The analysis panel's "Linier:" list and the spectrum-picture panel's lamp list.
    QComboBox* LineSpectrumBox() const { return m_lineSpectrumBox; }
    QComboBox* LampBox() const { return m_lampBox; }
    QMenu* ToolsMenuBar() const { return m_toolsMenu; }
    QMenu* Popup(int k) const;
    QTimer* TickTimer() const { return m_timer; }

    // Clipboard commands.
    void CopyBitmap();
    void CopyMetafile();
    void PasteBitmap();

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  Q_SIGNALS:
    // After every refresh of the commands' states, that is after every command: tool windows
    // tied to a face close when the face is left.
    void StatesRefreshed();

  private:
    void BuildMenus();
    void BuildPanels(QWidget* basis);
    void InstallHandlers();
    void GuardMenu(QMenu* menu);
    void FillToolsMenu();
    void ResizeGraph();
    bool ResizePicture();  // to the size the window leaves, redrawn; false when there is no room
    void DrawStartHint();
    bool HandleKey(QKeyEvent* event, bool down);
    void CedeKeysTo(QWidget* focusWindow);
    UiFacts Facts() const;

    AppState& m_state;
    ActionSet* m_actions;
    StatusPanels* m_status;
    QScrollArea* m_scrollBox;
    GraphImage* m_image;
    QWidget* m_basis;
    QScrollArea* m_panelScroll;  // the panels scroll rather than stretch the window
    std::array<QWidget*, 7> m_panels{};
    QWidget* m_common;
    QTimer* m_timer;
    MemoWindow* m_memo;
    MeterWindow* m_meter;
    TableWindowHost* m_table;
    QLabel* m_lineSpectrumLabel = nullptr;
    QComboBox* m_lineSpectrumBox = nullptr;
    QComboBox* m_lampBox = nullptr;
    std::vector<std::pair<Act, QAbstractButton*>> m_panelButtons;
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_instrumentMenu = nullptr;
    QMenu* m_activeGraphMenu = nullptr;
    std::array<QMenu*, 8> m_popups{};
    QMetaObject::Connection m_focusConnection;
    bool m_inTick = false;
    int m_pressedKey = 0;  // the last key pressed in this window, and its modifiers
    Qt::KeyboardModifiers m_pressedModifiers;
    bool m_guardAnswered = false;
    int m_handlerBatches = 0;         // open HandlerBatch scopes
    bool m_handlerInstalled = false;  // a handler was installed in the open batch
    // Whether the clipboard holds a picture: asked of the clipboard once and again only when it
    // changes, since every question is a round trip to the display (the states are refreshed
    // often, many times during start-up alone).
    mutable std::optional<bool> m_clipboardImage;
};

}  // namespace velora::core::ui
