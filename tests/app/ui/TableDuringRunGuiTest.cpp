// A run writes its points into the graph as they come and the whole table from them when it
// ends. The table window's commands that change the table wait until the run is stopped: a graph
// drawn from the table put column C among the run's points (and the run's end wrote them into
// column B), and a typed cell was written over at the end without a word.

#include <gtest/gtest.h>

#include <QClipboard>
#include <functional>
#include <vector>

#include "app/ui/ProgramFixture.h"
#include "core/ui/TableWindowHost.h"
#include "table/GraphFromTable.h"
#include "table/TableGridModel.h"
#include "table/ui/TableForm.h"

namespace velora::test {
namespace {

using core::Act;
using table::ui::TableAct;

class TableDuringRunTest : public ProgramFixture {
  protected:
    bool CellEditable(int column, int row) {
        const auto* model = qobject_cast<const table::TableGridModel*>(table->Grid()->model());
        return model->flags(model->GridIndex(column, row)).testFlag(Qt::ItemIsEditable);
    }

    table::ui::TableForm* table = nullptr;
};

TEST_F(TableDuringRunTest, TheTableWaitsUntilTheRunIsStopped) {
    window().TableWindow()->show();
    table = window().TableWindow()->findChild<table::ui::TableForm*>();
    ASSERT_NE(table, nullptr);
    table->Action(TableAct::EditDirect)->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    PrepareRun(Act::Measure, QStringLiteral("0,05"), 40);
    Action(Act::StartRun)->trigger();
    ASSERT_TRUE(WaitFor([this] { return state.Store.PointCount >= 3; }));

    std::vector<std::function<void()>> commands;
    for (const TableAct a :
         {TableAct::Cut, TableAct::Paste, TableAct::DeleteAll, TableAct::Differentiation,
          TableAct::Sort, TableAct::AverageData, TableAct::Graph}) {
        commands.emplace_back([this, a] { table->Action(a)->trigger(); });
    }
    // Rows and columns dragged with "Flyt rækker" and "Flyt søjler".
    commands.emplace_back([this] { Q_EMIT table->Grid()->RowMoved(2, 3); });
    commands.emplace_back([this] { Q_EMIT table->Grid()->ColumnMoved(2, 3); });
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        const auto shown = dialog.Texts().size();
        RejectAnyDialogLater();
        commands[i]();
        ASSERT_EQ(dialog.Texts().size(), shown + 1);
        EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Stop måling først!"));
    }
    EXPECT_FALSE(CellEditable(2, 3));
    // The dialog's OK, were it reached, draws nothing either.
    table::GraphColumnsForm columnC = table::GraphColumnsDefaults(state);
    columnC.YColumns = {3};
    EXPECT_EQ(table::RunGraphFromTable(state, columnC), table::GraphControl::None);
    EXPECT_TRUE(state.Run.TimerEnabled);

    ASSERT_TRUE(WaitFor([this] { return state.Shell.PanelMode == core::ModeAnalysis; }));
    ASSERT_EQ(state.Store.PointCount, 40u);
    for (std::uint32_t k = 1; k <= 40; ++k) {
        ASSERT_EQ(state.Store.YData[1][k], k - 1.0) << k;
        ASSERT_EQ(state.TableData.ColumnValues[2][static_cast<int>(k)], k - 1.0) << k;
    }
    EXPECT_EQ(state.TableData.Cells[2][1], QStringLiteral("y/"));
    EXPECT_TRUE(CellEditable(2, 3));
}

// The table window is made the first time it shows, here in the middle of a run: it refuses as
// one made at start does, and shows every row once the run has ended.
TEST_F(TableDuringRunTest, ATableFirstOpenedDuringARunWaitsAndThenShowsTheWholeRun) {
    ASSERT_EQ(window().TableWindow()->findChild<table::ui::TableForm*>(), nullptr);
    PrepareRun(Act::Measure, QStringLiteral("0,05"), 30);
    Action(Act::StartRun)->trigger();
    ASSERT_TRUE(WaitFor([this] { return state.Store.PointCount >= 3; }));
    window().TableWindow()->show();
    table = window().TableWindow()->findChild<table::ui::TableForm*>();
    ASSERT_NE(table, nullptr);
    table->Action(TableAct::EditDirect)->trigger();
    EXPECT_FALSE(CellEditable(2, 3));
    const auto shown = dialog.Texts().size();
    RejectAnyDialogLater();
    table->Action(TableAct::DeleteAll)->trigger();
    ASSERT_EQ(dialog.Texts().size(), shown + 1);
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Stop måling først!"));

    ASSERT_TRUE(WaitFor([this] { return state.Shell.PanelMode == core::ModeAnalysis; }));
    ASSERT_EQ(state.Store.PointCount, 30u);
    const auto* model = qobject_cast<const table::TableGridModel*>(table->Grid()->model());
    EXPECT_EQ(model->rowCount(), 30);
    // Data row 30 is grid row 31, below the letters and the names.
    EXPECT_EQ(model->data(model->GridIndex(2, 31)).toString(), QStringLiteral("29,00"));
    EXPECT_TRUE(CellEditable(2, 3));
}

}  // namespace
}  // namespace velora::test
