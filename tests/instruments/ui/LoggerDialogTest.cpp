/*
 * Drives the sound-level logger dialog against a scripted serial line, with a fake clock. Each
 * written request is looked up byte for byte in the replies map, and its reply arrives 5 ms later
 * on the fixture clock. Ticking the measurement cycle moves the dialog's download forward, so
 * TickUntilDone stands in for the window's timer. ReadStatus must come before ReadSeries, because
 * the series grid it fills decides what ReadSeries reads. The holdBack flag lets a test cut a
 * reply short, which keeps a download in progress.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "acquisition/SerialFixture.h"
#include "core/MeasurementCycle.h"
#include "instruments/ui/SoundLevelLoggerDialog.h"

namespace velora::instruments::ui {
namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

class LoggerDialogTest : public test::SerialFixture {
  protected:
    LoggerDialogTest() {
        // The shell and the serial settings get the same apparatus number. With the send suffix
        // cleared, written requests can match the replies' keys exactly.
        state.Shell.ApparatusNumber = 109;
        state.Serial.Apparatus.apparatus = 109;
        state.Serial.Apparatus.sendSuffix.clear();
        state.Serial.Apparatus.displayName = QStringLiteral("&TES-1353 lydmåler");
        replies["s"] = Hex("0206181000");
        replies["Y"] = Hex("59000700000201000002");  // 2 series, counter 255
        replies["t"] = Hex("740D0C1A091E0001");      // 13-12-26 09:30:00
        // 3 samples at 2 s (dBA,fast), then 1 sample at 1 s (dBC,imp).
        replies["R"] =
            Hex("5202"
                "12122610150003000290"
                "12122611000001000120");
        // The series reply is a 21-byte block, all zero except bytes 8 and 10, followed by the
        // value bytes.
        QByteArray series(21, '\0');
        series[8] = 2;
        series[10] = 3;
        replies[Hex("4B01")] = series + Hex("0834"
                                            "2805"
                                            "4600");  // 85.2, 80.5 marked, 60
        // A write with no key in replies gets no answer at all, which the dialog meets as a silent
        // meter.
        line->onWrite = [this](const QByteArray& data) {
            const auto it = replies.find(data);
            if (it == replies.end())
                return;
            // The series comes in two parts; the second only when the test lets it.
            const QByteArray& r = it->second;
            // With holdBack set, only the first half arrives. For example, the 27-byte series
            // reply delivers 13 bytes, and the other 14 are kept in rest rather than sent, so the
            // download stays open.
            const qsizetype first = holdBack ? r.size() / 2 : r.size();
            line->Arrive(clock.NowMs() + 5, r.left(first));
            if (!holdBack)
                return;
            rest = r.mid(first);
        };
    }

    // Ticks as the window's timer does until the download ends (bounded).
    void TickUntilDone(SoundLevelLoggerDialog& logger) {
        // Stops when the download ends, or after 100 ticks of 50 ms (5 s of fake clock), so a
        // stuck download fails the test instead of hanging it.
        for (int i = 0; i < 100 && logger.Downloading(); ++i) {
            clock.AdvanceMs(50);
            cycle.Tick(state);
        }
    }

    std::map<QByteArray, QByteArray> replies;
    bool holdBack = false;
    QByteArray rest;
    core::MeasurementCycle cycle;
};

TEST_F(LoggerDialogTest, OpensWithTheMeterSettingsAndListsTheSeries) {
    SoundLevelLoggerDialog form(state, cycle, {}, nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TES-1353 lydmåler, log..."));
    // The dialog reads these settings when it is built, before any request is sent.
    EXPECT_EQ(form.MemoryLabel()->text(), QStringLiteral("log: 0,24kB"));
    EXPECT_TRUE(form.Pages()->isTabVisible(1));
    EXPECT_TRUE(form.StatusButton()->isEnabled());
    EXPECT_EQ(form.Summary()->text(), QStringLiteral("Loggen indeholder 2 serier"));
    EXPECT_FALSE(form.SeriesButton()->isEnabled());

    // ReadStatus puts the run into the logger-download acquisition kind, so the cycle's ticks
    // carry the exchange.
    form.ReadStatus();
    EXPECT_EQ(state.Run.AcquisitionKind, AcquireLoggerDownload);
    TickUntilDone(form);
    EXPECT_FALSE(state.Run.TimerEnabled);
    ASSERT_EQ(form.Grid()->rowCount(), 2);
    EXPECT_EQ(form.Grid()->item(0, 2)->text(), QStringLiteral("12-12-26 10:15:00"));
    EXPECT_EQ(form.Grid()->item(1, 4)->text(), QStringLiteral("dBC,imp"));
    EXPECT_TRUE(form.SeriesButton()->isEnabled());  // row 1 is selected

    form.ReadSeries();
    TickUntilDone(form);
    // Reading a series accepts the dialog and writes the chosen series into the table data.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(state.TableData.ColumnValues[1][3], 4.0);
    EXPECT_DOUBLE_EQ(state.TableData.ColumnValues[2][1], 85.2);
    EXPECT_DOUBLE_EQ(state.TableData.ColumnValues[3][2], -1.0);
    EXPECT_EQ(state.TableData.Cells[2][1], QStringLiteral("dBA,fast"));
    EXPECT_EQ(state.TableData.RowCount, 5);
}

TEST_F(LoggerDialogTest, CloseDuringADownloadWarnsAndKeepsTheDialog) {
    SoundLevelLoggerDialog form(state, cycle, {}, nullptr);
    form.show();
    form.ReadStatus();
    TickUntilDone(form);
    // holdBack is set only after the status read completes, so only the series reply is cut short.
    holdBack = true;
    form.ReadSeries();
    clock.AdvanceMs(50);
    cycle.Tick(state);
    ASSERT_TRUE(form.Downloading());
    form.reject();  // Esc and the close box come here too
    EXPECT_TRUE(form.isVisible());
    // The reject while downloading keeps the window open. The next tick ends the download, stops
    // the timer and shows the Danish warning.
    cycle.Tick(state);
    EXPECT_FALSE(form.Downloading());
    EXPECT_FALSE(state.Run.TimerEnabled);
    ASSERT_FALSE(dialog.Texts().isEmpty());
    EXPECT_TRUE(dialog.Texts().back().startsWith(u"Du afbrød læsningen"));
    EXPECT_TRUE(form.isVisible());
    // The button speaks Danish like the rest of the window.
    auto* close = form.findChild<QPushButton*>(QStringLiteral("CloseButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("&Luk"));
    close->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(LoggerDialogTest, AnEmptyLoggerOffersNoSeries) {
    // Only the status and series-list replies are replaced. The logger then reports no series, the
    // series page is hidden and the series button stays disabled.
    replies["Y"] = Hex("59000700000001000002");
    replies["R"] = Hex("5200");
    SoundLevelLoggerDialog form(state, cycle, {}, nullptr);
    form.ReadStatus();
    TickUntilDone(form);
    EXPECT_FALSE(form.Pages()->isTabVisible(1));
    EXPECT_EQ(form.Summary()->text(), QStringLiteral("Loggen er tom"));
    EXPECT_EQ(form.Grid()->rowCount(), 0);
    EXPECT_FALSE(form.SeriesButton()->isEnabled());
}

}  // namespace
}  // namespace velora::instruments::ui
