/*
 * Tests the store operations that clear graphs, reset the analysis view, pick the active graph and
 * copy a graph into the table. The fixture's dialog, status line, memo and hooks record each
 * question, message and hook call. Every test first gives the store ten known points with Fill,
 * runs one operation, then checks the store and those records. Where the answer matters,
 * dialog.Answer is set before the operation so the question it asks gets that reply. Refused or
 * cancelled cases use ExpectUntouched to show the data survived.
 */
#include <gtest/gtest.h>

#include "core/StoreOperations.h"
#include "support/StateFixture.h"

namespace velora::core {
namespace {

// Builds on StateFixture, whose state, dialog, status, memo and hooks the tests inspect after each
// operation.
class StoreClearTest : public test::StateFixture {
  protected:
    // Ten points in the main column and, when asked, in extra column 2.
    void Fill(bool extra) {
        auto& s = state.Store;
        for (int i = 1; i <= 10; ++i) {
            s.XData[i] = i;
            s.YData[1][i] = 2 * i;
            s.YData[2][i] = 3 * i;
        }
        s.PointCount = 10;
        s.ColumnOn[2] = extra ? 1 : 0;
        s.XName = QStringLiteral("t/s");
        s.YName = QStringLiteral("U/V");
        s.Title = QStringLiteral("Forsøg 1");
        ResetAnalysisState(state);
        memo.Clear();
        memo.Append(QStringLiteral("resultat"));
    }
    // Samples what Fill wrote: the count, the x name, the last main value (2 × 10 = 20), the title
    // and the single memo line.
    void ExpectUntouched() {
        const auto& s = state.Store;
        EXPECT_EQ(s.PointCount, 10u);
        EXPECT_EQ(s.XName, QStringLiteral("t/s"));
        EXPECT_EQ(s.YData[1][10], 20.0);
        EXPECT_EQ(s.Title, QStringLiteral("Forsøg 1"));
        EXPECT_EQ(memo.Lines().size(), 1);
    }
};

TEST_F(StoreClearTest, ClearGraphDuringARunIsRefused) {
    Fill(true);
    // With the panel in mode 3 the refusal comes as a status message only; no dialog is shown.
    state.Shell.PanelMode = 3;
    ClearGraph(state);
    ExpectUntouched();
    EXPECT_TRUE(dialog.Shown().empty());
    EXPECT_EQ(status.Messages.back(),
              QStringLiteral("Der kan ikke slettes data under målingerne;"));
}

TEST_F(StoreClearTest, ClearGraphWithExtraColumnsAsksAboutAllData) {
    // Cancel runs first and OK second, and Fill refills before each, so one loop proves both that
    // a refusal leaves the extra column on and that acceptance clears it.
    for (int answer : {int(ResultCancel), int(ResultOK)}) {
        SCOPED_TRACE(answer);
        Fill(true);
        dialog.Answer(answer);
        ClearGraph(state);
        EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Ønskes alle data slettet?"));
        EXPECT_EQ(dialog.Shown().back().Buttons, BtnOK | BtnCancel);
        if (answer != ResultOK) {
            ExpectUntouched();
            EXPECT_EQ(state.Store.ColumnOn[2], 1);
            continue;
        }
        // After OK the store falls back to its empty-graph values: main column on, extras off,
        // placeholder names and title, and RangeLast 0. The memo keeps its line.
        const auto& s = state.Store;
        EXPECT_EQ(s.PointCount, 0u);
        EXPECT_EQ(s.ColumnOn[2], 0);
        EXPECT_EQ(s.ColumnOn[1], 1);
        EXPECT_EQ(s.XName, QStringLiteral("x/"));
        EXPECT_EQ(s.YName, QStringLiteral("y/"));
        EXPECT_EQ(s.SavedYName, QStringLiteral("y/"));
        EXPECT_EQ(s.Title, QStringLiteral("Titel"));
        EXPECT_EQ(s.RangeLast, 0u);
        EXPECT_TRUE(hooks.Log.contains(QStringLiteral("Wipe")));
        EXPECT_EQ(hooks.Log.back(), QStringLiteral("EmptyFrame"));
        EXPECT_EQ(memo.Lines().size(), 1);  // the memo is not the graph's
    }
}

TEST_F(StoreClearTest, ClearGraphKeepsAShownPicture) {
    Fill(true);
    // With a picture extension set the graph is still cleared, but the Wipe hook is skipped.
    state.Store.FileExtension = QStringLiteral(".jpg");
    dialog.Answer(ResultOK);
    ClearGraph(state);
    EXPECT_FALSE(hooks.Log.contains(QStringLiteral("Wipe")));
}

TEST_F(StoreClearTest, ClearGraphWithTheMainColumnOffersTheSavedInterval) {
    Fill(false);
    // With no extra column the question is a Yes/No choice that names the range [1:10] set up by
    // Fill.
    dialog.Answer(ResultYes);
    ClearGraph(state);
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Data i [1:10] slettes:")});
    EXPECT_EQ(dialog.Shown().back().Kind, KindChoice);
    EXPECT_EQ(state.Store.PointCount, 0u);
    EXPECT_EQ(status.Messages.back(), QStringLiteral("Ingen data"));
}

TEST_F(StoreClearTest, ClearGraphAnsweredNejKeepsTheDataAndReportsTheRefusal) {
    Fill(false);
    dialog.Answer(ResultNo);
    ClearGraph(state);
    ExpectUntouched();
    // Answering No leaves the data and sets OperationFailed to 1, which the caller can read as a
    // refusal.
    EXPECT_EQ(state.Store.OperationFailed, 1);
}

TEST_F(StoreClearTest, ClearGraphNeedsTheMainWindowActive) {
    Fill(false);
    // An inactive main window stops the clear before any question is asked.
    hooks.Active = false;
    ClearGraph(state);
    ExpectUntouched();
    EXPECT_EQ(status.Messages.back(), QStringLiteral("Dataform er ikke aktiv"));
}

TEST_F(StoreClearTest, ClearAllCancelledLeavesEverything) {
    Fill(true);
    dialog.Answer(ResultCancel);
    ClearAll(state);
    ExpectUntouched();
    EXPECT_EQ(state.Store.ColumnOn[2], 1);
    EXPECT_FALSE(hooks.Log.contains(QStringLiteral("ClearTable")));
}

TEST_F(StoreClearTest, ClearAllAsksOnceAndClearsEveryGraph) {
    Fill(true);
    // ClearAll also returns ActiveGraph from 2 to 1 and clears the table and memo, which
    // ClearGraph leaves alone.
    state.Store.ActiveGraph = 2;
    dialog.Answer(ResultOK);
    ClearAll(state);
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Slet alt (graf, tabel, memo) ?")});
    EXPECT_EQ(state.Store.PointCount, 0u);
    EXPECT_EQ(state.Store.ColumnOn[2], 0);
    EXPECT_EQ(state.Store.ActiveGraph, 1);
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("ClearTable")));
    EXPECT_TRUE(memo.Lines().isEmpty());
}

