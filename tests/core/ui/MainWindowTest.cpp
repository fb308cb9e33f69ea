/*
 * Drives the main window through a fixture's shared state. A test sets fields of that state, calls
 * window methods or triggers actions, and then checks the window's results: panels shown, actions
 * enabled or checked, clipboard contents, status fields, and the questions recorded by the
 * fixture's dialog. Answers are queued on the dialog before the step that asks. A second group
 * checks the memo window's font. It also checks that key presses reach a readout-cursor hook
 * recorded by its own fixture.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include "core/ModeTable.h"
#include "core/ui/ActionSet.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "core/ui/MemoWindow.h"
#include "core/ui/StatusPanels.h"
#include "support/StateFixture.h"

namespace velora::core::ui {
namespace {

// The window is built from the fixture's state, so every change a test makes to that state is seen
// by it.
class MainWindowTest : public test::StateFixture {
  protected:
    MainWindowTest() : form(state) {}
    // Looks up the QAction the window's action set keeps for a command.
    QAction* Act_(Act a) { return form.Actions().Get(a); }
    MainWindow form;
};

TEST_F(MainWindowTest, StartsWithCaptionSizeAndEmptyFace) {
    EXPECT_EQ(form.objectName(), QStringLiteral("DataForm"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Velora - ") + state.Shell.OwnerLine);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // On a 1024x768 screen the window starts at 720x540; below 800x600 it starts at 640x480.
    const QSize expected =
        screen.width() >= 800 && screen.height() >= 600 ? QSize(720, 540) : QSize(640, 480);
    EXPECT_EQ(form.size(), expected);
    EXPECT_EQ(state.Shell.PanelMode, 0);
    // With panel mode 0, all seven mode panels stay hidden.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(form.ModePanel(i)->isHidden()) << i;
    EXPECT_FALSE(form.ToolsMenuBar()->menuAction()->isEnabled());
    EXPECT_FALSE(Act_(Act::StopRun)->isEnabled());
    EXPECT_FALSE(Act_(Act::Pause)->isEnabled());
    EXPECT_NE(form.findChild<QLabel*>(QStringLiteral("StaticTitel")), nullptr);
    EXPECT_EQ(form.Image()->TitleLabel()->text(), QStringLiteral("Titel"));
    EXPECT_TRUE(Act_(Act::Exit)->isEnabled());
    EXPECT_FALSE(Act_(Act::OpenTask)->isEnabled());  // no handler yet
}

TEST_F(MainWindowTest, FacesShowTheirPanelAndTools) {
    // A panel mode does not index the panels directly: mode 2 shows panel 0, and mode 4 further
    // down shows panel 2.
    state.Shell.PanelMode = 2;
    form.ShowFace();
    EXPECT_FALSE(form.ModePanel(0)->isHidden());
    EXPECT_TRUE(form.ModePanel(1)->isHidden());
    EXPECT_TRUE(form.ToolsMenuBar()->menuAction()->isEnabled());
    // The Tools menu is filled when it is about to show, so the signal must be emitted before its
    // actions are read.
    Q_EMIT form.ToolsMenuBar()->aboutToShow();
    ASSERT_FALSE(form.ToolsMenuBar()->actions().isEmpty());
    EXPECT_EQ(form.ToolsMenuBar()->actions().front()->text(), QStringLiteral("&Autoscale"));

    Act_(Act::Mathematics)->trigger();
    EXPECT_EQ(state.Shell.PanelMode, 4);
    EXPECT_FALSE(form.ModePanel(2)->isHidden());
    EXPECT_TRUE(form.ModePanel(0)->isHidden());
    Q_EMIT form.ToolsMenuBar()->aboutToShow();
    QStringList texts;
    for (QAction* a : form.ToolsMenuBar()->actions())
        texts << a->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Fun&ktion f(t) ...")));
}

TEST_F(MainWindowTest, StatusTipsShowAndHideTheFields) {
    auto* panels = form.Status();
    // A tip that starts with a letter hides the fields and goes to the bar's own message, with
    // three spaces put before it.
    QStatusTipEvent menuHint(QStringLiteral("Rediger »Velora.ini«"));
    QApplication::sendEvent(&form, &menuHint);
    EXPECT_FALSE(panels->FieldsVisible());
    EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("   Rediger »Velora.ini«"));

    // A tip with a leading space keeps the fields visible and goes into the message field instead.
    QStatusTipEvent buttonHint(QStringLiteral(" Autoskalering af akser"));
    QApplication::sendEvent(&form, &buttonHint);
    EXPECT_TRUE(panels->FieldsVisible());
    EXPECT_TRUE(panels->MessageField()->text().contains(QStringLiteral("Autoskalering")));

    state.Status().ShowMessage(QStringLiteral("Ingen data"));
    // An empty tip leaves the fields showing the message set through the state.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&form, &none);
    EXPECT_TRUE(panels->FieldsVisible());
    EXPECT_EQ(panels->MessageField()->text(), QStringLiteral("Ingen data"));
}

TEST_F(MainWindowTest, ShutdownAsksAndNejKeepsTheWindow) {
    // Points held and an unsaved task make closing ask first.
    state.Store.PointCount = 3;
    state.Shell.TaskSaved = false;
    form.show();
    // The No answer is queued before close() asks, so close returns false and the window stays
    // shown.
    dialog.Answer(ResultNo);
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Afslut Velora?\r\nuden at gemme opgave?"));
    EXPECT_EQ(dialog.Shown().back().Kind, KindChoice);
    dialog.Answer(ResultYes);
    EXPECT_TRUE(form.close());
}

TEST_F(MainWindowTest, ClipboardBitmapHasTheGraphsSize) {
    form.show();
    form.resize(700, 500);
    QApplication::processEvents();
    const QSize graph = form.Image()->Picture().size();
    Act_(Act::CopyBitmap)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), graph);

    // A marked rectangle crops the copy to its own size, here 50 by 30.
    state.Marked.RectMarked = true;
    state.Marked.PixelRect = QRect(10, 20, 50, 30);
    form.CopyBitmap();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(50, 30));

    state.Marked.RectMarked = false;
    // The metafile copy puts SVG text and an image on the clipboard together.
    form.CopyMetafile();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    EXPECT_TRUE(mime->hasImage());
}

// "Indsæt" follows the clipboard: another program's picture enables it, and it goes off again
// when the clipboard no longer holds one.
TEST_F(MainWindowTest, PasteFollowsTheClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The states are refreshed by hand after each clipboard change, before Paste is checked.
    form.RefreshStates();
    EXPECT_FALSE(Act_(Act::Paste)->isEnabled());
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    clipboard->setImage(picture);
    form.RefreshStates();
    EXPECT_TRUE(Act_(Act::Paste)->isEnabled());
    // Setting text replaces the picture, so Paste goes off again.
    clipboard->setText(QStringLiteral("tekst"));
    form.RefreshStates();
    EXPECT_FALSE(Act_(Act::Paste)->isEnabled());
}

TEST_F(MainWindowTest, TooSmallAWindowKeepsTheGraphSize) {
    form.show();
    form.resize(700, 500);
    QApplication::processEvents();
    const QSize before = form.Image()->Picture().size();
    form.resize(100, 80);  // the layout's minimum may keep the window larger than asked
    QApplication::processEvents();
    const QSize after = form.Image()->Picture().size();
    // The graph either keeps its size or shrinks to no less than 60 pixels each way.
    EXPECT_TRUE(after == before || (after.width() >= 60 && after.height() >= 60));
    EXPECT_GE(after.width(), 60);
    EXPECT_GE(after.height(), 60);
}

// Start-up draws the graph at the window's size before the window shows; showing it then keeps
// that picture and only adds the start hint, at whatever size the window shows at.
TEST_F(MainWindowTest, AGraphFittedBeforeTheFirstShowGetsTheStartHintWhenShown) {
    // Each call builds a window of its own, so the fitting and the start hint are seen from a
    // fresh start.
    const auto shownAt = [this](QSize size) {
        MainWindow window(state);
        state.Shell.ShowStartHint = true;
        EXPECT_TRUE(window.FitGraphToWindow());
        const QImage fitted = window.Image()->Picture().copy();
        EXPECT_NE(fitted.size(), QSize(100, 100));
        EXPECT_FALSE(window.FitGraphToWindow());  // fitted already
        EXPECT_TRUE(state.Shell.ShowStartHint);   // the hint waits for the window to show
        if (size.isValid())
            window.resize(size);
        window.show();
        QApplication::processEvents();
        EXPECT_FALSE(state.Shell.ShowStartHint);
        EXPECT_NE(window.Image()->Picture(), fitted);  // the hint is on it
        return std::pair{fitted.size(), window.Image()->Picture().size()};
    };
    // An invalid size skips the resize, so the window shows at the size it was fitted at.
    const auto [fitted, shown] = shownAt(QSize());
    EXPECT_EQ(shown, fitted);
    const auto [fittedBefore, larger] = shownAt(form.size() + QSize(100, 80));
    // A window 100 by 80 larger gives a picture larger by the same 100 by 80.
    EXPECT_EQ(larger, fittedBefore + QSize(100, 80));
}

TEST_F(MainWindowTest, ClearingThroughTheMenuAsksAndClears) {
    state.Store.PointCount = 4;
    state.Store.ColumnOn[2] = 1;
    // The states are refreshed after the data is set, so ClearGraph is enabled before it is
    // triggered.
    form.RefreshStates();
    // The queued OK confirms the question; afterwards there are no points and ClearGraph is
    // disabled.
    dialog.Answer(ResultOK);
    Act_(Act::ClearGraph)->trigger();
    EXPECT_EQ(state.Store.PointCount, 0u);
    EXPECT_FALSE(Act_(Act::ClearGraph)->isEnabled());
}

TEST_F(MainWindowTest, StopFirstGuardAsksThenOpensTheMenu) {
    form.show();
    state.Run.TimerEnabled = true;
    state.Run.AcquisitionKind = 0;
    QMenu* filer = form.findChild<QMenu*>(QStringLiteral("Filer1"));
    ASSERT_NE(filer, nullptr);
    dialog.Answer(ResultYes);
    // Opening the file menu while a kind-0 run's timer is on asks first; the queued Yes stops the
    // run.
    Q_EMIT filer->aboutToShow();
    // Events are processed so that any work queued by the guard runs before the checks.
    QApplication::processEvents();
    ASSERT_EQ(dialog.Texts(), QStringList{QStringLiteral("Stop måling først!")});
    EXPECT_EQ(dialog.Shown().back().Buttons, BtnYes | BtnIgnore);
    EXPECT_FALSE(state.Run.TimerEnabled);
    filer->hide();

    // A kind-19 run is stopped without a question.
    state.Run.TimerEnabled = true;
    state.Run.AcquisitionKind = 19;
    Q_EMIT filer->aboutToShow();
    QApplication::processEvents();
    EXPECT_FALSE(state.Run.TimerEnabled);
    // The dialog still holds only the one question from the kind-0 run.
    EXPECT_EQ(dialog.Shown().size(), 1u);
}

TEST_F(MainWindowTest, ButtonAndMenuShareTheDownState) {
    // Fit is enabled only once it has a handler, so an empty one is set.
    form.Actions().SetHandler(Act::Fit, [] {});
    state.Shell.PanelMode = 2;
    form.ShowFace();
    auto* fitButton = form.findChild<QToolButton*>(QStringLiteral("FitButton"));
    ASSERT_NE(fitButton, nullptr);
    EXPECT_TRUE(fitButton->isEnabled());
    // Clicking the button checks the action, and triggering the action unchecks the button: both
    // share one checked state.
    fitButton->click();
    EXPECT_TRUE(Act_(Act::Fit)->isChecked());
    EXPECT_TRUE(fitButton->isChecked());
    Act_(Act::Fit)->trigger();
    EXPECT_FALSE(fitButton->isChecked());
}

// Start-up installs its handlers in a batch and refreshes the states once at its end; a handler
// installed on its own refreshes them at once.
TEST_F(MainWindowTest, HandlersInABatchTakeEffectWhenTheOutermostBatchEnds) {
    state.Shell.PanelMode = 2;
    form.ShowFace();
    ASSERT_FALSE(Act_(Act::Fit)->isEnabled());
    int refreshes = 0;
    // Counts each refresh, so the test can see when the batch lets one through.
    QObject::connect(&form, &MainWindow::StatesRefreshed, [&refreshes] { ++refreshes; });
    {
        const MainWindow::HandlerBatch outer(form);
        {
            const MainWindow::HandlerBatch inner(form);
            form.SetHandler(Act::Fit, [] {});
        }
        // Even outside the inner batch, the outer one still holds the refresh back.
        form.SetHandler(Act::Fit, [] {});
        EXPECT_EQ(refreshes, 0);
    }
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(Act_(Act::Fit)->isEnabled());

    // With no batch open, setting a handler refreshes once at once.
    form.SetHandler(Act::Fit, [] {});
    EXPECT_EQ(refreshes, 2);
}

TEST_F(MainWindowTest, CommandLineDispatchesToTheHooks) {
    QStringList opened;
    QList<int> chosen;
    // The hooks record what they receive, so the test can see what the start arguments dispatched
    // to.
    state.Tasks().OpenTaskFile.Fill([&opened](AppState&, const QString& path) {
        opened << path;
        return true;
    });
    state.Tasks().ChooseApparatus.Fill(
        [&chosen](AppState& s) { chosen << s.Shell.ApparatusNumber; });
    state.Store.YName = QStringLiteral("pH");
    // A path goes to the task-opening hook, and "apparat:12" sets apparatus number 12 before the
    // choosing hook runs.
    form.Start({QStringLiteral("/tmp/Titrering.DAT"), QStringLiteral("apparat:12")});
    EXPECT_EQ(opened, QStringList{QStringLiteral("/tmp/Titrering.DAT")});
    EXPECT_EQ(chosen, QList<int>{12});
    EXPECT_EQ(state.Shell.PanelMode, 7);
    EXPECT_FALSE(form.ModePanel(5)->isHidden());
}

}  // namespace
}  // namespace velora::core::ui

namespace velora::core::ui {
namespace {

// The memo's font is found when first needed: the shown memo and the printout of one never
// shown both get the memo's fixed font in its size.
TEST(MemoWindowTest, TextIsInTheFixedPitchFontWhenShownAndWhenPrintedUnseen) {
    MemoWindow shown(nullptr);
    shown.show();
    const QFont font = shown.Memo1()->font();
    // "Courier New" or the system's fixed font, never the default one left in place.
    EXPECT_NE(font.family(), QApplication::font().family());
    // The font is sized in pixels: 13.
    EXPECT_EQ(font.pixelSize(), 13);
    MemoWindow unseen(nullptr);
    // The never-shown window gives the same font, so it is looked up on first need rather than
    // when the window shows.
    EXPECT_EQ(unseen.TextFont(), font);
}

// Records each cursor command and its modifiers that the window passes to the readout-cursor hook.
class KeyFormTest : public test::StateFixture {
  protected:
    struct Cursor {
        std::vector<std::pair<KeyCommand, int>> moves;
    } cursor;
    KeyFormTest() : form(state) {
        state.Tasks().MoveReadoutCursor.Fill([this](AppState&, KeyCommand c, int mods) {
            cursor.moves.push_back({c, mods});
        });
    }
    MainWindow form;
};

TEST_F(KeyFormTest, TabMovesTheReadoutCursorInsteadOfTheFocus) {
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    // Without an active window the key events would not arrive as in use, so the test is skipped.
    if (QApplication::activeWindow() != &form)
        GTEST_SKIP() << "no active window on this platform";
    QWidget* focusBefore = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    // Sent to the focused widget, or to the window when none has focus.
    QApplication::sendEvent(focusBefore ? focusBefore : &form, &press);
    QApplication::sendEvent(focusBefore ? focusBefore : &form, &release);
    // Tab leaves the focus where it was and becomes one CursorNext move.
    EXPECT_EQ(QApplication::focusWidget(), focusBefore);
    ASSERT_EQ(cursor.moves.size(), 1u);
    EXPECT_EQ(cursor.moves[0].first, KeyCommand::CursorNext);

    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ShiftModifier);
    QApplication::sendEvent(&form, &home);
    ASSERT_EQ(cursor.moves.size(), 2u);
    EXPECT_EQ(cursor.moves[1].first, KeyCommand::CursorFirst);
    // Shift+Home arrives as CursorFirst, with its modifiers passed on as 1.
    EXPECT_EQ(cursor.moves[1].second, 1);
}

}  // namespace
}  // namespace velora::core::ui
