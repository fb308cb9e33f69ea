#pragma once
// How the connection probe greets each instrument: the line it applies first, the reply handling
// it sets, the identification it sends and the replies it accepts, and the memo lines it writes
// before the exchange. What a profile does beyond one exchange (a faster line, a second try,
// a protocol of its own) is code in the probe, keyed on the number; the table holds only data.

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
    Own       // an exchange of its own, coded per number in the probe
};

struct ProbeProfile {
    std::uint8_t Number = 0;
    ProfileLine Line;
    std::uint8_t LineControl = 0;  // 0: modem lines as the driver has them; 1: DTR+RTS; 2: DTR
    std::string_view Suffix;       // appended to every transmission (raw bytes)
    char Terminator = '\r';        // ends a reply (raw byte; '\xf8' for byte 248)
    std::uint8_t TimeoutSeconds = 1;
    ProbeKind Kind = ProbeKind::Step;
    std::string_view Command;                    // raw bytes; empty for NoCheck and most Own
    std::array<std::string_view, 4> Accepted{};  // reply prefixes, expected first; none: any
    double MinVersion = 0.0;                     // 0: no version check
    std::uint8_t MinReplyLength = 0;          // a shorter reply fails (the balances); 0: no check
    bool EchoCheck = false;                   // a reply equal to the command fails
    std::array<std::string_view, 4> Hints{};  // memo lines before the exchange (UTF-8)
};

inline constexpr int ProbeProfileCount = 137;  // 1..138 without 50

extern const std::array<ProbeProfile, ProbeProfileCount> ProbeProfiles;

// The profile of a number, or null for a number without one (0, 50, 139..).
const ProbeProfile* ProfileOf(int number);

// The fixed hint lines several profiles share (UTF-8).
namespace hint {
inline constexpr std::string_view CrossedCable = "Husk krydset kabel!";
inline constexpr std::string_view Baud9600 = "Baudrate sættes til 9600";
inline constexpr std::string_view TriesReading = "VELORA forsøger, at lave en måling.";
inline constexpr std::string_view AwaitRdy =
    "Hvis apparatet ikke er tændt, skal du afvente \"rdy\" i display";
inline constexpr std::string_view ShowPhMv = "Husk, at apparatet skal vise pH/mV";
inline constexpr std::string_view BalanceSyntax =
    "Hvis vægten tændes før computeren sendes \"ES\" (Error Syntax). Prøv igen!";
inline constexpr std::string_view CommKey = "Husk COMM på apparater med COMM-knap!";
inline constexpr std::string_view CecilRemote = "Cecil skal være i remote kontrol!";
inline constexpr std::string_view NoVersionSuffix = " har ingen kode for version";
}  // namespace hint

}  // namespace velora::acquisition
