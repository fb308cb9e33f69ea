/*
 * Table-driven checks of the plain rules behind the main window: reading the command line, mapping
 * keys to commands, the first window size and the graph area left in the client. It also covers
 * the task kind by file extension, the shutdown question, the panel mode after opening, rectangle
 * scaling and the indicator stepper. The fixture-based tests set the fixture's state and read its
 * status and hooks recorders for side effects.
 */
#include <gtest/gtest.h>

#include "core/AppState.h"
#include "core/CommandLine.h"
#include "core/Indicators.h"
#include "core/KeyMap.h"
#include "core/MainWindowRules.h"
#include "support/StateFixture.h"

namespace velora::core {
namespace {

// The APPARAT: prefix matches in any letter case and leading zeros drop (007 gives 7). A bad or
// refused number, or a file whose extension is not known, is skipped without an error, and of
// three task files only the first two come back.
TEST(CommandLine, Arguments) {
    using K = StartArgument::Kind;
    struct Case {
        QStringList args;
        std::vector<StartArgument> expected;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("APPARAT:12")}, {{K::Apparatus, {}, 12}}},
        {{QStringLiteral("apparat:12")}, {{K::Apparatus, {}, 12}}},
        {{QStringLiteral("Apparat:007")}, {{K::Apparatus, {}, 7}}},
        {{QStringLiteral("/home/Elev/Forsøg.dat"), QStringLiteral("APPARAT:abc")},
         {{K::TaskFile, QStringLiteral("/home/Elev/Forsøg.dat"), 0}}},
        {{QStringLiteral("lyd.LYD"), QStringLiteral("APPARAT:40")},
         {{K::TaskFile, QStringLiteral("lyd.LYD"), 0}, {K::Apparatus, {}, 40}}},
        {{QStringLiteral("billede.Jpg")}, {{K::TaskFile, QStringLiteral("billede.Jpg"), 0}}},
        // Offered by the desktop's "Open with" for tables and sound.
        {{QStringLiteral("/home/Elev/måling.csv")},
         {{K::TaskFile, QStringLiteral("/home/Elev/måling.csv"), 0}}},
        {{QStringLiteral("tone.WAV")}, {{K::TaskFile, QStringLiteral("tone.WAV"), 0}}},
        {{QStringLiteral("APPARAT:199")}, {}},  // not a catalogue number that can be chosen
        {{QStringLiteral("APPARAT:0")}, {}},
        {{QStringLiteral("APPARAT:70000")}, {}},
        {{QStringLiteral("APPARAT:-3")}, {}},
        {{QStringLiteral("APPARAT:")}, {}},
        {{QStringLiteral("noter.doc")}, {}},
        {{QStringLiteral("a.dat"), QStringLiteral("b.dat"), QStringLiteral("c.dat")},
         {{K::TaskFile, QStringLiteral("a.dat"), 0}, {K::TaskFile, QStringLiteral("b.dat"), 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const auto got = ParseCommandLine(c.args);
        // ASSERT leaves the whole test on a size mismatch, so later cases are not run; it also
        // keeps the loop below from indexing past got.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Type, c.expected[i].Type);
            EXPECT_EQ(got[i].Path, c.expected[i].Path);
            EXPECT_EQ(got[i].Number, c.expected[i].Number);
        }
    }
}

// Here PageUp and PageDown move the cursor on press when the sound value is 0. With 500 the press
// does nothing and the release pages the sound view; with 1 the release does nothing. Left does
// nothing on press, while the arrows and Tab move on release and Home and End on press. One set
// modifier flag gives ModifierState 1, 2 or 3 by its position; the Up case with two flags gives 0.
TEST(KeyMap, KeysGiveCursorAndPagingCommands) {
    struct Case {
        Key key;
        bool down;
        KeyModifiers mods;
        int sound;
        KeyCommand command;
        int modifierState;
    };
    const Case cases[] = {
        {Key::PageUp, true, {}, 0, KeyCommand::CursorPrevious, 0},
        {Key::PageDown, true, {}, 0, KeyCommand::CursorNext, 0},
        {Key::PageUp, true, {}, 500, KeyCommand::None, 0},  // pages the sound view on release
        {Key::PageUp, false, {}, 500, KeyCommand::SoundPageBack, 0},
        {Key::PageDown, false, {false, false, true}, 500, KeyCommand::SoundPageForward, 3},
        {Key::PageDown, false, {}, 1, KeyCommand::None, 0},
        {Key::Plus, true, {true, false, false}, 0, KeyCommand::CursorNext, 1},
        {Key::Minus, true, {false, true, false}, 0, KeyCommand::CursorPrevious, 2},
        {Key::Home, true, {}, 0, KeyCommand::CursorFirst, 0},
        {Key::End, true, {}, 0, KeyCommand::CursorLast, 0},
        {Key::Tab, false, {}, 0, KeyCommand::CursorNext, 0},
        {Key::Right, false, {}, 0, KeyCommand::CursorNext, 0},
        {Key::Down, false, {}, 0, KeyCommand::CursorNext, 0},
        {Key::Left, false, {}, 0, KeyCommand::CursorPrevious, 0},
        {Key::Up, false, {true, true, false}, 0, KeyCommand::CursorPrevious, 0},
        {Key::Left, true, {}, 0, KeyCommand::None, 0},
        {Key::Other, true, {}, 0, KeyCommand::None, 0},
    };
    for (const auto& c : cases) {
        const KeyResult r = MapKey(c.key, c.down, c.mods, c.sound);
        EXPECT_EQ(r.Command, c.command) << static_cast<int>(c.key) << " down=" << c.down;
        EXPECT_EQ(r.ModifierState, c.modifierState) << static_cast<int>(c.key);
    }
}

// Only two sizes come out, 640 by 480 and 720 by 540. Maximised is set for {480, 640} but not for
// {640, 480}, so the order of the two numbers matters.
TEST(MainWindowRules, InitialSize) {
    EXPECT_EQ(InitialWindowSize({480, 640}).Size, QSize(640, 480));
    EXPECT_TRUE(InitialWindowSize({480, 640}).Maximised);
    EXPECT_EQ(InitialWindowSize({640, 480}).Size, QSize(640, 480));
    EXPECT_FALSE(InitialWindowSize({640, 480}).Maximised);
    EXPECT_EQ(InitialWindowSize({800, 600}).Size, QSize(720, 540));
    EXPECT_EQ(InitialWindowSize({1920, 1080}).Size, QSize(720, 540));
    EXPECT_EQ(InitialWindowSize({1024, 500}).Size, QSize(640, 480));
}

TEST(MainWindowRules, GraphSize) {
    // The graph gets the client less the two given margins and 8 more pixels: 720 − 76 − 8 = 636
    // across and 500 − 20 − 8 = 472 down; 144 by 88 gives 60 by 60 the same way.
    EXPECT_EQ(GraphSizeForClient({720, 500}, 76, 20), QSize(636, 472));
    EXPECT_EQ(GraphSizeForClient({144, 88}, 76, 20), QSize(60, 60));
    // One pixel less in either direction leaves 59, below the 60 the previous case reaches, and
    // gives no size at all.
    EXPECT_FALSE(GraphSizeForClient({143, 500}, 76, 20).has_value());
    EXPECT_FALSE(GraphSizeForClient({720, 87}, 76, 20).has_value());
}

TEST(MainWindowRules, TaskKinds) {
    // Extensions match in any letter case and only the last one counts: a.dat.bak is Unknown, as
    // is a name with no extension.
    EXPECT_EQ(TaskKindOfPath(QStringLiteral("/a/b.Dat")), TaskKind::Graph);
    EXPECT_EQ(TaskKindOfPath(QStringLiteral("x.MUS")), TaskKind::Graph);
    EXPECT_EQ(TaskKindOfPath(QStringLiteral("x.csv")), TaskKind::Table);
    EXPECT_EQ(TaskKindOfPath(QStringLiteral("x.txt")), TaskKind::Table);
    EXPECT_EQ(TaskKindOfPath(QStringLiteral("x.wav")), TaskKind::Sound);
    EXPECT_EQ(TaskKindOfPath(QStringLiteral("x.lyd")), TaskKind::Sound);
    EXPECT_EQ(TaskKindOfPath(QStringLiteral("x.JPE")), TaskKind::Picture);
    EXPECT_EQ(TaskKindOfPath(QStringLiteral("noext")), TaskKind::Unknown);
    EXPECT_EQ(TaskKindOfPath(QStringLiteral("a.dat.bak")), TaskKind::Unknown);
}

class ShellRulesTest : public test::StateFixture {};

TEST_F(ShellRulesTest, ShutdownQuestion) {
    // A fresh fixture state adds no extra line. Five points with the task unsaved add the task
    // line, and the memo listing adds its line before it. Lines are joined with CR LF.
    EXPECT_EQ(ShutdownQuestion(state), QStringLiteral("Afslut Velora?"));
    state.Store.PointCount = 5;
    state.Shell.TaskSaved = false;
    state.Shell.LoggerListingInMemo = true;
    EXPECT_EQ(ShutdownQuestion(state),
              QStringLiteral("Afslut Velora?\r\nuden at gemme memo?\r\nuden at gemme opgave?"));
    state.Shell.TaskSaved = true;
    EXPECT_EQ(ShutdownQuestion(state), QStringLiteral("Afslut Velora?\r\nuden at gemme memo?"));
}

TEST_F(ShellRulesTest, ModeAfterOpening) {
    struct Case {
        TaskKind kind;
        const char16_t* yName;
        std::uint16_t mode;
    };
    const Case cases[] = {{TaskKind::Graph, u"pH", 7},
                          {TaskKind::Graph, u"U/V", 2},
                          {TaskKind::Sound, u"y/", 5},
                          {TaskKind::Picture, u"y/", 8},
                          {TaskKind::Table, u"U/V", 0}};
    for (const auto& c : cases) {
        // Reset so that each case's mode comes from ChooseModeAfterOpening alone, not from the
        // case before.
        state.Shell.PanelMode = 0;
        state.Store.YName = QString::fromUtf16(c.yName);
        state.Store.PointCount = 3;
        ChooseModeAfterOpening(state, c.kind);
        EXPECT_EQ(state.Shell.PanelMode, c.mode) << static_cast<int>(c.kind);
    }
    // The point count of the opened store reaches the status counter as N: 3.
    EXPECT_EQ(status.Counts.back(), QStringLiteral("N: 3"));
}

}  // namespace
}  // namespace velora::core

