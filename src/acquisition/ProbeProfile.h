#pragma once
// How the connection probe greets an instrument (the profile its row of the instrument table
// holds): the line it applies first, the reply handling it sets, the identification it sends and
// the replies it accepts, and the memo lines it writes before the exchange. What a profile does
// beyond one exchange (a faster line, a second try, a protocol of its own) is code in the
// instrument's family; the profile holds only data.

#include <array>
#include <cstdint>
#include <string_view>

namespace velora::acquisition {

// The line a profile applies first. Baud 0: the profile sets no line (the sound card).
struct ProfileLine {
    std::int32_t Baud = 0;
    char Parity = 'N';  // 'N', 'E' or 'O'
    std::uint8_t DataBits = 8;
    std::uint8_t StopBits = 1;  // 1 or 2
};

enum class ProbeKind : std::uint8_t {
    Step,     // one identification exchange: Command, checked against Accepted
    Frame,    // the frame protocol: the frame of command byte Command[0], no data
    NoCheck,  // sets the line, writes its memo lines and succeeds without an exchange
    Own,      // an exchange of its own, coded per number in the probe
    None,     // no profile: the instrument is not probed
};

// What a few instruments' replies need beyond the one exchange.
struct ProbeQuirks {
    std::uint8_t PaddingRun = 2;                     // runs of this many blanks lose two
    std::string_view AskAgainOn;                     // a reply asked once more (a busy "ERROR")
    std::array<std::string_view, 3> AlsoAccepted{};  // further models' reply prefixes
    // Among several instruments, a firmware older than this is refused with the message.
    double SeveralMinVersion = 0.0;
    const char16_t* SeveralRefusal = nullptr;
};

struct ProbeProfile {
    std::uint8_t Number = 0;  // the row's number (0 without a profile)
    ProfileLine Line;
    std::uint8_t LineControl = 0;  // 0: modem lines as the driver has them; 1: DTR+RTS; 2: DTR
    std::string_view Suffix;       // appended to every transmission (raw bytes)
    char Terminator = '\r';        // ends a reply (raw byte; '\xf8' for byte 248)
    std::uint8_t TimeoutSeconds = 1;
    ProbeKind Kind = ProbeKind::None;
    std::string_view Command;                    // raw bytes; empty for NoCheck and most Own
    std::array<std::string_view, 4> Accepted{};  // reply prefixes, expected first; none: any
    double MinVersion = 0.0;                     // 0: no version check
    std::uint8_t MinReplyLength = 0;          // a shorter reply fails (the balances); 0: no check
    bool EchoCheck = false;                   // a reply equal to the command fails
    std::array<std::string_view, 4> Hints{};  // memo lines before the exchange (UTF-8)
    ProbeQuirks Quirks;
};

}  // namespace velora::acquisition
