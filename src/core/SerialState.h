#pragma once
// The serial ports as the rest of the program sees them: the port table COM1..COM8, the current
// port, the active instrument's reply settings and their saved copies, the line parameters last
// applied, and what the last exchange left behind. Plain data; the behaviour is in acquisition.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/CheckedArray.h"
#include "core/Settings.h"
#include "core/StoreLimits.h"

namespace velora::core {

inline constexpr int SendBufferSize = 1000;  // a transmission plus its terminating zero

// The active per-instrument record that shapes the line and the reply handling.
struct ApparatusSettings {
    QByteArray sendSuffix = QByteArray("\r\n", 2);  // appended to every transmission (<= 10)
    char terminator = '\r';                         // ends a reply
    QByteArray queryCommand;                        // asks for a value (<= 20)
    std::uint8_t lineControl = 0;                   // modem-line mode 0..3
    double minInterval = 0.0;                       // shortest interval between readings, s
    std::uint8_t timeoutSeconds = 2;                // reply time-out in whole seconds
    QString displayName;                            // as shown in menus and messages (<= 80)
    std::uint16_t apparatus = 0;                    // catalogue number the reply rules key on

    bool operator==(const ApparatusSettings&) const = default;
};

// The line parameters last asked for, as requested (a pseudo-terminal reads some of them back
// differently, and the probe's time-out message must show what the instrument was given).
struct LineSettings {
    std::int32_t BaudRate = 9600;
    std::uint8_t DataBits = 8;
    std::uint8_t Parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t StopBits = 0;  // 0 one stop bit, 2 two

    bool operator==(const LineSettings&) const = default;
};

struct PortEntry {
    QString Name;        // "COM1".."COM8"
    QString DevicePath;  // the device it was last opened on; empty before the first open
    std::uint8_t Open = 0;
    // The device hung up and the port was closed for it; the next open that succeeds clears it.
    std::uint8_t Lost = 0;
};

// What the last connection probe left behind, besides InstrumentConnected and OperationFailed.
struct ProbeOutcome {
    std::uint8_t ProbeFailed = 0;      // wrong reply or version: the port scan goes on
    double ProbeVersion = 0.0;         // the version number read by the last version check
    std::uint8_t PlusReply = 0;        // the character after the matched reply prefix was '+'
    std::uint8_t SecondConnected = 0;  // read by the two- and several-instrument dialogs
    // The wavelength range the spectrophotometers 80 and 83 report when they are connected.
    double WavelengthLow = 0.0;
    double WavelengthHigh = 0.0;
};

// What the instrument choice dialog keeps between openings.
struct ApparatusChoiceMemory {
    std::uint16_t SupplierFilter = 1;  // 1: " 0: Alle apparater"
    std::uint16_t SubjectFilter = 1;
    bool FiltersSet = false;   // the supplier filter starts from the settings' list view
    bool ShowAll = false;      // "Vis alle apparater:"
    int HighestOpenPort = -1;  // for the several-instrument dialogs
};

struct SerialState {
    CheckedArray<PortEntry, ComPortCount> PortTable;  // index 0..7
    int CurrentPort = -1;                             // 0..7; -1 before any port was chosen
    ApparatusSettings Apparatus;
    CheckedArray<ApparatusSettings, ComPortCount> ApparatusSlots;
    // The two-instrument mode's ports, and the ports that take part in the several-instrument
    // mode.
    int PortA = -1;
    int PortB = -1;
    CheckedArray<std::uint8_t, ComPortCount> MultiSelected;
    LineSettings Line;

    // Reply lengths and line counts that some instruments' own dialogs set.
    std::uint16_t ExpectedReplyLength = 5;  // numbers 107..110
    std::uint16_t KitReplyLength = 0;       // number 133
    std::uint16_t ExpectedLineCount = 1;    // numbers 28 and 29: LF characters in a reply

    // Every read lands here; ReceivedCount says how much of it the last read filled.
    std::vector<std::uint8_t> ReceiveBuffer = std::vector<std::uint8_t>(ReceiveBufferSize);
    std::int32_t ReceivedCount = 0;

    ProbeOutcome Probe;
    ApparatusChoiceMemory Choice;

    QByteArray LastReply;        // the last reply or status text
    std::uint8_t TimedOut = 0;   // set by a wait that ran past its limit
    std::int64_t StartTick = 0;  // clock value at the start of a wait (logger reads use it)
    // The TES meters' own recording flag, as their last decoded reply showed it: while it is
    // set, the logger's set-up commands must not be sent.
    bool MeterRecording = false;

    SerialState() {
        for (int i = 0; i < ComPortCount; ++i) {
            PortTable[i].Name = QStringLiteral("COM") + QChar(u'1' + i);
        }
        ApparatusSlots.Fill(ApparatusSettings{});
        MultiSelected.Fill(0);
    }
};

}  // namespace velora::core
