#pragma once
// Choosing a sigrok device, without widgets: the typed driver and options (or none: every
// driver), the scan and its list, the device and channel picked, connecting and what a
// connection sets up for the run. Scan and Open are the slow steps (USB, serial lines): the
// dialog runs them on a worker thread and hands the result back; everything else is quick.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "instruments/SigrokDevice.h"

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::instruments {

class SigrokSource;

// How long connecting waits for the device's first reading (its unit names the y axis).
inline constexpr int FirstReadingWaitMs = 3000;

// One line of the found list: "demo: Demo device (A0 A1 A2 A3 A4)".
QString SigrokDeviceLine(const SigrokFound& f);

struct SigrokConnection {
    std::unique_ptr<SigrokDevice> Device;
    std::optional<SigrokReading> First;
    QString Error;
};

// What one scan or one connection needs, copied so that a worker thread owns it.
struct SigrokRequest {
    std::optional<SigrokSpec> Spec;  // none: every driver
    int Index = 0;                   // the device among the driver's
    std::string Channel;
};

// The slow steps, for the worker thread (the library serialises them).
SigrokScan RunSigrokScan(SigrokLibrary& library, const SigrokRequest& request);
SigrokConnection RunSigrokConnect(SigrokLibrary& library, const SigrokRequest& request);

class SigrokChoice {
  public:
    explicit SigrokChoice(SigrokSource& source) : m_source(source) {}

    // The typed "driver:conn=..." ("" scans every driver). False, with Error, when refused.
    bool SetSpec(const QString& text);
    const QString& Error() const { return m_error; }
    // The scan of the spec set.
    SigrokRequest ScanRequest() const;
    // The scan's result: the list, or its error.
    void TakeScan(SigrokScan scan);
    const std::vector<SigrokFound>& Found() const { return m_found; }
    QStringList DeviceLines() const;
    // The analog channels of the selected device.
    QStringList ChannelLines() const;
    void SelectDevice(int index);
    void SelectChannel(int index);
    int SelectedDevice() const { return m_device; }
    // The connection of the selected device and channel; nullopt (with Error) when there is
    // nothing to connect: no device found, or one without an analog channel.
    std::optional<SigrokRequest> ConnectRequest();
    // Closes a device connected before, so the same device can be opened again.
    void ReleaseBefore();
    // The connection's result: true when the device is now the program's instrument (the state
    // names it, its y name and the memo says so); otherwise Error says why.
    bool TakeConnection(core::AppState& state, core::IMemoSink& memo, SigrokConnection c);

    // The steps above in a row, on the calling thread (the command line and the tests).
    bool ConnectNow(core::AppState& state, core::IMemoSink& memo, const QString& spec, int device,
                    const QString& channel);

  private:
    SigrokSource& m_source;
    std::optional<SigrokSpec> m_spec;
    std::vector<SigrokFound> m_found;
    int m_device = -1;
    int m_channel = 0;
    QString m_error;
};

}  // namespace velora::instruments
