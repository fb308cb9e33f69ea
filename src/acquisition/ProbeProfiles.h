#pragma once
// How the connection probe greets each instrument: the line it applies first, the reply handling
// it sets, the identification it sends and the replies it accepts, and the memo lines it writes
// before the exchange. What a profile does beyond one exchange (a faster line, a second try,
// a protocol of its own) is code in the probe, keyed on the number; the table holds only data.

#include <array>

#include <cstdint>
#include <string_view>
#include "acquisition/ProbeProfile.h"

namespace velora::acquisition {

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
