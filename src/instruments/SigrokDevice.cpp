/*
 * Wraps libsigrok through the loaded SigrokApi. SigrokLibrary loads the library and starts one
 * context on first use. It scans drivers with options built from a spec, and opens a device by its
 * place in a repeat scan, with just one analog channel enabled. SigrokDevice then runs a session
 * on its own thread; libsigrok calls Feed for each packet, and the chosen channel's newest analog
 * sample goes into the latest-value cell. Scan and Open hold the library's mutex. The destructor
 * stops the session before it closes the device.
 */
#include "instruments/SigrokDevice.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstring>

#include "instruments/SigrokApi.h"

namespace velora::instruments {

namespace {

// libsigrok's null strings become empty strings, so the fields can be tested with empty().
std::string Text(const char* s) {
    return s != nullptr ? std::string(s) : std::string();
}

QString Quoted(const std::string& s) {
    return QStringLiteral("\"") + QString::fromStdString(s) + QStringLiteral("\"");
}

// The text of the first conn setting, or empty when the spec has none.
std::string ConnOf(const SigrokSpec& spec) {
    for (const SigrokSetting& s : spec.Settings) {
        if (s.Key == SigrokOption::Conn)
            return s.Text;
    }
    return {};
}

// The scan options of a spec, as libsigrok takes them; freed with FreeOptions.
GSList* ScanOptions(const SigrokSpec* spec) {
    // A null GSList is GLib's empty list, so a missing spec scans with no options.
    GSList* options = nullptr;
    if (spec == nullptr)
        return options;
    for (const SigrokSetting& s : spec->Settings) {
        // g_variant_ref_sink takes over each floating variant, so FreeOption's single
        // g_variant_unref frees it.
        auto* config = g_new0(struct sr_config, 1);
        switch (s.Key) {
            case SigrokOption::Conn:
                config->key = SR_CONF_CONN;
                config->data = g_variant_ref_sink(g_variant_new_string(s.Text.c_str()));
                break;
            case SigrokOption::SerialComm:
                config->key = SR_CONF_SERIALCOMM;
                config->data = g_variant_ref_sink(g_variant_new_string(s.Text.c_str()));
                break;
            case SigrokOption::AnalogChannels:
                config->key = SR_CONF_NUM_ANALOG_CHANNELS;
                config->data =
                    g_variant_ref_sink(g_variant_new_int32(static_cast<gint32>(s.Count)));
                break;
            case SigrokOption::LogicChannels:
                config->key = SR_CONF_NUM_LOGIC_CHANNELS;
                config->data =
                    g_variant_ref_sink(g_variant_new_int32(static_cast<gint32>(s.Count)));
                break;
        }
        options = g_slist_append(options, config);
    }
    return options;
}

void FreeOption(gpointer p) {
    auto* config = static_cast<struct sr_config*>(p);
    g_variant_unref(config->data);
    g_free(config);
}

SigrokFound Describe(const SigrokApi& api, const sr_dev_driver* driver, const sr_dev_inst* sdi) {
    SigrokFound f;
    f.Driver = Text(driver->name);
    f.Vendor = Text(api.sr_dev_inst_vendor_get(sdi));
    f.Model = Text(api.sr_dev_inst_model_get(sdi));
    f.Connection = Text(api.sr_dev_inst_connid_get(sdi));
    // Only analog channels are listed; logic channels are skipped.
    for (GSList* l = api.sr_dev_inst_channels_get(sdi); l != nullptr; l = l->next) {
        const auto* ch = static_cast<const sr_channel*>(l->data);
        if (ch->type == SR_CHANNEL_ANALOG)
            f.AnalogChannels.push_back(Text(ch->name));
    }
    return f;
}

}  // namespace

// A null spec gives the general text. Otherwise the text names the driver and, when the spec has
// one, the connection.
QString SigrokNotFoundText(const SigrokSpec* spec) {
    if (spec == nullptr)
        return QStringLiteral("Ingen enheder fundet");
    const std::string conn = ConnOf(*spec);
    return QStringLiteral("Ingen enhed fundet med driveren ") + Quoted(spec->Driver) +
           (conn.empty() ? QString() : QStringLiteral(" på ") + Quoted(conn));
}

std::string SigrokSoname() {
    // A library that adds to its interface keeps its soname for AGE versions of it.
    std::array<char, 16> major{};
    // The buffer holds any int, and r.ptr marks where the digits end: CURRENT 6 and AGE 2 would
    // give "libsigrok.so.4".
    const auto r = std::to_chars(major.data(), major.data() + major.size(),
                                 SR_LIB_VERSION_CURRENT - SR_LIB_VERSION_AGE);
    return "libsigrok.so." + std::string(major.data(), r.ptr);
}

SigrokLibrary::SigrokLibrary(std::string soname) : m_soname(std::move(soname)) {}

SigrokLibrary::~SigrokLibrary() {
    // A context exists only after sr_init succeeded, which also means m_api was loaded.
    if (m_context != nullptr)
        m_api->sr_exit(m_context);
}

bool SigrokLibrary::Ready(QString& error) {
    // Loading is tried only once. A failure is kept in m_failure and handed to every later caller
    // without trying again.
    if (!m_tried) {
        m_tried = true;
        std::string reason;
        m_api = LoadSigrokApi(m_soname, reason);
        if (!m_api) {
            m_failure = QStringLiteral("libsigrok kunne ikke indlæses (") +
                        QString::fromStdString(m_soname) + QStringLiteral(")");
        } else {
            // Warnings of the drivers go to the terminal only when something went wrong.
            m_api->sr_log_loglevel_set(SR_LOG_ERR);
            if (m_api->sr_init(&m_context) != SR_OK) {
                // A failed start clears the context, which is what Ready tests from then on.
                m_context = nullptr;
                m_failure = QStringLiteral("libsigrok kunne ikke startes");
            }
        }
    }
    if (m_context == nullptr)
        error = m_failure;
    return m_context != nullptr;
}

sr_dev_driver* SigrokLibrary::Driver(const std::string& name, QString& error) {
    if (!Ready(error))
        return nullptr;
    // The driver list ends with a null entry, and a null list gives no drivers.
    for (sr_dev_driver** d = m_api->sr_driver_list(m_context); d != nullptr && *d != nullptr; ++d) {
        if (name == (*d)->name)
            return *d;
    }
    error = QStringLiteral("Ukendt driver ") + Quoted(name);
    return nullptr;
}

std::vector<sr_dev_inst*> SigrokLibrary::ScanDriver(sr_dev_driver* driver, const SigrokSpec* spec) {
    std::vector<sr_dev_inst*> found;
    // Each driver is initialised once per library, at its first scan. One that fails gives an
    // empty list and is tried again at the next scan.
    if (!m_initialised.contains(driver)) {
        if (m_api->sr_driver_init(m_context, driver) != SR_OK)
            return found;
        m_initialised.insert(driver);
    }
    GSList* options = ScanOptions(spec);
    GSList* devices = m_api->sr_driver_scan(driver, options);
    // The options are freed right after the scan. g_slist_free frees only the list's cells, not
    // the device instances kept in found.
    g_slist_free_full(options, FreeOption);
    for (GSList* l = devices; l != nullptr; l = l->next)
        found.push_back(static_cast<sr_dev_inst*>(l->data));
    g_slist_free(devices);
    return found;
}

SigrokScan SigrokLibrary::Scan(const SigrokSpec* spec) {
    const std::lock_guard lock(m_mutex);
    SigrokScan scan;
    std::vector<sr_dev_driver*> drivers;
    if (spec != nullptr) {
        sr_dev_driver* d = Driver(spec->Driver, scan.Error);
        if (d == nullptr)
            return scan;
        drivers.push_back(d);
    } else if (Ready(scan.Error)) {
        for (sr_dev_driver** d = m_api->sr_driver_list(m_context); d != nullptr && *d != nullptr;
             ++d)
            drivers.push_back(*d);
    } else {
        return scan;
    }
    // A driver that failed or found nothing adds nothing, so Ok is true even with an empty list.
    for (sr_dev_driver* d : drivers) {
        for (sr_dev_inst* sdi : ScanDriver(d, spec))
            scan.Devices.push_back(Describe(*m_api, d, sdi));
    }
    scan.Ok = true;
    return scan;
}

std::unique_ptr<SigrokDevice> SigrokLibrary::Open(const SigrokSpec& spec, int index,
                                                  const std::string& channel, QString& error) {
    const std::lock_guard lock(m_mutex);
    sr_dev_driver* driver = Driver(spec.Driver, error);
    if (driver == nullptr)
        return nullptr;
    // Scans again with the same options and picks by position, so index must count the same way as
    // the list it was chosen from (as ConnectRequest counts it).
    const std::vector<sr_dev_inst*> devices = ScanDriver(driver, &spec);
    if (index < 0 || static_cast<std::size_t>(index) >= devices.size()) {
        error = SigrokNotFoundText(&spec);
        return nullptr;
    }
    sr_dev_inst* sdi = devices[static_cast<std::size_t>(index)];
    SigrokFound info = Describe(*m_api, driver, sdi);
    if (info.AnalogChannels.empty()) {
        error = QStringLiteral("Enheden har ingen analog kanal og kan ikke bruges til målinger");
        return nullptr;
    }
    sr_channel* chosen = nullptr;
    for (GSList* l = m_api->sr_dev_inst_channels_get(sdi); l != nullptr; l = l->next) {
        auto* ch = static_cast<sr_channel*>(l->data);
        // The first analog channel with the given name, or the first analog channel when the name
        // is empty; chosen == nullptr keeps that first match.
        const bool match = ch->type == SR_CHANNEL_ANALOG && chosen == nullptr &&
                           (channel.empty() || channel == Text(ch->name));
        if (match)
            chosen = ch;
    }
    if (chosen == nullptr) {
        error = QStringLiteral("Enheden har ingen analog kanal ") + Quoted(channel);
        return nullptr;
    }
    // Every channel but the chosen one is disabled, logic channels included.
    for (GSList* l = m_api->sr_dev_inst_channels_get(sdi); l != nullptr; l = l->next) {
        auto* ch = static_cast<sr_channel*>(l->data);
        m_api->sr_dev_channel_enable(ch, ch == chosen ? TRUE : FALSE);
    }
    if (m_api->sr_dev_open(sdi) != SR_OK) {
        error = QStringLiteral("Enheden kunne ikke åbnes (adgang til ") +
                QString::fromStdString(info.Connection) + QStringLiteral("?)");
        return nullptr;
    }
    // The device shares m_api, so libsigrok stays loaded while the device is open.
    return std::make_unique<SigrokDevice>(m_api, m_context, sdi, chosen, std::move(info));
}

SigrokDevice::SigrokDevice(std::shared_ptr<const SigrokApi> api, sr_context* context,
                           sr_dev_inst* device, sr_channel* channel, SigrokFound info)
    : m_api(std::move(api)),
      m_context(context),
      m_device(device),
      m_channel(channel),
      m_channelName(Text(channel->name)),
      m_info(std::move(info)) {}

SigrokDevice::~SigrokDevice() {
    // The session thread must be done before the device closes under it.
    Stop();
    m_api->sr_dev_close(m_device);
}

void SigrokDevice::Start() {
    // Stopping first lets a second Start replace the earlier session. The cell and the flags are
    // reset before the thread exists, since it reads them.
    Stop();
    m_cell.Reset();
    m_stopAsked = false;
    m_finished = false;
    // A session that cannot be made ends at once. The cell says so, and no thread starts, so
    // Running stays false.
    if (m_api->sr_session_new(m_context, &m_session) != SR_OK) {
        m_session = nullptr;
        m_cell.MarkEnded();
        return;
    }
    m_api->sr_session_dev_add(m_session, m_device);
    // this is passed as the callback's user data; Feed turns it back into the device on the
    // session thread.
    m_api->sr_session_datafeed_callback_add(m_session, &SigrokDevice::Feed, this);
    m_thread = std::thread([this] { RunSession(); });
}

void SigrokDevice::RunSession() {
    // A stop asked before the thread got here skips the start altogether.
    if (!m_stopAsked && m_api->sr_session_start(m_session) == SR_OK)
        m_api->sr_session_run(m_session);
    // Ended is marked only when the run stopped without a stop being asked, such as a device that
    // went away or a time limit that ran out.
    if (!m_stopAsked)
        m_cell.MarkEnded();
    // Set last, because Stop keeps asking the session to stop until it sees this.
    m_finished = true;
}

void SigrokDevice::Stop() {
    // Set before the session is stopped, so RunSession does not report the stop as an end.
    m_stopAsked = true;
    if (m_thread.joinable()) {
        // A stop asked before the session started its loop is not seen by it: ask again.
        while (!m_finished) {
            m_api->sr_session_stop(m_session);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        m_thread.join();
    }
    // Destroyed only after the thread has been joined; when sr_session_new failed, m_session is
    // already null.
    if (m_session != nullptr) {
        m_api->sr_session_destroy(m_session);
        m_session = nullptr;
    }
}

bool SigrokDevice::SetSampleRate(std::uint64_t hz) {
    return m_api->sr_config_set(m_device, nullptr, SR_CONF_SAMPLERATE, g_variant_new_uint64(hz)) ==
           SR_OK;
}

bool SigrokDevice::SetTimeLimitMs(std::uint64_t ms) {
    return m_api->sr_config_set(m_device, nullptr, SR_CONF_LIMIT_MSEC, g_variant_new_uint64(ms)) ==
           SR_OK;
}

// self is the device registered in Start; this runs on the session thread.
void SigrokDevice::Feed(const sr_dev_inst*, const sr_datafeed_packet* packet, void* self) {
    static_cast<SigrokDevice*>(self)->Take(packet);
}

void SigrokDevice::Take(const sr_datafeed_packet* packet) {
    // Only analog packets carry readings; every other packet type is ignored.
    if (packet->type != SR_DF_ANALOG)
        return;
    const auto* analog = static_cast<const sr_datafeed_analog*>(packet->payload);
    if (analog->num_samples == 0 || analog->meaning == nullptr)
        return;
    int index = -1;
    int count = 0;
    // Finds the chosen channel's position among the packet's channels. count ends as the number of
    // channels, which sizes the conversion below.
    for (GSList* l = analog->meaning->channels; l != nullptr; l = l->next, ++count) {
        if (l->data == m_channel)
            index = count;
    }
    if (index < 0)
        return;
    // The buffer is reused from packet to packet; only the session thread touches it.
    m_samples.resize(static_cast<std::size_t>(analog->num_samples) *
                     static_cast<std::size_t>(count));
    if (m_api->sr_analog_to_float(analog, m_samples.data()) != SR_OK)
        return;
    // The chosen channel's last sample, with samples stored one channel after another for each
    // sample. With 10 samples, 3 channels and index 1 this is (10-1)*3+1 = 28; the packet's
    // earlier samples are dropped.
    const std::size_t last =
        (static_cast<std::size_t>(analog->num_samples) - 1) * static_cast<std::size_t>(count) +
        static_cast<std::size_t>(index);
    const SigrokQuantity q{static_cast<int>(analog->meaning->mq),
                           static_cast<int>(analog->meaning->unit),
                           static_cast<std::uint64_t>(analog->meaning->mqflags)};
    std::optional<int> digits;
    // The resolution is known only when the packet carries a spec.
    if (analog->spec != nullptr)
        digits = analog->spec->spec_digits;
    m_cell.Put(static_cast<double>(m_samples[last]), q, digits);
}

}  // namespace velora::instruments
