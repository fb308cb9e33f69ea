#pragma once
// The one layer through which every instrument driver talks to COM1..COM8: opening the ports
// of the scan range, line parameters, sending, and collecting replies until they are complete
// by the instrument's rule or the time-out. Synchronous and polled on the GUI thread; every
// wait sleeps on the device (or the state's clock) and keeps draining the port into its input
// queue.
// In simulation nothing is sent and every reply is "simulation".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <span>

#include "acquisition/ISerialTransport.h"

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

class PortLinks;
class ReplyCollector;

// The status texts an open leaves in LastReply (plain ASCII: LastReply holds a reply's bytes).
inline constexpr char OpenOkText[] = "OK";
inline constexpr char OpenInvalidText[] = "Porten kan ikke bruges";
inline constexpr char SetupFailedText[] = "Porten kan ikke indstilles";
inline constexpr char OpenMissingText[] = "Porten findes ikke";
inline constexpr char OpenNoPermissionText[] =
    "Ingen adgang til porten (brugeren skal med i gruppen dialout)";
inline constexpr char OpenBusyText[] = "Porten bruges af et andet program";
inline constexpr char OpenHungUpText[] =
    "Forbindelsen til porten er afbrudt (enheden er trukket ud eller lukket)";
inline constexpr char OpenNotTerminalText[] = "Stien er ikke en seriel port";

// The text of an open's status.
const char* OpenStatusText(OpenStatus status);
inline constexpr char SimulationReply[] = "simulation";

class SerialPort {
  public:
    // A handle on the state's ports; cheap to make wherever a driver needs one.
    explicit SerialPort(core::AppState& state);

    // Devices are opened through this from now on (the program installs the termios devices,
    // tests their own); it must outlive the state's open ports.
    static void InstallDevices(core::AppState& state, ISerialDevices& devices);

    // Opens port index 0..7 and, on success, makes it current. LastReply gets the status text;
    // OperationFailed is set unless it is "OK".
    void OpenComPort(int index);
    // Opens every port of the scan range not yet open; returns how many are open afterwards.
    int OpenScanRange();
    void ClosePort(int index);
    bool IsOpen(int index) const;
    // "Tilslut" on a port whose device hung up: the port is closed (if it is not yet) and
    // opened anew, so an instrument plugged in again is reached. A port that is open with its
    // line up is left as it is. True when the port is open afterwards.
    bool Reconnect(int index);
    // True when the port is open and its device has not hung up; a hung-up one is closed and
    // marked lost.
    bool LineUp(int index);
    // The device COMn (index n-1) maps to now; empty when there is none.
    QString DevicePath(int index);

    // parity: 'N' 'O' 'E' 'M' or ' ' (space parity), any case; anything else keeps the
    // device's parity. stopBits 1 or 2; anything else keeps the device's value.
    void SetLineParameters(int port, std::int32_t baud, char parity, int dataBits, int stopBits);

    // Writes text + sendSuffix. Clears OperationFailed first; sets it when nothing or not
    // everything was written.
    // After a reply that timed out or ran over (or a logger read that was cut), the line is
    // first drained until it has been quiet for LateByteQuietMs, so that nothing still coming
    // of the old reply becomes the start of the new one; when it does not fall quiet within
    // the reply time-out nothing is sent and OperationFailed is set. A reply that completed
    // with nothing left waiting leaves the line clean, so a healthy exchange never waits here.
    void SendCommand(int port, QByteArrayView text);
    // Each character by its own SendCommand, followed by a pause.
    void SendSlowly(int port, int pauseMs, QByteArrayView text);

    std::int32_t BytesWaiting(int port);
    void FlushInput(int port, std::uint16_t instrument);
    // One reply, filtered and completed by the rule of the active instrument, bounded by its
    // time-out. A reply cut off by the time-out comes back as far as it came, TimedOut set.
    // After a request SendCommand refused on a line that would not fall quiet, it returns
    // nothing with TimedOut set: whatever arrives then belongs to an earlier reply.
    // complete: the caller has seen the whole reply waiting (the measurement cycle asks before
    // it reads), so it is read at once instead of after a poll pause that would hold the
    // window for nothing.
    enum class Waiting { Unknown, Complete };
    QByteArray ReceiveReply(int port, Waiting waiting = Waiting::Unknown);
    // Waits until at least count bytes wait or the time-out passes, waking as bytes arrive;
    // returns every waiting byte.
    QByteArray ReceiveCount(int port, std::int32_t count);
    // Reads every waiting byte into ReceiveBuffer; returns how many.
    std::int32_t ReadWaiting(int port);
    bool ReplyExceeds(int port, std::uint16_t instrument);

    // Takes up to dest.size() waiting bytes of the port; for the logger reads.
    std::int32_t Take(int port, std::span<std::uint8_t> dest);
    // For a read that stopped while the instrument may still be sending: the next request on
    // the port first waits for the line to fall quiet, as after a reply that timed out.
    void ExpectLateBytes(int port);
    // Sleeps ms in slices of at most 1 ms, draining the port's device meanwhile (port may be
    // -1 for none). Time is measured on the state's clock.
    void PauseMs(int port, std::int64_t ms);
    void BusyWait(double seconds);
    // Milliseconds of the state's clock as a non-negative 32-bit number.
    std::int32_t MsClock() const;

    core::AppState& State() { return m_state; }

  private:
    // What every receive starts with. In simulation, on a closed port and on a line still busy
    // with an earlier reply there is no link, and early is what to return at once; otherwise
    // StartTick and TimedOut are set and deadline is the last millisecond the wait may take.
    struct Receive {
        ISerialTransport* link = nullptr;
        QByteArray early;
        std::int64_t deadline = 0;
    };
    Receive BeginReceive(int port, const char* operation);
    // The open device of port, or null (with OperationFailed set) when it is closed or its
    // device has hung up (which closes it).
    ISerialTransport* Link(int port, const char* operation);
    // Closes a port whose device hung up and marks it lost, for the run to end on and for
    // "Tilslut" to open again; the memo and the status line say so. Nothing more is sent to it,
    // so no message repeats per request.
    void LoseLine(int index);
    // True when a poll took bytes into the reply.
    bool ReadChunk(ISerialTransport& link, ReplyCollector& reply);
    // Moves every waiting byte (up to the buffer's size) into ReceiveBuffer; returns how many.
    std::int32_t FillReceiveBuffer(ISerialTransport& link);
    QByteArray ReceivedBytes() const;
    // Marks the port's line as holding what may be the rest of a reply that went wrong.
    void NoteLateBytes(int port, std::int64_t longestGapMs);
    // Drains a line marked by NoteLateBytes; false when it did not fall quiet in time.
    bool SettleLine(int port, ISerialTransport& link);
    std::int64_t TimeoutMs() const;
    bool Simulating() const;

    core::AppState& m_state;
    PortLinks& m_links;
};

}  // namespace velora::acquisition
