/*
 * Checks the instrument menu setup against the instrument table. Every row that has a menu family
 * must carry an index from 1 to 8 and, apart from 121 and 130, a list name. MenuSetupOf is checked
 * per number for which menu items are enabled or visible and whether the panel shows, plus a
 * caption, a menu index and the merged flag. ViewsContinuously must agree with the table's
 * TwoInstrument flag for every number in the list order.
 */
#include <gtest/gtest.h>

#include "acquisition/InstrumentMenus.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {
namespace {

TEST(InstrumentMenusTest, EachNumberWithAFamilyIsACatalogueNumber) {
    for (int n = 1; n <= instruments::HighestRow; ++n) {
        const instruments::MenuRow& row = instruments::Instrument(n).Menu;
        if (row.Family == MenuFamily::None)
            continue;
        SCOPED_TRACE(n);
        EXPECT_GE(row.Index, 1);
        EXPECT_LE(row.Index, 8);
        // 121 and 130 have no list row; they are reached through the default instrument.
        if (n != 121 && n != 130) {
            EXPECT_FALSE(instruments::Instrument(n).List.Names[0].empty());
        }
    }
}

TEST(InstrumentMenusTest, ItemChangesByNumber) {
    // The booleans follow the order in which the loop compares them with the Items fields and
    // PanelShown.
    struct Case {
        int number;
        bool measure, view, multiTable, terminalShown, terminalEnabled, newTimeHidden, panel;
    };
    const std::vector<Case> cases = {
        {33, true, true, true, false, false, false, true},     // nothing of its own: the panel
        {2, true, true, false, false, false, false, false},    // no multi-table
        {41, true, true, true, true, true, false, false},      // the pH meters' terminal
        {70, true, true, false, true, false, false, false},    // terminal shown, no multi-table
        {44, false, false, true, false, false, false, false},  // cannot be measured from here
        {112, false, false, false, true, false, false, false},
        {1, true, true, true, false, false, false, false},   // left alone
        {14, true, false, true, false, false, true, false},  // its own menu, its own clock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const InstrumentMenuSetup s = MenuSetupOf(c.number);
        EXPECT_EQ(s.Items.MeasureEnabled, c.measure);
        EXPECT_EQ(s.Items.ViewContinuousVisible, c.view);
        EXPECT_EQ(s.Items.MultiTableEnabled, c.multiTable);
        EXPECT_EQ(s.Items.TerminalVisible, c.terminalShown);
        EXPECT_EQ(s.Items.TerminalEnabled, c.terminalEnabled);
        EXPECT_EQ(s.Items.NewTimeHidden, c.newTimeHidden);
        EXPECT_EQ(s.PanelShown, c.panel);
    }
    // Single-field checks: the item caption of 94, the menu index of 98, and 5 being not merged.
    EXPECT_EQ(MenuSetupOf(94).ItemCaption, QStringLiteral("CBR"));
    EXPECT_EQ(MenuSetupOf(98).MenuIndex, 5);
    EXPECT_FALSE(MenuSetupOf(5).Merged);
}

TEST(InstrumentMenusTest, TheContinuousViewIsOfferedForTheTwoInstrumentNumbers) {
    // Only numbers that appear in ListOrder are checked, so rows reached only through the default
    // instrument are not.
    for (const instruments::ListLine line : instruments::ListOrder()) {
        SCOPED_TRACE(line.Number);
        EXPECT_EQ(ViewsContinuously(line.Number),
                  instruments::Instrument(line.Number).List.TwoInstrument);
    }
}

}  // namespace
}  // namespace velora::acquisition
