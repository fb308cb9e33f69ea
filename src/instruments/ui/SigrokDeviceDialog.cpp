/*
 * Runs the sigrok device dialog. Search and Connect hand a request from the SigrokChoice to a
 * std::async worker, and a 20 ms timer polls the futures on the GUI thread and gives each finished
 * result back to the choice. At most one future runs at a time, because both starters return early
 * while Busy() is true. The choice holds the found devices, the selected device and channel, and
 * the error text the message label shows. FillSigrokSlots puts the dialog behind the state's
 * own-device task slots.
 */
#include "instruments/ui/SigrokDeviceDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "instruments/SigrokSource.h"

namespace velora::instruments::ui {

namespace {

constexpr int kPollMs = 20;

template <typename T>
bool Ready(const std::future<T>& f) {
    // An invalid future counts as not ready, so Poll skips a job that was never started or was
    // already taken. The zero wait never blocks the GUI thread.
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

SigrokDeviceDialog::SigrokDeviceDialog(core::AppState& state, SigrokSource& source,
                                       core::IMemoSink& memo, QWidget* parent)
    : QDialog(parent), m_state(state), m_source(source), m_memo(memo), m_choice(source) {
    setObjectName(QStringLiteral("SigrokDeviceDialog"));
    setWindowTitle(QStringLiteral("sigrok-enhed"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Driver og forbindelse (fx uni-t-ut61e:conn=1a86.e008 eller "
                                  "metex-me31:conn=/dev/ttyUSB0); tom: søg med alle drivere"),
                   this));
    auto* row = new QHBoxLayout;
    m_spec = new QLineEdit(this);
    m_spec->setObjectName(QStringLiteral("SpecField"));
    m_search = new QPushButton(QStringLiteral("&Søg"), this);
    row->addWidget(m_spec, 1);
    row->addWidget(m_search);
    layout->addLayout(row);
    m_devices = new QListWidget(this);
    m_devices->setObjectName(QStringLiteral("Devices"));
    layout->addWidget(m_devices, 1);
    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(new QLabel(QStringLiteral("Kanal:"), this));
    m_channels = new QComboBox(this);
    m_channels->setObjectName(QStringLiteral("Channels"));
    channelRow->addWidget(m_channels, 1);
    layout->addLayout(channelRow);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    auto* buttons = new QDialogButtonBox(this);
    m_connect = buttons->addButton(QStringLiteral("&Tilslut"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuller"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // Connect stays off until SetBusy sees a device selected in the choice while no job is
    // running.
    m_connect->setEnabled(false);
    m_poll = new QTimer(this);
    m_poll->setInterval(kPollMs);

    connect(m_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(m_spec, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Connect(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Picking a device row refills the channel list from the choice, so the channels listed always
    // belong to the current row.
    connect(m_devices, &QListWidget::currentRowChanged, this, [this](int r) {
        m_choice.SelectDevice(r);
        m_channels->clear();
        m_channels->addItems(m_choice.ChannelLines());
    });
    connect(m_channels, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_choice.SelectChannel(i); });
    connect(m_poll, &QTimer::timeout, this, [this] { Poll(); });
}

SigrokDeviceDialog::~SigrokDeviceDialog() {
    // A worker still scanning or connecting is waited for: it uses the library and the source.
    if (m_scan.valid())
        m_scan.wait();
    if (m_connection.valid()) {
        SigrokConnection late = m_connection.get();  // its device closes here
    }
}

void SigrokDeviceDialog::SetBusy(bool busy, const QString& text) {
    m_search->setEnabled(!busy);
    // Enabling needs both no job running and a device selected in the choice, not merely a row in
    // the list.
    m_connect->setEnabled(!busy && m_choice.SelectedDevice() >= 0);
    m_spec->setEnabled(!busy);
    m_message->setText(text);
    // The poll timer runs only while a job is out.
    if (busy)
        m_poll->start();
    else
        m_poll->stop();
}

void SigrokDeviceDialog::Search() {
    if (Busy())
        return;
    // A spec the choice rejects shows its error, and no worker is started.
    if (!m_choice.SetSpec(m_spec->text())) {
        m_message->setText(m_choice.Error());
        return;
    }
    SigrokLibrary& library = m_source.Library();
    // The request is copied into the worker, so later edits in the dialog cannot reach it. The
    // library is shared by reference, which is why the destructor waits for the worker.
    m_scan = std::async(std::launch::async, [&library, request = m_choice.ScanRequest()] {
        return RunSigrokScan(library, request);
    });
    SetBusy(true, QStringLiteral("Søger ..."));
}

void SigrokDeviceDialog::Connect() {
    if (Busy())
        return;
    const std::optional<SigrokRequest> request = m_choice.ConnectRequest();
    if (!request) {
        m_message->setText(m_choice.Error());
        return;
    }
    // The choice's release step runs on the GUI thread before the connect worker starts.
    m_choice.ReleaseBefore();
    SigrokLibrary& library = m_source.Library();
    m_connection = std::async(std::launch::async,
                              [&library, r = *request] { return RunSigrokConnect(library, r); });
    SetBusy(true, QStringLiteral("Tilslutter ..."));
}

void SigrokDeviceDialog::Poll() {
    if (Ready(m_scan)) {
        // get() leaves m_scan invalid, so Busy() is false again before SetBusy runs. The devices
        // are listed first, so that SetBusy sees the selected row when it enables Connect.
        m_choice.TakeScan(m_scan.get());
        ShowDevices();
        SetBusy(false, m_choice.Error());
    } else if (Ready(m_connection)) {
        // The choice takes the connection in with the state and the memo. The dialog closes as
        // accepted only when the choice reports success; otherwise its error stays shown.
        const bool connected = m_choice.TakeConnection(m_state, m_memo, m_connection.get());
        SetBusy(false, m_choice.Error());
        if (connected)
            accept();
    }
}

void SigrokDeviceDialog::ShowDevices() {
    m_devices->clear();
    m_devices->addItems(m_choice.DeviceLines());
    // Selecting row 0 fires currentRowChanged, which selects that device in the choice and fills
    // in its channels.
    if (m_devices->count() > 0)
        m_devices->setCurrentRow(0);
}

void FillSigrokSlots(core::AppState& state, SigrokSource& source, QWidget* parent) {
    // Each call shows a new modal dialog and reports whether it was accepted.
    state.Tasks().ConnectOwnDevice.Fill(
        [&source, parent](core::AppState& s, core::IMemoSink& memo) {
            SigrokDeviceDialog dialog(s, source, memo, parent);
            return dialog.exec() == QDialog::Accepted;
        });
    state.Tasks().ReleaseOwnDevice.Fill([&source](core::AppState&) { source.Release(); });
}

}  // namespace velora::instruments::ui
