#pragma once
// What the user types to name one sigrok device: a driver and, after ":", the scan options
// ("uni-t-ut61e:conn=1a86.e008", "metex-me31:conn=/dev/ttyUSB0:serialcomm=1200/7n2",
// "demo:analog_channels=2"). Text from outside, so it is checked before libsigrok sees it.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace velora::instruments {

// The scan options the program hands on; anything else is refused.
enum class SigrokOption { Conn, SerialComm, AnalogChannels, LogicChannels };

struct SigrokSetting {
    SigrokOption Key = SigrokOption::Conn;
    std::string Text;    // conn and serialcomm
    unsigned Count = 0;  // the channel counts
};

struct SigrokSpec {
    std::string Driver;
    std::vector<SigrokSetting> Settings;
};

struct SigrokSpecResult {
    bool Ok = false;
    SigrokSpec Spec;
    QString Error;  // Danish, for the dialog and the command line
};

inline constexpr std::size_t SigrokSpecLimit = 256;

SigrokSpecResult ParseSigrokSpec(std::string_view text);

}  // namespace velora::instruments
