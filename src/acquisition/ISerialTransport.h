#pragma once
// What the serial layer needs from an open serial device, and from the system that opens them.
// The termios implementation lives in platform; tests use an in-memory line with virtual time
// or a pseudo-terminal driven by the instrument simulator.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace velora::acquisition {

// One application of line parameters. An empty optional leaves the device's value as it was.
struct LineRequest {
    std::int32_t baudRate = 9600;
    std::optional<std::uint8_t> dataBits;  // 5..8
    std::optional<std::uint8_t> parity;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::optional<std::uint8_t> stopBits;  // 1 or 2
    std::uint8_t lineControl = 0;          // 1: DTR and RTS on; 2, 3: DTR on, RTS off; 0: as is
};

struct LineOutcome {
    bool readOk = true;   // the device's current settings could be read
    bool writeOk = true;  // the new settings were accepted
};

struct WriteOutcome {
    bool ok = true;            // false when the write call itself failed
    std::int32_t written = 0;  // bytes accepted (a short write has ok set and fewer bytes)
    int errorCode = 0;         // the system's error number when !ok
};

class ISerialTransport {
  public:
    virtual ~ISerialTransport() = default;
    virtual LineOutcome ApplyLine(const LineRequest& request) = 0;
    // Moves everything the device holds into the transport's own input queue (so a long dump
    // is not lost to a small kernel buffer) and returns how many bytes the queue holds. Line
    // errors are cleared and ignored.
    virtual std::int32_t BytesWaiting() = 0;
    // Takes up to dest.size() bytes from the input queue; returns how many it took.
    virtual std::int32_t Read(std::span<std::uint8_t> dest) = 0;
    // Puts bytes that were read but belong to the next reply back in front of the queue.
    virtual void Unread(std::span<const std::uint8_t> bytes) = 0;
    virtual WriteOutcome Write(std::span<const std::uint8_t> bytes) = 0;
    // Sleeps up to maxMs, waking early when input arrives; true when it woke for input that
    // the queue has room for. A device that cannot wait this way returns false at once, and
    // the caller sleeps on its clock instead.
    virtual bool AwaitInput(int maxMs) {
        static_cast<void>(maxMs);
        return false;
    }
    // True once the device has hung up (the instrument's end of the line closed, an adapter
    // pulled out): nothing will arrive or go out on it again until it is opened anew.
    virtual bool HungUp() { return false; }
};

enum class OpenStatus {
    Ok,
    Invalid,       // the device could not be opened for another reason
    SetupFailed,   // it opened but could not be prepared for use
    Missing,       // no such device
    NoPermission,  // the user may not open it (not in the dialout group)
    Busy,          // another program (or this one) holds it
    HungUp,        // the device behind the name went away (unplugged, its program ended)
    NotTerminal,   // the name is a file or another device, not a serial port
};

struct OpenResult {
    OpenStatus status = OpenStatus::Invalid;
    std::unique_ptr<ISerialTransport> transport;  // set only when status is Ok
};

class ISerialDevices {
  public:
    virtual ~ISerialDevices() = default;
    // VELORA_COM<n> from the environment; empty when unset.
    virtual QString EnvironmentPath(int comNumber) const = 0;
    // The serial devices present, in the order COM ports take them when nothing is configured.
    virtual QStringList ExistingDevices() const = 0;
    virtual OpenResult Open(const QString& path) = 0;
};

}  // namespace velora::acquisition
