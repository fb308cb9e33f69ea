#pragma once
// The contents of the table window ("Tabel"): its menus, tool buttons, the grid and the status
// line (messagePanel). It is the view the table commands refresh, and it owns the table's
// hooks into the store while it lives.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "core/TableColumns.h"
#include "table/ui/TableGridView.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace velora::core {
class AppState;
}

namespace velora::table {
class IDesktopOpener;
}

namespace velora::table::ui {

class QtDesktopOpener;

enum class TableAct {
    Copy,
    Cut,
    Paste,
    SelectAll,
    SelectColumn,
    DeleteAll,
    CopyToSpreadsheet,
    Font,
    StayOnTop,
    Print,
    Close,
    HeaderLock,
    ShowFormulaPanel,
    // "Funktioner"
    Differentiation,
    Integration,
    Smoothing,
    SensorConversion,
    Fourier,
    Statistics,
    Sort,
    AverageData,
    Format,
    Graph,
    // "Musetools", in the order of GridOption
    EditDirect,
    MarkArea,
    MoveRows,
    MoveColumns,
    SizeColumns,
    SizeRows,
    MarkRow,
    Count
};

class TableForm final : public QWidget, public core::ITableView {
    Q_OBJECT
  public:
    explicit TableForm(core::AppState& state, QWidget* parent = nullptr);
    ~TableForm() override;

    TableGridView* Grid() const { return m_grid; }
    QLabel* MessageField() const { return m_messagePanel; }
    QMenuBar* Menus() const { return m_menuBar; }
    QMenu* EditMenu() const { return m_editMenu; }
    QMenu* FunctionsMenu() const { return m_functionsMenu; }
    QMenu* PopupMenu() const { return m_popup; }
    QAction* Action(TableAct a) const { return m_actions[static_cast<std::size_t>(a)]; }
    QToolButton* SpreadsheetButton() const { return m_spreadsheetButton; }
    QWidget* FormulaPanel() const { return m_formulaPanel; }
    QLabel* FormulaLabel() const { return m_formulaLabel; }
    QLineEdit* FormulaEdit() const { return m_formulaEdit; }
    QToolButton* FormulaOkButton() const { return m_formulaOk; }
    QToolButton* FormulaIgnoreButton() const { return m_formulaIgnore; }

    // The spreadsheet copy opens its file through this (the desktop unless replaced).
    void InstallOpener(IDesktopOpener& opener) { m_opener = &opener; }
    // "&Udskriv ...": the main window's table printout.
    void SetPrintHandler(std::function<void()> handler) { m_print = std::move(handler); }
    // Brings the memo window forward after "Sta&tistik ..." has written to it.
    void SetShowMemoHandler(std::function<void()> handler) { m_showMemo = std::move(handler); }
    // The table measurement's own "Mål" and "Stop", shown while such a run is prepared or going.
    void SetMeasureHandlers(std::function<void()> measure, std::function<void()> stop);
    QPushButton* MeasureButton() const { return m_measureButton; }
    QPushButton* StopButton() const { return m_stopButton; }
    // The buttons and the status line as the run stands now.
    void UpdateMeasureButtons();

    // core::ITableView
    void RefreshTable() override;
    void RowWritten(int gridRow) override;
    void TableCleared() override;
    void FollowPoint(int gridRow) override;

    // The commands of the menus and buttons.
    void CopySelection();
    void DeleteSelection();
    void Paste();
    void SelectAll();
    void SelectColumn();
    void DeleteAll();
    void CopyToSpreadsheet();
    void ToggleHeaderLock();
    void SetStayOnTop(bool on);
    void ChooseFont();
    // The formula panel: OK (and Enter) applies the box to the current column; Ignore (and Esc)
    // gives the focus back to the grid, and the box keeps its text.
    void ApplyFormula();
    void IgnoreFormula();
    void ShowFormulaPanel(bool on);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* MakeAction(TableAct a, const QString& caption, const QString& hint = QString());
    void BuildActions();
    void BuildMenus();
    void BuildToolBar(QWidget* bar);
    void BuildFunctionActions();
    QWidget* BuildFormulaPanel();
    void ShowFormulaOf(int column);
    void OnCellSelected(int column, int row);
    void UpdateStatusLine();
    void UpdateStates();
    bool StaysOnTop() const;

    core::AppState& m_state;
    std::unique_ptr<QtDesktopOpener> m_desktop;
    IDesktopOpener* m_opener;
    std::function<void()> m_print;
    std::function<void()> m_showMemo;
    std::function<void()> m_measure;
    std::function<void()> m_stop;
    std::array<QAction*, static_cast<std::size_t>(TableAct::Count)> m_actions{};
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_functionsMenu = nullptr;
    QMenu* m_popup = nullptr;
    QToolButton* m_spreadsheetButton = nullptr;
    QToolButton* m_lockButton = nullptr;
    QPushButton* m_measureButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QWidget* m_formulaPanel = nullptr;
    QLabel* m_formulaLabel = nullptr;
    QLineEdit* m_formulaEdit = nullptr;
    QToolButton* m_formulaOk = nullptr;
    QToolButton* m_formulaIgnore = nullptr;
    TableGridView* m_grid = nullptr;
    QLabel* m_messagePanel = nullptr;
};

}  // namespace velora::table::ui