namespace velora::core {
namespace {

TEST(MainWindowRules, MarkedRectangleFollowsTheGraphSize) {
    // Each axis scales on its own: 100 to 200 doubles x and width, and 100 to 50 halves y and
    // height. An old size of zero returns the rectangle unchanged.
    EXPECT_EQ(ScaleRectangle(QRect(10, 20, 30, 40), {100, 100}, {200, 50}), QRect(20, 10, 60, 20));
    EXPECT_EQ(ScaleRectangle(QRect(1, 1, 1, 1), {3, 3}, {4, 4}), QRect(1, 1, 2, 2));
    EXPECT_EQ(ScaleRectangle(QRect(5, 5, 5, 5), {0, 0}, {4, 4}), QRect(5, 5, 5, 5));
}

class IndicatorTest : public test::StateFixture {};

TEST_F(IndicatorTest, StepsThroughTheSevenIndicatorsAndBackToOff) {
    state.Store.RangeFirst = 3;
    state.Store.RangeLast = 9;
    // The first step copies RangeFirst and RangeLast into the marked interval and selects
    // indicator 1, whose name shows in the returned hint.
    EXPECT_EQ(StepIndicator(state), QStringLiteral(" Vælg indikator, (Bromphenolblåt)"));
    EXPECT_EQ(state.Marked.First, 3u);
    EXPECT_EQ(state.Marked.Last, 9u);
    for (int i = 2; i <= 7; ++i)
        StepIndicator(state);
    EXPECT_EQ(state.Analysis.IndicatorChoice, 7);
    EXPECT_EQ(StepIndicator(state), QStringLiteral(" Vælg indikator, (off)"));
    EXPECT_EQ(state.Analysis.IndicatorChoice, 0);
    // One Redraw per step: seven to reach indicator 7 and one more to get back to off.
    EXPECT_EQ(hooks.Log.count(QStringLiteral("Redraw")), 8);
    EXPECT_EQ(IndicatorName(6), QStringLiteral("Phenolrødt"));
    // A number past the seventh indicator gives an empty name.
    EXPECT_TRUE(IndicatorName(8).isEmpty());
}

}  // namespace
}  // namespace velora::core