TEST_F(StoreClearTest, ResetAnalysisStateOpensTheWholeGraph) {
    Fill(false);
    auto& s = state.Store;
    s.AxisTransform = 16;
    s.ModelSmooth = 1;
    s.ModelGridCount = 1000;
    s.MathMode = 1;
    s.PointOn[4] = 0;
    s.RangeFirst = 3;
    s.RangeLast = 5;
    state.Marked.RectMarked = true;
    state.Analysis.AnalysisButtonsEnabled = false;
    ResetAnalysisState(state);
    EXPECT_EQ(s.AxisTransform, 0);
    EXPECT_EQ(s.ModelSmooth, 0);
    EXPECT_EQ(s.ModelGridCount, 0);
    EXPECT_EQ(s.MathMode, 0);
    EXPECT_EQ(s.PointOn[4], 1);
    EXPECT_EQ(s.PointOn[LastPointIndex], 1);
    // Points are counted from 1, so slot 0 stays off while slots 1 through LastPointIndex are
    // switched back on.
    EXPECT_EQ(s.PointOn[0], 0);
    EXPECT_EQ(s.RangeFirst, 1u);
    EXPECT_EQ(s.RangeLast, 10u);
    EXPECT_EQ(s.ShownCount, 10);
    EXPECT_EQ(state.Marked.SavedLast, 10u);
    EXPECT_FALSE(state.Marked.RectMarked);
    EXPECT_TRUE(state.Analysis.AnalysisButtonsEnabled);
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("ResetTools")));
}

