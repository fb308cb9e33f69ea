/*
 * Drives a sound level logger's download dialog. The first page reads the logger's settings into
 * fields and sends each one back by its own button. The second page lists the logged series and
 * downloads either the status or one series. A read sets the acquisition kind to
 * AcquireLoggerDownload and enables the run timer. The cycle then calls Tick, which polls the
 * download until it finishes or is aborted, restores timed reading and routes the bytes to
 * ShowStatus or StoreSeries. Closing during a download only raises the abort flag, which the next
 * poll acts on.
 */
#include "instruments/ui/SoundLevelLoggerDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "acquisition/ApparatusNumbers.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"
#include "core/MessageDialog.h"
#include "instruments/LoggerSession.h"
#include "instruments/LoggerTable.h"

namespace velora::instruments::ui {

namespace {

// Shown after a download was aborted, since the meter may still be sending.
constexpr char16_t kAbortText[] =
    u"Du afbrød læsningen\n\rHvis apparatet fortsat sender,\n\rkan det give fejl i "
    u"kommunikationen.\n\rSluk/Tænd for apparatet";

QPushButton* Button(QWidget* parent, const QString& text) {
    auto* b = new QPushButton(text, parent);
    // Not auto-default, so pressing Enter in a field does not press one of these buttons.
    b->setAutoDefault(false);
    return b;
}

QSpinBox* Spin(QWidget* parent, const QString& unit, int step) {
    auto* s = new QSpinBox(parent);
    s->setRange(1, 65535);
    s->setSingleStep(step);
    // The tooltip shows the range with the unit, for example " [1s, 65535s]" for the interval.
    s->setToolTip(QStringLiteral(" [1") + unit + QStringLiteral(", 65535") + unit + u']');
    return s;
}

}  // namespace

SoundLevelLoggerDialog::SoundLevelLoggerDialog(core::AppState& state, core::MeasurementCycle& cycle,
                                               LoggerDialogHooks hooks, QWidget* parent)
    : QDialog(parent), m_state(state), m_cycle(cycle), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("TESlogForm"));
    QString name = state.Serial.Apparatus.displayName.trimmed();
    // Any '&' mnemonic marker in the display name is removed so it does not show in the title.
    name.remove(u'&');
    setWindowTitle(name + QStringLiteral(", log..."));
    m_pages = new QTabWidget(this);
    m_pages->addTab(BuildSetupPage(), QStringLiteral("dato og tid"));
    m_pages->addTab(BuildLogPage(), QStringLiteral("læs log"));
    QPushButton* closeButton = Button(this, QStringLiteral("&Luk"));
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    connect(closeButton, &QPushButton::clicked, this, &SoundLevelLoggerDialog::CloseOrAbort);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_pages);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(closeButton);
    column->addLayout(foot);
    // The dialog's Tick becomes the cycle's handler for the download kind, and the destructor
    // removes it again.
    m_cycle.InstallKindTick(AcquireLoggerDownload, [this](core::AppState&) { Tick(); });
    ShowSettings();
}

SoundLevelLoggerDialog::~SoundLevelLoggerDialog() {
    // The timer is stopped only if a download is still the current kind, so a kind set elsewhere
    // in the meantime is left alone. The tick is removed afterwards, so the cycle cannot call into
    // the destroyed dialog.
    if (m_state.Run.AcquisitionKind == AcquireLoggerDownload)
        StopTimer();
    m_cycle.InstallKindTick(AcquireLoggerDownload, {});
}

