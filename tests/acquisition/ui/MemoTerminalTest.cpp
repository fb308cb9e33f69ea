/*
 * Tests the memo terminal, which opens the memo window with either a terminal bar or a lab bar
 * depending on the apparatus number. It also sends and receives over the fixture's scripted serial
 * line, edits line settings in a modal dialog and copies the memo. A Send writes the command and
 * starts the tick timer, each cycle.Tick shows the number of waiting bytes, and Receive moves the
 * reply into the memo and stops the timer. The terminal shares state, the main window and the
 * measurement cycle with the fixture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "acquisition/SerialFixture.h"
#include "acquisition/ui/MemoTerminal.h"
#include "acquisition/ui/TerminalSettingsDialog.h"
#include "core/MeasurementCycle.h"
#include "core/ui/MainWindow.h"
#include "core/ui/MemoWindow.h"

namespace velora::acquisition::ui {
namespace {

class MemoTerminalTest : public test::SerialFixture {
  protected:
    // Members are built in declaration order, so cycle and window already exist when terminal is
    // given references to them. Reordering the fields would hand terminal unbuilt objects.
    MemoTerminalTest() : window(state), terminal(state, window, cycle) {}

    QStringList MemoLines() { return state.Memo().Lines(); }

    core::MeasurementCycle cycle;
    core::ui::MainWindow window;
    MemoTerminal terminal;
};

TEST_F(MemoTerminalTest, OpeningShowsTheBarOfTheInstrument) {
    // Each case gives the apparatus number, whether the terminal bar rather than the lab bar
    // shows, and the memo's expected last line. Number 0 means no apparatus is chosen yet.
    struct Case {
        int number;
        bool terminalBar;
        const char* line;
    };
    const Case cases[] = {
        {12, true, "Klik på send / modtag / status"},
        {0, true, "Du skal først vælge menupunktet: Terminal, Indstil"},
        {102, false, "Klik på send / modtag / status"},
        {93, false, "Klik på send / modtag / status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Both bars are hidden before each Open, so the visibility checked is the one Open itself
        // sets.
        terminal.TerminalBar()->hide();
        terminal.LabBar()->hide();
        state.Shell.ApparatusNumber = static_cast<std::uint16_t>(c.number);
        terminal.Open();
        EXPECT_TRUE(window.Memo()->isVisible());
        EXPECT_EQ(terminal.TerminalBar()->isVisible(), c.terminalBar);
        EXPECT_EQ(terminal.LabBar()->isVisible(), !c.terminalBar);
        EXPECT_TRUE(terminal.TerminalMenu()->menuAction()->isVisible());
        EXPECT_EQ(MemoLines().back(), QString::fromUtf8(c.line));
    }
    // Checked after the last case, instrument 93, whose lab bar is showing.
    EXPECT_EQ(terminal.LabBar()->findChild<QLabel*>(QStringLiteral("Label4"))->text(),
              QStringLiteral("CBL"));
}

// The pH meter's terminal opens on its reading command; the ion meter only lists, so its memo
// has no "&Send" or "&Dialog".
TEST_F(MemoTerminalTest, InstrumentsOpenTheirCommandAndHideWhatTheyCannotDo) {
    auto* edit = terminal.TerminalBar()->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* send = terminal.TerminalBar()->findChild<QPushButton*>(QStringLiteral("SendButton"));
    auto* dialogButton =
        terminal.TerminalBar()->findChild<QPushButton*>(QStringLiteral("DialogButton"));
    ASSERT_TRUE(edit != nullptr && send != nullptr && dialogButton != nullptr);
    // Sends the memo window an activation event; the Send and Dialog buttons are checked after it.
    const auto activate = [this] {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(window.Memo(), &activation);
    };
    state.Shell.ApparatusNumber = 70;
    terminal.Open();
    EXPECT_EQ(edit->text(), QStringLiteral("C"));
    activate();
    EXPECT_TRUE(send->isVisible());
    EXPECT_TRUE(dialogButton->isVisible());
    state.Shell.ApparatusNumber = 112;
    terminal.Open();
    activate();
    EXPECT_FALSE(send->isVisible());
    EXPECT_FALSE(dialogButton->isVisible());
}

TEST_F(MemoTerminalTest, ButtonsSendReceiveAndCount) {
    state.Shell.ApparatusNumber = 12;
    terminal.Open();
    auto* edit = terminal.TerminalBar()->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    ASSERT_NE(edit, nullptr);
    // With nothing waiting on the line, Receive writes "buffer tom".
    terminal.Receive();
    EXPECT_EQ(MemoLines().back(), QStringLiteral("buffer tom"));

    // The scripted line answers every write at once, stamped with the fixture clock's current
    // time.
    line->onWrite = [this](const QByteArray&) { line->Arrive(clock.NowMs(), "12.5\r\n"); };
    edit->setText(QStringLiteral("MEAS?"));
    terminal.Send();
    EXPECT_EQ(line->written, "MEAS?\r\n");
    EXPECT_TRUE(state.Run.TimerEnabled);
    EXPECT_TRUE(window.TickTimer()->isActive());
    cycle.Tick(state);  // kind 19 shows the waiting bytes
    // 6 is the length of "12.5\r\n" waiting on the line.
    EXPECT_EQ(terminal.TerminalBar()->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("6"));
    terminal.Receive();
    EXPECT_FALSE(state.Run.TimerEnabled);
    // The memo line holds the reply without its carriage return and line feed.
    EXPECT_EQ(MemoLines().back(), QStringLiteral("12.5"));

    // Hiding the bar ends the count.
    terminal.Send();
    terminal.ToggleBar();
    cycle.Tick(state);
    EXPECT_FALSE(state.Run.TimerEnabled);
}

// The command field shows an instrument's whole command, also in a window made narrow.
TEST_F(MemoTerminalTest, TheCommandFieldShowsALongCommand) {
    state.Shell.ApparatusNumber = 77;
    terminal.Open();
    auto* edit = terminal.TerminalBar()->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    ASSERT_NE(edit, nullptr);
    // 120 pixels is narrower than the command, yet the edit must still be wide enough for the
    // whole of instrument 77's command.
    window.Memo()->resize(120, 300);
    QApplication::processEvents();
    EXPECT_GE(edit->width(),
              edit->fontMetrics().horizontalAdvance(QStringLiteral("*opc?;:meas:flux?")));
}

TEST_F(MemoTerminalTest, SettingsDialogShowsTheLineAndAppliesIt) {
    state.Shell.ApparatusNumber = 12;
    // Port 0 at 4800 baud with parity 'E', 7 data bits and 2 stop bits, which the dialog shows as
    // " 4800", "lige", "7", "2" and "com 1".
    port.SetLineParameters(0, 4800, 'E', 7, 2);
    state.Serial.Apparatus.sendSuffix = "\r\n";
    state.Serial.Apparatus.terminator = '\n';
    // Runs inside the modal loop of ChangeSettings, once the settings dialog is the active modal
    // widget.
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<TerminalSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        const auto box = [d](const char* name) {
            return d->findChild<QComboBox*>(QLatin1String(name));
        };
        EXPECT_EQ(box("BaudBox")->currentText(), QStringLiteral(" 4800"));
        EXPECT_EQ(box("DataBitsBox")->currentText(), QStringLiteral("7"));
        EXPECT_EQ(box("StopBitsBox")->currentText(), QStringLiteral("2"));
        EXPECT_EQ(box("ParityBox")->currentText(), QStringLiteral("lige"));
        EXPECT_EQ(box("PortBox")->currentText(), QStringLiteral("com 1"));
        auto* send = d->findChild<QLineEdit*>(QStringLiteral("SendTerm"));
        // Control characters appear in caret notation: "\r\n" reads "^M^J", and the edited "A^M"
        // comes back as "A\r".
        EXPECT_EQ(send->text(), QStringLiteral("^M^J"));
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("ModtagTerm"))->text(),
                  QStringLiteral("^J"));
        box("BaudBox")->setCurrentText(QStringLiteral("19200"));
        // Parity index 0 is stored as Parity 0.
        box("ParityBox")->setCurrentIndex(0);
        send->setText(QStringLiteral("A^M"));
        d->accept();
    });
    terminal.ChangeSettings();
    EXPECT_EQ(state.Serial.Line.BaudRate, 19200);
    EXPECT_EQ(state.Serial.Line.Parity, 0);
    EXPECT_EQ(state.Serial.Apparatus.sendSuffix, "A\r");
    // Only the send field was edited, so the receive terminator stays a line feed.
    EXPECT_EQ(state.Serial.Apparatus.terminator, '\n');
    EXPECT_FALSE(terminal.TerminalBar()->isHidden());
}

TEST_F(MemoTerminalTest, CopyPutsTheLinesWithTheListSeparatorOnTheClipboard) {
    state.Config.ListSeparator = u',';
    state.Memo().Append(QStringLiteral("1;2"));
    state.Memo().Append(QStringLiteral("3;4"));
    terminal.Copy();
    // Each ";" becomes the list separator and each line ends in CR LF, so "1;2" and "3;4" give
    // "1,2\r\n3,4\r\n", followed by one more separator.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1,2\r\n3,4\r\n,"));
}

}  // namespace
}  // namespace velora::acquisition::ui