TEST_F(StoreClearTest, SelectActiveGraph) {
    Fill(true);
    state.Store.GraphNames[2] = QStringLiteral("T/°C");
    // Slot 4 has no name, so only ActiveGraph changes: the names stay and no redraw is requested.
    SelectActiveGraph(state, 4);  // an empty slot: only the choice changes
    EXPECT_EQ(state.Store.ActiveGraph, 4);
    EXPECT_EQ(state.Store.YName, QStringLiteral("U/V"));
    EXPECT_FALSE(hooks.Log.contains(QStringLiteral("Redraw")));

    SelectActiveGraph(state, 2);
    EXPECT_EQ(state.Store.ActiveGraph, 2);
    EXPECT_EQ(state.Store.YName, QStringLiteral("T/°C"));
    EXPECT_EQ(state.Store.YLabel, QStringLiteral("T/°C"));
    EXPECT_EQ(status.YNames.back(), QStringLiteral("T:"));
    EXPECT_EQ(hooks.Log.back(), QStringLiteral("Redraw"));

    // Slot 11 is rejected and the active graph stays 2.
    SelectActiveGraph(state, 11);
    EXPECT_EQ(state.Store.ActiveGraph, 2);
}

TEST_F(StoreClearTest, CopyGraphToTableTakesUntransformedValuesOfLogAxes) {
    Fill(false);
    auto& s = state.Store;
    struct Case {
        std::uint16_t transform;
        bool rawX, rawY;
    };
    // Bit 2 of the transform takes raw X and bit 8 takes raw Y. Bits 1, 4 and 16 do neither: 6 = 4
    // + 2 gives raw X only, and 5 = 4 + 1 gives neither.
    const Case cases[] = {{0, false, false}, {2, true, false},  {8, false, true},
                          {10, true, true},  {6, true, false},  {9, false, true},
                          {5, false, false}, {16, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transform);
        s.AxisTransform = c.transform;
        CopyGraphToTable(state, 2);
        const auto& copy = hooks.Copies.back();
        EXPECT_EQ(copy.X, c.rawX ? &s.XRaw : &s.XData);
        EXPECT_EQ(copy.Y, c.rawY ? &s.YRaw[1] : &s.YData[1]);
        EXPECT_EQ(copy.PointCount, 10u);
        EXPECT_EQ(copy.YColumn, 2);
        EXPECT_EQ(copy.XName, QStringLiteral("t/s"));
        EXPECT_EQ(copy.YName, QStringLiteral("U/V"));
    }
    EXPECT_FALSE(hooks.Log.contains(QStringLiteral("ClearTable")));  // mode 2 keeps the table
}

TEST_F(StoreClearTest, CopyGraphToTableAfterARun) {
    Fill(false);
    // Mode 1 clears the table first and then writes the graph, as the last two log entries show.
    CopyGraphToTable(state, 1);
    EXPECT_EQ(hooks.Log.mid(hooks.Log.size() - 2),
              (QStringList{QStringLiteral("ClearTable"), QStringLiteral("WriteGraph")}));

    hooks.Log.clear();
    // With KeepTable set the table is not cleared and the copy moves to column 3. The decimals
    // follow the DateTime hook and apparatus number: 2 for X and 1 for Y.
    hooks.KeepTable = true;
    hooks.DateTime = true;
    state.Shell.ApparatusNumber = 111;
    CopyGraphToTable(state, 1);
    EXPECT_EQ(hooks.Log, QStringList{QStringLiteral("WriteGraph")});
    EXPECT_EQ(hooks.Copies.back().YColumn, 3);
    EXPECT_EQ(hooks.Copies.back().XDecimals, 2);
    EXPECT_EQ(hooks.Copies.back().YDecimals, 1);
}

}  // namespace
}  // namespace velora::core
