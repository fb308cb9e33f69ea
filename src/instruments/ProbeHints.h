/*
 * Holds only constants. Each is an inline constexpr string_view, so every file that includes this
 * header shares one definition and can use the texts at compile time. The sizes exclude any
 * terminating null. NoVersionSuffix begins with a space so it can follow other text.
 */
#pragma once
// The memo lines several probe profiles write before their exchange (UTF-8).

#include <string_view>

namespace velora::instruments::hint {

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

}  // namespace velora::instruments::hint
