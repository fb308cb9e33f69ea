/*
 * Holds the typed spec, the scan's list and the picked device and channel, and turns them into
 * requests for the slow library calls and back into program state. The calls go in this order:
 * SetSpec, ScanRequest with RunSigrokScan, TakeScan, SelectDevice and SelectChannel,
 * ConnectRequest, ReleaseBefore, then RunSigrokConnect with TakeConnection. ConnectNow makes these
 * same calls in a row on the calling thread. Each step that can fail writes its reason to m_error,
 * which callers read through Error.
 */
#include "instruments/SigrokChoice.h"

#include <chrono>
#include <thread>

#include "core/AppState.h"
#include "core/Sinks.h"
#include "instruments/SigrokSource.h"

namespace velora::instruments {

namespace {

QString Joined(const std::vector<std::string>& parts) {
    QStringList list;
    for (const std::string& p : parts)
        list << QString::fromStdString(p);
    return list.join(QLatin1Char(' '));
}

// The device's name for the menu and the files: vendor and model, else the driver.
QString DisplayName(const SigrokFound& f) {
    // Vendor and model both empty leave a lone space, which trimmed removes, so the driver's name
    // is used: vendor "", model "" and driver "demo" give "demo".
    const QString name = QString::fromStdString(f.Vendor + " " + f.Model).trimmed();
    return name.isEmpty() ? QString::fromStdString(f.Driver) : name;
}

}  // namespace

// Driver, then the name, then " på " and the connection when there is one, then the analog
// channels separated by spaces in parentheses, or a note that there are none.
QString SigrokDeviceLine(const SigrokFound& f) {
    QString line = QString::fromStdString(f.Driver) + QStringLiteral(": ") + DisplayName(f);
    if (!f.Connection.empty())
        line += QStringLiteral(" på ") + QString::fromStdString(f.Connection);
    return line + QStringLiteral(" (") +
           (f.AnalogChannels.empty() ? QStringLiteral("ingen analoge kanaler")
                                     : Joined(f.AnalogChannels)) +
           QStringLiteral(")");
}

SigrokScan RunSigrokScan(SigrokLibrary& library, const SigrokRequest& request) {
    // A request without a spec scans every driver with no options.
    return library.Scan(request.Spec ? &*request.Spec : nullptr);
}

SigrokConnection RunSigrokConnect(SigrokLibrary& library, const SigrokRequest& request) {
    SigrokConnection c;
    if (!request.Spec)
        return c;
    // Open writes its reason into c.Error when it fails; the connection then goes back with no
    // device and no first reading.
    c.Device = library.Open(*request.Spec, request.Index, request.Channel, c.Error);
    if (!c.Device)
        return c;
    // One reading names the unit; the session stops again until a run starts it.
    c.Device->Start();
    // Polls the cell every 5 ms for up to FirstReadingWaitMs. It leaves early on the first
    // reading, or when the session ended by itself; c.First stays empty when nothing came.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(FirstReadingWaitMs);
    while (std::chrono::steady_clock::now() < until && !c.Device->Cell().Ended()) {
        if ((c.First = c.Device->Cell().TakeNew()))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stop joins the session thread, so the device is idle again when the result goes back.
    c.Device->Stop();
    return c;
}

bool SigrokChoice::SetSpec(const QString& text) {
    m_error.clear();
    const QString trimmed = text.trimmed();
    // Empty text means no spec, and the scan then covers every driver.
    if (trimmed.isEmpty()) {
        m_spec.reset();
        return true;
    }
    const SigrokSpecResult r = ParseSigrokSpec(trimmed.toStdString());
    // A refused spec leaves the previous m_spec in place; only the error changes.
    if (!r.Ok) {
        m_error = r.Error;
        return false;
    }
    m_spec = r.Spec;
    return true;
}

SigrokRequest SigrokChoice::ScanRequest() const {
    // A scan needs only the spec: index 0 and no channel.
    return {m_spec, 0, {}};
}

void SigrokChoice::TakeScan(SigrokScan scan) {
    m_found = std::move(scan.Devices);
    m_error = scan.Error;
    // A new list selects its first device, or -1 when it is empty, and the channel goes back to
    // the first one.
    m_device = m_found.empty() ? -1 : 0;
    m_channel = 0;
    // A scan that worked but found nothing still leaves an error, so ConnectNow stops on it just
    // as on a failed scan.
    if (scan.Ok && m_found.empty())
        m_error = SigrokNotFoundText(m_spec ? &*m_spec : nullptr);
}

QStringList SigrokChoice::DeviceLines() const {
    QStringList lines;
    for (const SigrokFound& f : m_found)
        lines << SigrokDeviceLine(f);
    return lines;
}

QStringList SigrokChoice::ChannelLines() const {
    QStringList lines;
    // With no device selected, the list is empty.
    if (m_device >= 0)
        for (const std::string& ch : m_found[static_cast<std::size_t>(m_device)].AnalogChannels)
            lines << QString::fromStdString(ch);
    return lines;
}

void SigrokChoice::SelectDevice(int index) {
    // An index out of range is ignored. Selecting the device already chosen keeps its channel.
    if (index >= 0 && static_cast<std::size_t>(index) < m_found.size() && index != m_device) {
        m_device = index;
        m_channel = 0;
    }
}

void SigrokChoice::SelectChannel(int index) {
    // The bound is the channel count of the device selected now, built afresh on each call.
    if (index >= 0 && index < ChannelLines().size())
        m_channel = index;
}

std::optional<SigrokRequest> SigrokChoice::ConnectRequest() {
    m_error.clear();
    if (m_device < 0) {
        m_error = QStringLiteral("Vælg en enhed (søg først)");
        return std::nullopt;
    }
    const SigrokFound& f = m_found[static_cast<std::size_t>(m_device)];
    if (f.AnalogChannels.empty()) {
        m_error = QStringLiteral("Enheden har ingen analog kanal og kan ikke bruges til målinger");
        return std::nullopt;
    }
    SigrokRequest r;
    // A scan of every driver is repeated for the chosen device's driver alone, where the device
    // has the same place among the driver's devices.
    if (m_spec && m_spec->Driver == f.Driver) {
        r.Spec = m_spec;
    } else {
        r.Spec = SigrokSpec{f.Driver, {}};
    }
    // Index counts the earlier list entries of the same driver. For the list [demo, fx2, demo],
    // device 2 gives index 1.
    for (int i = 0; i < m_device; ++i) {
        if (m_found[static_cast<std::size_t>(i)].Driver == f.Driver)
            ++r.Index;
    }
    // m_channel is kept within the device's channels by SelectChannel, and is reset to 0 on each
    // new device or scan.
    r.Channel = f.AnalogChannels[static_cast<std::size_t>(m_channel)];
    return r;
}

void SigrokChoice::ReleaseBefore() {
    m_source.Release();
}

bool SigrokChoice::TakeConnection(core::AppState& state, core::IMemoSink& memo,
                                  SigrokConnection c) {
    m_error = c.Error;
    // A missing device with no reason gets a general one; the memo gets the error either way.
    if (!c.Device) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Enheden kunne ikke åbnes");
        memo.Append(m_error);
        return false;
    }
    const SigrokFound info = c.Device->Info();
    const QString channel = QString::fromStdString(c.Device->Channel());
    if (!c.First)
        memo.Append(QStringLiteral("Ingen måling fra enheden endnu"));
    // The device moves into the source here and c.Device is empty afterwards, so info and channel
    // are copied first.
    const QString yName = m_source.Attach(std::move(c.Device), c.First);
    auto& store = state.Store;
    store.XName = QStringLiteral("t/s");
    store.YName = yName;
    state.Serial.Apparatus.displayName = DisplayName(info) + QStringLiteral(" ") + channel;
    state.Serial.Apparatus.minInterval = 0.05;
    state.Shell.InstrumentConnected = 1;
    state.Store.OperationFailed = 0;
    memo.Append(DisplayName(info) + QStringLiteral(", kanal ") + channel +
                (yName.isEmpty() ? QString() : QStringLiteral(": ") + yName));
    return true;
}

bool SigrokChoice::ConnectNow(core::AppState& state, core::IMemoSink& memo, const QString& spec,
                              int device, const QString& channel) {
    if (!SetSpec(spec)) {
        memo.Append(m_error);
        return false;
    }
    TakeScan(RunSigrokScan(m_source.Library(), ScanRequest()));
    if (!m_error.isEmpty()) {
        memo.Append(m_error);
        return false;
    }
    // An index out of range leaves the first found device selected.
    SelectDevice(device);
    if (!channel.isEmpty()) {
        // The channel is looked up by name among the selected device's analog channels.
        const int i = static_cast<int>(ChannelLines().indexOf(channel));
        if (i < 0) {
            m_error = QStringLiteral("Enheden har ingen analog kanal \"") + channel +
                      QStringLiteral("\"");
            memo.Append(m_error);
            return false;
        }
        SelectChannel(i);
    }
    const std::optional<SigrokRequest> request = ConnectRequest();
    if (!request) {
        memo.Append(m_error);
        return false;
    }
    // Releasing comes after every check, so a request that fails early leaves the earlier device
    // connected.
    ReleaseBefore();
    return TakeConnection(state, memo, RunSigrokConnect(m_source.Library(), *request));
}

}  // namespace velora::instruments
