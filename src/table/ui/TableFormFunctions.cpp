// The table window's "Funktioner" commands and its formula panel ("Søjle A ="): the menu opens
// the computations' dialogs, the panel hands its text to the formula columns.

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/AppState.h"
#include "table/ColumnOperations.h"
#include "table/FormulaColumns.h"
#include "table/GraphFromTable.h"
#include "table/RangeCommands.h"
#include "table/TableCommands.h"
#include "table/ui/ColumnOperationDialog.h"
#include "table/ui/GraphColumnsDialog.h"
#include "table/ui/RangeDialog.h"
#include "table/ui/TableForm.h"
#include "table/ui/TableFormatDialog.h"

namespace velora::table::ui {

// Each command below is made through MakeAction under its TableAct slot and connected to a lambda
// that captures this, so the form must outlive these actions.
void TableForm::BuildFunctionActions() {
    QAction* panel = MakeAction(TableAct::ShowFormulaPanel, QStringLiteral("&Vis beregn"));
    panel->setCheckable(true);
    // QAction::triggered carries the checked state of this checkable action, and that state
    // becomes ShowFormulaPanel's on, so the check mark and the panel's visibility change together.
    connect(panel, &QAction::triggered, this, &TableForm::ShowFormulaPanel);

    struct Operation {
        TableAct Act;
        const char16_t* Caption;
        ColumnOperation Op;
    };
    // The five column computations differ only in slot, caption and ColumnOperation, so one table
    // drives both MakeAction and the connection.
    const Operation operations[] = {
        {TableAct::Differentiation, u"&Differentiation...", ColumnOperation::Differentiation},
        {TableAct::Integration, u"&Integration...", ColumnOperation::Integration},
        {TableAct::Smoothing, u"&Udglat data...", ColumnOperation::Smoothing},
        {TableAct::SensorConversion, u"Vernier &Konvertering...",
         ColumnOperation::SensorConversion},
        {TableAct::Fourier, u"Fourier&analyse...", ColumnOperation::Fourier},
    };
    for (const Operation& o : operations) {
        // The operation is copied out so that each lambda captures a value; the operations array
        // is local and ends when this function returns, long before any action fires.
        const ColumnOperation op = o.Op;
        connect(MakeAction(o.Act, QString::fromUtf16(o.Caption)), &QAction::triggered, this,
                [this, op] {
                    // A computation started while RefusedWhileRunning returns true does nothing;
                    // otherwise the one dialog for all column operations opens with this action's
                    // op.
                    if (!RefusedWhileRunning(m_state))
                        RunColumnOperationDialog(m_state, op, this);
                });
    }
    // Statistics and Sort share this lambda, and each connection holds its own copy of it, since
    // the lambda itself is local to this function.
    const auto range = [this](RangeCommand command) {
        // Statistics alone skips the running check, so it can open during a run; Sort is refused
        // like the computations above.
        if (command != RangeCommand::Statistics && RefusedWhileRunning(m_state))
            return;
        // The grid's current selection is stored in the table data before the dialog is
        // constructed from m_state, so the range is the one marked at the moment of the click.
        m_state.TableData.Selection = m_grid->Selection();
        RangeDialog dialog(m_state, command, this);
        // The memo window is brought forward only after an accepted Statistics and only if a
        // handler was set; calling an empty std::function would throw.
        if (dialog.exec() == QDialog::Accepted && command == RangeCommand::Statistics &&
            m_showMemo) {
            m_showMemo();
        }
    };
    connect(MakeAction(TableAct::Statistics, QStringLiteral("Sta&tistik ...")), &QAction::triggered,
            this, [range] { range(RangeCommand::Statistics); });
    connect(MakeAction(TableAct::Sort, QStringLiteral("&Sorter ...")), &QAction::triggered, this,
            [range] { range(RangeCommand::Sort); });
    connect(MakeAction(TableAct::AverageData, QStringLiteral("Gennemsnit af data")),
            &QAction::triggered, this, [this] {
                if (RefusedWhileRunning(m_state))
                    return;
                // The averaging changes the table data only; the refresh that follows is what
                // brings the views up to date.
                AverageDataPairs(m_state.TableData);
                table::RefreshTable(m_state);
            });
    connect(MakeAction(TableAct::Format, QStringLiteral("&Format ...")), &QAction::triggered, this,
            [this] {
                // Format has no running check, unlike its neighbours.
                TableFormatDialog dialog(m_state, this);
                dialog.exec();
            });
    connect(MakeAction(TableAct::Graph, QStringLiteral("&Graf...")), &QAction::triggered, this,
            [this] {
                if (RefusedWhileRunning(m_state))
                    return;
                GraphColumnsDialog dialog(m_state, this);
                dialog.exec();
            });
}

QWidget* TableForm::BuildFormulaPanel() {
    m_formulaPanel = new QWidget(this);
    m_formulaPanel->setObjectName(QStringLiteral("FormulaPanel"));
    auto* row = new QHBoxLayout(m_formulaPanel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    m_formulaLabel = new QLabel(m_formulaPanel);
    m_formulaLabel->setObjectName(QStringLiteral("FormulaLabel"));
    m_formulaEdit = new QLineEdit(m_formulaPanel);
    m_formulaEdit->setObjectName(QStringLiteral("FormulaEdit"));
    // The filter lets eventFilter see the box's focus changes and its Esc key.
    m_formulaEdit->installEventFilter(this);
    m_formulaLabel->setBuddy(m_formulaEdit);
    // The buttons take no focus: a click on them must not hide them before it lands.
    const auto button = [this, row](const QString& name, const QString& text) {
        auto* b = new QToolButton(m_formulaPanel);
        b->setObjectName(name);
        b->setText(text);
        b->setFocusPolicy(Qt::NoFocus);
        // The buttons start hidden; eventFilter shows them only while the box holds the focus.
        b->hide();
        row->addWidget(b);
        return b;
    };
    row->addWidget(m_formulaLabel);
    // The stretch factor 1 gives the box all spare width, so the label and buttons keep their
    // natural size.
    row->addWidget(m_formulaEdit, 1);
    m_formulaOk = button(QStringLiteral("OKSpeedButton"), QStringLiteral("OK"));
    m_formulaIgnore = button(QStringLiteral("IgnoreSpeedButton"), QStringLiteral("Ignorer"));
    connect(m_formulaOk, &QToolButton::clicked, this, &TableForm::ApplyFormula);
    connect(m_formulaIgnore, &QToolButton::clicked, this, &TableForm::IgnoreFormula);
    connect(m_formulaEdit, &QLineEdit::returnPressed, this, &TableForm::ApplyFormula);
    // This must come after the label and the box exist, since ShowFormulaOf writes to both.
    ShowFormulaOf(m_state.TableData.CurrentColumn);
    return m_formulaPanel;
}

void TableForm::ShowFormulaOf(int column) {
    // The label always changes, but the box is filled only for a column from 1 to ColumnCount;
    // outside that range it keeps whatever text it had.
    m_formulaLabel->setText(QStringLiteral("Søjle ") + ColumnLetter(column) + QStringLiteral(" ="));
    if (column >= 1 && column <= core::ColumnCount)
        m_formulaEdit->setText(m_state.TableData.ColumnFormula[column]);
}

void TableForm::ApplyFormula() {
    // The focus goes back to the grid before the running check, so even a refused formula takes
    // the focus out of the box, and its FocusOut hides OK and Ignorer.
    const int column = m_state.TableData.CurrentColumn;
    m_grid->setFocus();
    if (RefusedWhileRunning(m_state))
        return;
    ApplyColumnFormulaCommand(m_state, column, m_formulaEdit->text());
}

// Moving the focus away triggers the box's FocusOut, which hides the two buttons; no formula is
// applied.
void TableForm::IgnoreFormula() {
    m_grid->setFocus();
}

void TableForm::ShowFormulaPanel(bool on) {
    m_formulaPanel->setVisible(on);
    UpdateStates();
}

bool TableForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_formulaEdit) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut: {
                // FocusIn shows both buttons and FocusOut hides them, so they are visible exactly
                // while the box has the focus.
                const bool in = event->type() == QEvent::FocusIn;
                m_formulaOk->setVisible(in);
                m_formulaIgnore->setVisible(in);
                break;
            }
            case QEvent::KeyPress:
                // Returning true consumes Esc, so the line edit never receives it; other keys,
                // Enter included, go on as usual.
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                    IgnoreFormula();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velora::table::ui
