/*
 * Checks the static tables that build the menus and panels, and the rules that enable, show and
 * tick each action. The action table must list every Act in index order. Every action must be
 * reachable from the menu bar, a tools menu, a pop-up, a mode panel or the common panel.
 * FaceOfMode maps each panel mode to the panel, tools menu and pop-up shown, and
 * ComputeWindowStates derives each action's Enabled, Visible and Checked from AppState plus
 * UiFacts.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ActionStates.h"
#include "core/AppState.h"
#include "core/MenuTables.h"
#include "core/ModeTable.h"

namespace velora::core {
namespace {

// Walks a menu depth first, adding the action of each Action item and descending into each
// Submenu; items of any other kind add nothing.
void CollectActions(std::span<const MenuItem> items, std::set<Act>& into) {
    for (const auto& item : items) {
        if (item.Kind == ItemKind::Action)
            into.insert(item.Action);
        if (item.Kind == ItemKind::Submenu)
            CollectActions(item.Items, into);
    }
}

TEST(ActionTable, EveryActionHasOneEntryInOrderWithCaptionAndHint) {
    const auto all = AllActions();
    ASSERT_EQ(static_cast<int>(all.size()), ActionCount);
    for (int i = 0; i < ActionCount; ++i) {
        const ActionDef& def = all[static_cast<std::size_t>(i)];
        // An entry out of place fails with its position. Captions and hints are checked for both a
        // pointer and a first character, so an empty string fails too.
        EXPECT_EQ(Index(def.Id), i) << "entry " << i << " is out of order";
        EXPECT_TRUE(def.Caption && def.Caption[0]) << i;
        EXPECT_TRUE(def.Hint && def.Hint[0]) << i;
    }
}

TEST(MenuTables, EveryActionIsReachableAndPanelButtonsShowTheirFace) {
    std::set<Act> reachable;
    for (const auto& menu : MenuBar())
        CollectActions(menu.Items, reachable);
    // Every tools menu from 2 to 8 and every pop-up from 0 to 7 counts as a place for an action,
    // as do the buttons of each mode panel and of the common panel.
    for (int k = 2; k <= 8; ++k)
        CollectActions(ToolsMenu(k).Items, reachable);
    for (int k = 0; k <= 7; ++k)
        CollectActions(PopupMenu(k).Items, reachable);
    for (const auto& panel : ModePanels()) {
        for (const auto& b : panel.Buttons)
            reachable.insert(b.Action);
    }
    for (const auto& b : CommonPanel().Buttons)
        reachable.insert(b.Action);
    for (int i = 0; i < ActionCount; ++i) {
        // Casting i to Act assumes the actions are numbered 0 to ActionCount − 1, the order the
        // table test above checks.
        EXPECT_TRUE(reachable.count(static_cast<Act>(i))) << "action " << i << " has no place";
    }
}

TEST(MenuTables, MenuBarCaptions) {
    const char16_t* expected[] = {u"&Filer",     u"&Rediger", u"&Apparat", u"&Menu for apparat",
                                  u"v&ærktøjer", u"&Vis",     u"&Hjælp"};
    const auto bar = MenuBar();
    ASSERT_EQ(bar.size(), std::size(expected));
    for (std::size_t i = 0; i < bar.size(); ++i) {
        EXPECT_EQ(QString::fromUtf16(bar[i].Caption), QString::fromUtf16(expected[i]));
    }
    // Captions keep the & before the mnemonic letter, while the shortcuts are plain Latin-1 text.
    EXPECT_EQ(QString::fromUtf16(ActionInfo(Act::Measure).Caption),
              QStringLiteral("M&ål  ( t,f(t) ) ..."));
    EXPECT_EQ(QString::fromLatin1(ActionInfo(Act::StartRun).Shortcut), QStringLiteral("F2"));
    EXPECT_EQ(QString::fromLatin1(ActionInfo(Act::StopRun).Shortcut), QStringLiteral("F3"));
}

TEST(MenuTables, ButtonHintsStartWithABlank) {
    for (const auto& panel : ModePanels()) {
        for (const auto& b : panel.Buttons) {
            // The failure names the panel and the button caption, so a missing blank can be found
            // in the table.
            EXPECT_EQ(ActionInfo(b.Action).Hint[0], u' ')
                << panel.Name << " " << QString::fromUtf16(b.Caption).toStdString();
        }
    }
}

// The face of every mode: panel shown, tools menu, pop-up.
TEST(ModeTable, Faces) {
    struct Case {
        std::uint16_t mode;
        const char* panel;
        const char* tools;
        const char* popup;
    };
    // Panel names are compared exactly as stored, so their differing forms (panel3, QLPanel7) are
    // part of what is pinned.
    const Case cases[] = {
        {0, nullptr, nullptr, "PopupMenu0"},      {2, "Panel1", "MainMenu2", "PopupMenu1"},
        {3, "Panel2", "MainMenu3", "PopupMenu0"}, {4, "panel3", "MainMenu4", "PopupMenu3"},
        {5, "Panel4", "MainMenu5", "PopupMenu4"}, {6, "Panel5", "MainMenu6", "PopupMenu6"},
        {7, "Panel6", "MainMenu7", "PopupMenu5"}, {8, "QLPanel7", "MainMenu8", "PopupMenu7"},
        {1, nullptr, nullptr, "PopupMenu0"},  // unknown modes show the empty face
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const ModeFace face = FaceOfMode(c.mode);
        // Modes with a panel give an index into ModePanels. Modes without one give -1 and a tools
        // menu with no items, but still name a pop-up.
        if (c.panel) {
            ASSERT_GE(face.Panel, 0);
            EXPECT_STREQ(ModePanels()[static_cast<std::size_t>(face.Panel)].Name, c.panel);
            EXPECT_STREQ(ToolsMenu(face.ToolsMenu).Name, c.tools);
        } else {
            EXPECT_EQ(face.Panel, -1);
            EXPECT_TRUE(ToolsMenu(face.ToolsMenu).Items.empty());
        }
        EXPECT_STREQ(PopupMenu(face.Popup).Name, c.popup);
    }
}

class WindowStatesTest : public ::testing::Test {
  protected:
    WindowStates Compute() { return ComputeWindowStates(state, facts); }
    AppState state;
    UiFacts facts;
    // Marks every action as having a handler, so state alone decides what is enabled unless a case
    // clears a bit.
    void SetUp() override { facts.Handled.set(); }
};

TEST_F(WindowStatesTest, Situations) {
    struct Case {
        const char* what;
        std::function<void(AppState&, UiFacts&)> set;
        std::function<void(const WindowStates&)> check;
    };
    const std::vector<Case> cases = {
        {"empty graph", [](AppState&, UiFacts&) {},
         [](const WindowStates& w) {
             // With no points, the graph, print, table and paste commands are off while ClearAll
             // stays on. Only graph 1 is shown and ticked, and StopRun, Meter and the instrument
             // menu are off.
             EXPECT_FALSE(w[Act::ClearGraph].Enabled);
             EXPECT_FALSE(w[Act::GraphToTable].Enabled);
             EXPECT_FALSE(w[Act::PrintData].Enabled);
             EXPECT_FALSE(w[Act::PrintTable].Enabled);
             EXPECT_FALSE(w[Act::Paste].Enabled);
             EXPECT_TRUE(w[Act::ClearAll].Enabled);
             EXPECT_FALSE(w.ActiveGraphMenuVisible);
             EXPECT_TRUE(w[Act::Graph1].Visible);
             EXPECT_FALSE(w[Act::Graph2].Visible);
             EXPECT_EQ(w[Act::Graph1].Checked, true);
             EXPECT_FALSE(w[Act::StopRun].Enabled);
             EXPECT_FALSE(w[Act::Meter].Enabled);
             EXPECT_FALSE(w[Act::TYGraph].Visible);
             EXPECT_FALSE(w.InstrumentMenuEnabled);
         }},
        {"points, extra columns, graph 3 active",
         [](AppState& s, UiFacts& f) {
             // With twelve points, column 3 on and graph 3 active, the active-graph menu appears
             // and graph 3 is shown and ticked while graph 2 stays hidden. Paste is on in this
             // case, where the clipboard reports an image.
             s.Store.PointCount = 12;
             s.Store.ColumnOn[3] = 1;
             s.Store.ActiveGraph = 3;
             f.TableGridRows = 14;
             f.ClipboardHasImage = true;
         },
         [](const WindowStates& w) {
             EXPECT_TRUE(w[Act::ClearGraph].Enabled);
             EXPECT_TRUE(w[Act::GraphToTable].Enabled);
             EXPECT_TRUE(w[Act::PrintData].Enabled);
             EXPECT_TRUE(w[Act::PrintTable].Enabled);
             EXPECT_TRUE(w[Act::Paste].Enabled);
             EXPECT_TRUE(w.ActiveGraphMenuVisible);
             EXPECT_TRUE(w[Act::Graph3].Visible);
             EXPECT_EQ(w[Act::Graph3].Checked, true);
             EXPECT_EQ(w[Act::Graph1].Checked, false);
             EXPECT_FALSE(w[Act::Graph2].Visible);
         }},
        {"simulation on, two instruments",
         [](AppState& s, UiFacts&) {
             s.Shell.SimulationOn = 1;
             s.Shell.InstrumentMenuEnabled = true;
             // Simulation on ticks its toggle; with apparatus 199 the TY and XY graph items show
             // and AbuControl stays hidden.
             s.Shell.ApparatusNumber = 199;
         },
         [](const WindowStates& w) {
             EXPECT_EQ(w[Act::SimulationToggle].Checked, true);
             EXPECT_TRUE(w.InstrumentMenuEnabled);
             EXPECT_TRUE(w[Act::TYGraph].Visible);
             EXPECT_TRUE(w[Act::XYGraph].Visible);
             EXPECT_FALSE(w[Act::AbuControl].Visible);
         }},
        {"run active: commands that replace the store are off",
         [](AppState& s, UiFacts&) {
             s.Store.PointCount = 40;
             // A running timer with kind 0 turns off every listed command that would replace or
             // clear the store, enables Stop instead of Start and leaves SaveData on.
             s.Run.TimerEnabled = true;
             s.Run.AcquisitionKind = 0;
             s.Run.MeterOn = true;
             s.Shell.PanelMode = 3;
         },
         [](const WindowStates& w) {
             for (Act a : {Act::OpenTask, Act::Mathematics, Act::ChooseApparatus, Act::GraphToTable,
                           Act::ClearGraph, Act::ClearAll}) {
                 EXPECT_FALSE(w[a].Enabled) << Index(a);
             }
             EXPECT_TRUE(w[Act::StopRun].Enabled);
             EXPECT_FALSE(w[Act::StartRun].Enabled);
             EXPECT_TRUE(w[Act::Meter].Enabled);
             EXPECT_EQ(w[Act::Meter].Checked, true);
             EXPECT_TRUE(w[Act::SaveData].Enabled);
         }},
        {"analysis face of a file, no instrument: the key of Mål does nothing",
         [](AppState& s, UiFacts&) {
             s.Store.PointCount = 10;
             s.Shell.PanelMode = ModeAnalysis;
         },
         [](const WindowStates& w) { EXPECT_FALSE(w[Act::StartRun].Enabled); }},
        {"analysis face after a run: the key of Mål measures again through its menu item",
         [](AppState& s, UiFacts&) {
             s.Store.PointCount = 10;
             s.Shell.PanelMode = ModeAnalysis;
             // The same analysis face enables StartRun only once simulation and the instrument
             // menu are both on, as after a run.
             s.Shell.SimulationOn = 1;
             s.Shell.InstrumentMenuEnabled = true;
         },
         [](const WindowStates& w) { EXPECT_TRUE(w[Act::StartRun].Enabled); }},
        {"measuring face of a run that is not pH: no indicator button",
         [](AppState& s, UiFacts&) {
             s.Shell.PanelMode = ModeMeasuring;
             // In the measuring face the indicator button follows IndicatorButtonOn; the titration
             // face below shows it regardless.
             s.Run.IndicatorButtonOn = false;
         },
         [](const WindowStates& w) {
             EXPECT_TRUE(w[Act::StartRun].Enabled);
             EXPECT_FALSE(w[Act::Indicator].Visible);
             EXPECT_FALSE(w[Act::Indicator].Enabled);
         }},
        {"measuring face of a pH run: the indicator button",
         [](AppState& s, UiFacts&) {
             s.Shell.PanelMode = ModeMeasuring;
             s.Run.IndicatorButtonOn = true;
         },
         [](const WindowStates& w) {
             EXPECT_TRUE(w[Act::Indicator].Visible);
             EXPECT_TRUE(w[Act::Indicator].Enabled);
         }},
        {"titration face: the indicator button, whatever the last run measured",
         [](AppState& s, UiFacts&) { s.Shell.PanelMode = ModeTitration; },
         [](const WindowStates& w) {
             EXPECT_TRUE(w[Act::Indicator].Visible);
             EXPECT_TRUE(w[Act::Indicator].Enabled);
         }},
        {"a kind is set: Slet Alt is off",
         [](AppState& s, UiFacts&) { s.Run.AcquisitionKind = 25; },
         [](const WindowStates& w) { EXPECT_FALSE(w[Act::ClearAll].Enabled); }},
        {"mathematics: the continuous view is off",
         [](AppState& s, UiFacts&) { EnterMathematicsFace(s); },
         [](const WindowStates& w) { EXPECT_FALSE(w[Act::ViewContinuous].Enabled); }},
        {"analysis buttons follow the reset",
         [](AppState& s, UiFacts&) { s.Analysis.AnalysisButtonsEnabled = false; },
         [](const WindowStates& w) {
             // Clearing AnalysisButtonsEnabled turns off Fit and DiffLn but leaves Maximum on.
             EXPECT_FALSE(w[Act::Fit].Enabled);
             EXPECT_FALSE(w[Act::DiffLn].Enabled);
             EXPECT_TRUE(w[Act::Maximum].Enabled);
         }},
        {"commands without a handler are disabled",
         [](AppState&, UiFacts& f) { f.Handled.reset(Index(Act::About)); },
         [](const WindowStates& w) {
             // Clearing one handler bit disables only that action; Exit keeps its handler and
             // stays on.
             EXPECT_FALSE(w[Act::About].Enabled);
             EXPECT_TRUE(w[Act::Exit].Enabled);
         }},
        {"picture face: format, scale, autoscale and line tools are off",
         [](AppState& s, UiFacts&) {
             s.Shell.PanelMode = 8;
             s.Store.FileExtension = QStringLiteral(".JPG");
         },
         [](const WindowStates& w) {
             for (Act a : {Act::Format, Act::ScaleAxes, Act::Autoscale, Act::LineTool}) {
                 EXPECT_FALSE(w[a].Enabled) << Index(a);
             }
             EXPECT_TRUE(w[Act::ToPicture].Visible);
         }},
        {"a spectrum graph shows the line spectra",
         [](AppState& s, UiFacts&) { s.Store.XName = QStringLiteral("wave/nm"); },
         [](const WindowStates& w) {
             // A wave/nm x name shows the line spectra and Spectrum, and hides ToPicture, which
             // the picture face showed.
             EXPECT_TRUE(w.LineSpectrumVisible);
             EXPECT_TRUE(w[Act::Spectrum].Visible);
             EXPECT_FALSE(w[Act::ToPicture].Visible);
         }},
        {"sound card with its spectrum shown",
         [](AppState& s, UiFacts& f) {
             // With apparatus 40, a shown spectrum and a sound output, Fourier is ticked instead
             // of SoundData, and the sound run and playing are available. The line spectra stay
             // hidden under the default x name.
             s.Shell.ApparatusNumber = 40;
             s.Store.SpectrumShown = 1;
             f.SoundOutputExists = true;
         },
         [](const WindowStates& w) {
             EXPECT_EQ(w[Act::Fourier].Checked, true);
             EXPECT_EQ(w[Act::SoundData].Checked, false);
             EXPECT_TRUE(w[Act::FrequencyFit].Enabled);
             EXPECT_TRUE(w[Act::SoundStart].Enabled);
             EXPECT_TRUE(w[Act::Play].Visible);
             EXPECT_FALSE(w.LineSpectrumVisible);
         }},
        {"no sound card: no sound run, no playing", [](AppState&, UiFacts&) {},
         [](const WindowStates& w) {
             // With the defaults of a fresh UiFacts, SoundStart, FrequencyFit and
             // PopulationToTable are off and Play is hidden.
             EXPECT_FALSE(w[Act::SoundStart].Enabled);
             EXPECT_FALSE(w[Act::FrequencyFit].Enabled);
             EXPECT_FALSE(w[Act::Play].Visible);
             EXPECT_FALSE(w[Act::PopulationToTable].Enabled);
         }},
        {"table and memo shown are ticked",
         [](AppState&, UiFacts& f) {
             // Checked on ShowTable and ShowMemo mirrors the two visibility facts directly.
             f.TableVisible = true;
             f.MemoVisible = false;
         },
         [](const WindowStates& w) {
             EXPECT_EQ(w[Act::ShowTable].Checked, true);
             EXPECT_EQ(w[Act::ShowMemo].Checked, false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh AppState and UiFacts with every action handled, so changes
        // made by one case never reach the next; the fixture's own state is not used here.
        AppState fresh;
        UiFacts f;
        f.Handled.set();
        c.set(fresh, f);
        c.check(ComputeWindowStates(fresh, f));
    }
}

TEST_F(WindowStatesTest, MathematicsFaceMakesTheGraphTheFunction) {
    // Column 4, graph 4, a t/s x name and a model grid count are set first so that each reset done
    // by EnterMathematicsFace can be seen.
    state.Store.ColumnOn[4] = 1;
    state.Store.ActiveGraph = 4;
    state.Store.XName = QStringLiteral("t/s");
    state.Store.ModelGridCount = 1000;
    EnterMathematicsFace(state);
    EXPECT_EQ(state.Shell.PanelMode, 4);
    EXPECT_EQ(state.Store.MathMode, 1);
    EXPECT_EQ(state.Store.DataKind, 2);
    EXPECT_EQ(state.Store.ModelGridCount, 0);
    EXPECT_EQ(state.Store.XName, QStringLiteral("x/"));
    EXPECT_EQ(state.Store.ColumnOn[4], 0);
    EXPECT_EQ(state.Store.ActiveGraph, 1);
    EXPECT_FALSE(state.Shell.InstrumentMenuEnabled);
}

}  // namespace
}  // namespace velora::core
