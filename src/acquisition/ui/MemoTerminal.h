#pragma once
// The memo window as the terminal: the terminal bar (Panel1), the calculator-lab bar (Panel3),
// the font bar (Panel2), the menus "Rediger" and "Terminal", the pop-up menu PopupMenu1, and
// kind 19's tick. Built onto the main window's memo window, whose text stays the program's memo.

#include <QObject>

#include "acquisition/TerminalExchange.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace velora::core {
class AppState;
class MeasurementCycle;
namespace ui {
class MainWindow;
class MemoWindow;
}  // namespace ui
}  // namespace velora::core

namespace velora::acquisition::ui {

class MemoTerminal final : public QObject {
    Q_OBJECT
  public:
    MemoTerminal(core::AppState& state, core::ui::MainWindow& window,
                 core::MeasurementCycle& cycle);
    ~MemoTerminal() override;
    MemoTerminal(const MemoTerminal&) = delete;
    MemoTerminal& operator=(const MemoTerminal&) = delete;

    // "&Terminal ...": shows the memo with the bar for the instrument.
    void Open();
    void Send();
    void Receive();
    void Dialog();
    void Status();
    void ChangeSettings();
    void MeasureGraph();
    void ToggleBar();
    void Copy();

    QWidget* TerminalBar() const { return m_panel1; }
    QWidget* LabBar() const { return m_panel3; }
    QMenu* TerminalMenu() const { return m_terminalMenu; }
    QMenu* EditMenu() const { return m_editMenu; }
    QMenu* Popup() const { return m_popup; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildBars();
    void BuildTerminalMenu();
    void BuildEditMenu();
    void BuildPopup();
    void Activated();
    void UpdateTerminalMenu();
    void UpdateEditMenu();
    void UpdatePopup();
    void Tick();
    void ShowLabBar(bool shown);
    void Say(const QString& line);
    bool MemoHasLines() const;
    void CloseMemo();

    core::AppState& m_state;
    core::ui::MainWindow& m_window;
    core::MeasurementCycle& m_cycle;
    core::ui::MemoWindow* m_memo;
    QPlainTextEdit* m_text;
    TerminalSession m_session;

    QMenuBar* m_menuBar = nullptr;
    QWidget* m_panel1 = nullptr;
    QWidget* m_panel2 = nullptr;
    QWidget* m_panel3 = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_receive = nullptr;
    QPushButton* m_dialog = nullptr;
    QPushButton* m_status = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label4 = nullptr;
    QScrollBar* m_fontBar = nullptr;

    QMenu* m_terminalMenu = nullptr;
    QAction* m_settings = nullptr;
    QAction* m_graph = nullptr;
    QAction* m_showBar = nullptr;
    QAction* m_listNumbers = nullptr;

    QMenu* m_editMenu = nullptr;
    QAction* m_onTop = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_print = nullptr;

    QMenu* m_popup = nullptr;
    QAction* m_popupPrint = nullptr;
    QAction* m_popupGraph = nullptr;
    QAction* m_popupSettings = nullptr;
    QAction* m_popupBar = nullptr;
    QAction* m_popupNumbers = nullptr;
};

}  // namespace velora::acquisition::ui