QWidget* SoundLevelLoggerDialog::BuildSetupPage() {
    auto* page = new QWidget(m_pages);
    m_id = Spin(page, QString(), 1);
    m_interval = Spin(page, QStringLiteral("s"), 10);
    m_time = new QTimeEdit(page);
    m_time->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    m_date = new QDateEdit(page);
    m_date->setDisplayFormat(QStringLiteral("dd-MM-yy"));
    m_totalTime = new QComboBox(page);
    // The current index, not the text, is passed to TotalTimeCommand and is set back from the
    // logger's settings, so the order of these entries must stay as it is.
    for (const char* entry : {"24 h", "1 s", "3 s", "10 s", "30 s", "1 min", "5 min", "8 min",
                              "10 min", "15 min", "30 min", "1 h", "8 h"}) {
        m_totalTime->addItem(QString::fromLatin1(entry));
    }
    m_seriesField = new QLineEdit(page);
    m_seriesField->setReadOnly(true);
    m_memory = new QLabel(page);
    m_memory->setObjectName(QStringLiteral("MemoryLabel"));
    m_full = new QLabel(QStringLiteral("Fuld"), page);
    m_full->hide();
    QPushButton* sendId = Button(page, QStringLiteral("Send ID"));
    QPushButton* sendInterval = Button(page, QStringLiteral("Send tid"));
    QPushButton* sendDate = Button(page, QStringLiteral("Send dato"));
    QPushButton* sendTotal = Button(page, QStringLiteral("Send tid ialt"));
    // Each button builds its command from the field's value at the moment it is clicked.
    connect(sendId, &QPushButton::clicked, this,
            [this, sendId] { Setup(sendId, IdCommand(m_id->value())); });
    connect(sendInterval, &QPushButton::clicked, this,
            [this, sendInterval] { Setup(sendInterval, IntervalCommand(m_interval->value())); });
    connect(sendDate, &QPushButton::clicked, this,
            [this, sendDate] { Setup(sendDate, DateCommand(m_date->date(), m_time->time())); });
    connect(sendTotal, &QPushButton::clicked, this,
            [this, sendTotal] { Setup(sendTotal, TotalTimeCommand(m_totalTime->currentIndex())); });
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("ID:"), page), 0, 0);
    grid->addWidget(m_id, 0, 1);
    grid->addWidget(sendId, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Tid pr måling:"), page), 1, 0);
    grid->addWidget(m_interval, 1, 1);
    grid->addWidget(sendInterval, 1, 2);
    grid->addWidget(m_time, 2, 0);
    grid->addWidget(m_date, 2, 1);
    grid->addWidget(sendDate, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Loggetid ialt"), page), 3, 0);
    grid->addWidget(m_totalTime, 3, 1);
    grid->addWidget(sendTotal, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Antal måleserier:"), page), 4, 0);
    grid->addWidget(m_seriesField, 4, 1);
    grid->addWidget(m_memory, 5, 0, 1, 2);
    grid->addWidget(m_full, 5, 2);
    grid->setRowStretch(6, 1);
    return page;
}

QWidget* SoundLevelLoggerDialog::BuildLogPage() {
    auto* page = new QWidget(m_pages);
    m_grid = new QTableWidget(0, 5, page);
    m_grid->setObjectName(QStringLiteral("SeriesGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("serie"), QStringLiteral("antal"),
                                       QStringLiteral("dato, tid"), QStringLiteral("dt"),
                                       QStringLiteral("enhed")});
    // Pixel widths of the five columns, in header order.
    const int widths[] = {32, 40, 120, 40, 50};
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_readStatus = Button(page, QStringLiteral("Læs status"));
    m_readSeries = Button(page, QStringLiteral("Læs serie"));
    m_readStatus->setCheckable(true);
    // Both read buttons are checkable, so they stay pressed while their download runs. Read series
    // also waits until a row is selected.
    m_readSeries->setCheckable(true);
    m_readSeries->setEnabled(false);
    m_progress = new QProgressBar(page);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_percent = new QLabel(QStringLiteral("%"), page);
    m_summary = new QLabel(QStringLiteral("Antal serier: "), page);
    m_summary->setObjectName(QStringLiteral("SummaryLabel"));
    connect(m_readStatus, &QPushButton::clicked, this, &SoundLevelLoggerDialog::ReadStatus);
    connect(m_readSeries, &QPushButton::clicked, this, &SoundLevelLoggerDialog::ReadSeries);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, [this] {
        // Read series is offered only when no download runs and a row is selected.
        m_readSeries->setEnabled(!Downloading() && !m_grid->selectedItems().isEmpty());
    });
    auto* column = new QVBoxLayout(page);
    column->addWidget(m_grid, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_readStatus);
    row->addWidget(m_readSeries);
    row->addWidget(m_progress, 1);
    row->addWidget(m_percent);
    column->addLayout(row);
    column->addWidget(m_summary);
    return page;
}

void SoundLevelLoggerDialog::ShowSettings() {
    // The count is reset first, so settings that carry no memory data leave the log page hidden.
    m_seriesCount = 0;
    const LoggerSettings settings = ReadLoggerSettings(m_state);
    if (settings.Memory) {
        const LoggerMemory& m = *settings.Memory;
        m_interval->setValue(m.Interval);
        m_id->setValue(m.Id);
        m_seriesCount = m.SeriesCount;
        m_seriesField->setText(core::IntegerText(m.SeriesCount));
        // "Fuld" shows only when the count equals LoggerSeriesFull.
        m_full->setVisible(m.SeriesCount == LoggerSeriesFull);
        m_memory->setText(MemoryLine(m.Counter, m_state.Config.DecimalSeparator));
    }
    if (settings.Clock) {
        // Each clock field is set only when it is present and valid, so a missing value keeps what
        // the widget already shows.
        if (settings.Clock->TotalTimeIndex)
            m_totalTime->setCurrentIndex(*settings.Clock->TotalTimeIndex);
        if (settings.Clock->Time.isValid())
            m_time->setTime(settings.Clock->Time);
        if (settings.Clock->Date.isValid())
            m_date->setDate(settings.Clock->Date);
    }
    const bool tes1353 = m_state.Shell.ApparatusNumber == acquisition::apparatus::Tes1353;
    // Only the TES 1353 takes a total logging time.
    m_totalTime->setEnabled(tes1353);
    // Page 1 is the log page. It is shown for any non-zero series count, while Read status is
    // enabled only for a positive count.
    m_pages->setTabVisible(1, m_seriesCount != 0);
    m_readStatus->setEnabled(m_seriesCount > 0);
    if (m_seriesCount > 0) {
        m_summary->setText(QStringLiteral("Loggen indeholder ") + core::IntegerText(m_seriesCount) +
                           QStringLiteral(" serier"));
    }
}

void SoundLevelLoggerDialog::Setup(QPushButton* button, const QByteArray& command) {
    SendLoggerSetup(m_state, command);
    // The button is released again after the command is sent.
    button->setDown(false);
}

void SoundLevelLoggerDialog::StartTimer() {
    // Each read starts without an abort flag left over from the previous one.
    m_abort = false;
    ShowProgress(0);
    m_state.Run.AcquisitionKind = AcquireLoggerDownload;
    m_state.Run.TimerEnabled = true;
    if (m_hooks.FollowTimer)
        m_hooks.FollowTimer();
}

void SoundLevelLoggerDialog::StopTimer() {
    m_state.Run.TimerEnabled = false;
    // Returns to the ordinary timed reading kind. FollowTimer lets the owner follow the changed
    // kind and timer state.
    m_state.Run.AcquisitionKind = core::AcquireTimedReading;
    if (m_hooks.FollowTimer)
        m_hooks.FollowTimer();
}

void SoundLevelLoggerDialog::ShowProgress(int percent) {
    m_progress->setValue(percent);
    m_percent->setText(core::IntegerText(percent) + u'%');
}

void SoundLevelLoggerDialog::ReadStatus() {
    // The click has already toggled the checkable button, so it is unchecked again when no read
    // may start.
    if (m_state.Shell.SimulationOn || Downloading()) {
        m_readStatus->setChecked(false);
        return;
    }
    m_readStatus->setChecked(true);
    m_readSeries->setEnabled(false);
    m_percent->setText(QStringLiteral("%"));
    StartStatusRead(m_state, m_download, m_seriesCount);
    StartTimer();
}

void SoundLevelLoggerDialog::ReadSeries() {
    const int row = m_grid->currentRow();
    if (m_state.Shell.SimulationOn || Downloading() || row < 0 ||
        m_grid->selectedItems().isEmpty()) {
        m_readSeries->setChecked(false);
        return;
    }
    m_readSeries->setChecked(true);
    // Series numbers are the 1-based row. The count and interval come from columns 1 and 3, and
    // become 0 when their text is not a number.
    m_reading.Number = row + 1;
    m_reading.Count =
        static_cast<int>(core::ParseInteger(m_grid->item(row, 1)->text()).value_or(0));
    m_reading.Interval =
        static_cast<int>(core::ParseInteger(m_grid->item(row, 3)->text()).value_or(0));
    m_reading.Unit = m_grid->item(row, 4)->text();
    m_percent->setText(QStringLiteral("%"));
    // The table is cleared before the download, so the series is placed into an empty table.
    m_state.Table().ClearTable();
    StartSeriesRead(m_state, m_download, m_reading.Number, m_reading.Count);
    StartTimer();
}

void SoundLevelLoggerDialog::Tick() {
    auto& run = m_state.Run;
    // run.Busy keeps ticks from overlapping. It is set before polling and cleared on every way
    // out.
    if (run.Busy || !Downloading())
        return;
    run.Busy = true;
    // The phase is read before PollLogger, which gets the download and may move it on, so the
    // finished bytes are routed by the phase that was running.
    const LoggerPhase phase = m_download.Phase();
    const LoggerPoll poll = PollLogger(m_state, m_download, m_abort);
    ShowProgress(poll.Progress.Percent);
    // While still waiting, the timer keeps running and the next tick polls again.
    if (poll.Progress.Outcome == LoggerProgress::Kind::Waiting) {
        run.Busy = false;
        return;
    }
    // Whether the download finished or was aborted, the timer is stopped before any message or
    // table work.
    StopTimer();
    run.Busy = false;
    if (poll.Progress.Outcome == LoggerProgress::Kind::Aborted) {
        m_readStatus->setChecked(false);
        m_readSeries->setChecked(false);
        // After an abort, Read series is offered again if a row is still selected.
        m_readSeries->setEnabled(!m_grid->selectedItems().isEmpty());
        core::MessageDialog(m_state, QString::fromUtf16(kAbortText), core::KindWarning,
                            core::BtnOK);
        return;
    }
    if (phase == LoggerPhase::Status)
        ShowStatus(poll.Bytes);
    else
        StoreSeries(poll.Bytes);
}

void SoundLevelLoggerDialog::ShowStatus(const QByteArray& block) {
    const LoggerStatus status = ParseStatusBlock(block);
    m_grid->clearContents();
    m_grid->setRowCount(static_cast<int>(status.Series.size()));
    for (const LoggerSeries& s : status.Series) {
        // Rows are placed by series number, so series 3 goes to row 2 whatever its place in the
        // list. The number is right-justified to four characters.
        const int r = s.Number - 1;
        const QString cells[] = {core::IntegerText(s.Number).rightJustified(4),
                                 core::IntegerText(s.Count), s.DateTime,
                                 core::IntegerText(s.Interval), s.Unit};
        for (int c = 0; c < 5; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // An empty log gets its own summary; any other status keeps the summary that ShowSettings
    // wrote.
    if (status.Empty)
        m_summary->setText(QStringLiteral("Loggen er tom"));
    ShowProgress(0);
    m_readStatus->setChecked(false);
    if (!status.Series.empty())
        m_grid->selectRow(0);
    m_readSeries->setEnabled(!m_grid->selectedItems().isEmpty());
}

void SoundLevelLoggerDialog::StoreSeries(const QByteArray& block) {
    m_readSeries->setChecked(false);
    const LoggerSeriesData series = ParseSeriesBlock(block, m_reading.Count, m_reading.Interval);
    // A block that does not match the expected count and interval shows a warning and leaves the
    // dialog open for another try.
    if (!series.Matches) {
        core::MessageDialog(m_state, QStringLiteral("Fejl ved læsning af serie, prøv forfra!"),
                            core::KindWarning, core::BtnOK);
        return;
    }
    PlaceSeries(m_state.TableData, series, m_reading.Unit);
    m_state.TableData.View().RefreshTable();
    // The dialog is accepted first, and only then is ShowTable asked to show the new data.
    accept();
    if (m_hooks.ShowTable)
        m_hooks.ShowTable();
}

void SoundLevelLoggerDialog::CloseOrAbort() {
    if (Downloading()) {
        // During a download, closing only asks the next Tick to abort, and the dialog stays open.
        m_abort = true;
        return;
    }
    QDialog::reject();
}

void SoundLevelLoggerDialog::reject() {
    // Esc and any other reject go through the same abort check.
    CloseOrAbort();
}

void SoundLevelLoggerDialog::closeEvent(QCloseEvent* event) {
    if (Downloading()) {
        m_abort = true;
        // A window close during a download is refused and turned into an abort request.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace velora::instruments::ui
