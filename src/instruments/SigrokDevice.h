#pragma once
// The program's side of libsigrok: one library context that scans drivers and opens devices,
// and an open device whose session runs on a thread of its own and fills a latest-value cell.
// Scanning and opening may take seconds (USB, serial lines): callers keep them off the GUI
// thread. Starting and stopping a session only hands the work to that thread.

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "instruments/SigrokCell.h"
#include "instruments/SigrokSpec.h"

struct sr_context;
struct sr_dev_driver;
struct sr_dev_inst;
struct sr_session;
struct sr_channel;
struct sr_datafeed_packet;

namespace velora::instruments {

struct SigrokApi;

struct SigrokFound {
    std::string Driver;
    std::string Vendor;
    std::string Model;
    std::string Connection;
    std::vector<std::string> AnalogChannels;
};

struct SigrokScan {
    bool Ok = false;
    std::vector<SigrokFound> Devices;
    QString Error;  // Danish: an unknown driver, a refused option
};

class SigrokDevice;

// "Ingen enhed fundet med driveren "x" på "conn"" (spec nullptr: no driver found any).
QString SigrokNotFoundText(const SigrokSpec* spec);

// The soname of the libsigrok whose header the program was built with ("libsigrok.so.4").
std::string SigrokSoname();

class SigrokLibrary {
  public:
    // Opens soname (a library that does not exist in the tests) at the first scan or open, on
    // the caller's thread: loading and starting libsigrok takes a while.
    explicit SigrokLibrary(std::string soname = SigrokSoname());
    ~SigrokLibrary();
    SigrokLibrary(const SigrokLibrary&) = delete;
    SigrokLibrary& operator=(const SigrokLibrary&) = delete;

    // The devices one driver finds with the spec's options; spec nullptr: every driver with none.
    SigrokScan Scan(const SigrokSpec* spec);
    // Opens the index-th device that the spec's scan finds, reading channel (empty: its first
    // analog channel). nullptr with a Danish error when it cannot.
    std::unique_ptr<SigrokDevice> Open(const SigrokSpec& spec, int index,
                                       const std::string& channel, QString& error);

  private:
    // Loads libsigrok and starts its context on first use; false with a Danish error when it
    // cannot (the library is not installed, or it would not start).
    bool Ready(QString& error);
    sr_dev_driver* Driver(const std::string& name, QString& error);
    std::vector<sr_dev_inst*> ScanDriver(sr_dev_driver* driver, const SigrokSpec* spec);

    std::mutex m_mutex;  // one scan or open at a time
    std::string m_soname;
    bool m_tried = false;
    QString m_failure;  // why Ready failed
    std::shared_ptr<const SigrokApi> m_api;
    sr_context* m_context = nullptr;
    std::set<sr_dev_driver*> m_initialised;
};

class SigrokDevice {
  public:
    SigrokDevice(std::shared_ptr<const SigrokApi> api, sr_context* context, sr_dev_inst* device,
                 sr_channel* channel, SigrokFound info);
    ~SigrokDevice();  // stops the session and closes the device
    SigrokDevice(const SigrokDevice&) = delete;
    SigrokDevice& operator=(const SigrokDevice&) = delete;

    const SigrokFound& Info() const { return m_info; }
    const std::string& Channel() const { return m_channelName; }
    LatestValueCell& Cell() { return m_cell; }

    // Starts the session on its thread; the cell starts empty. A session that cannot start
    // ends at once, which the cell says.
    void Start();
    // Asks the session to stop and waits for its thread.
    void Stop();
    bool Running() const { return m_thread.joinable(); }

    // Device settings the tests and the benchmark use on the demo driver; false when refused.
    bool SetSampleRate(std::uint64_t hz);
    // The device ends its acquisition by itself after ms (as if it were unplugged then).
    bool SetTimeLimitMs(std::uint64_t ms);

  private:
    static void Feed(const sr_dev_inst* device, const sr_datafeed_packet* packet, void* self);
    void Take(const sr_datafeed_packet* packet);
    void RunSession();

    std::shared_ptr<const SigrokApi> m_api;  // keeps libsigrok loaded while the device is open
    sr_context* m_context;
    sr_dev_inst* m_device;
    sr_channel* m_channel;
    std::string m_channelName;
    SigrokFound m_info;
    LatestValueCell m_cell;
    sr_session* m_session = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stopAsked{false};
    std::atomic<bool> m_finished{false};
    std::vector<float> m_samples;  // the session thread's conversion buffer
};

}  // namespace velora::instruments
