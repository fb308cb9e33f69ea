#pragma once
// What a reply decoder hands back, and what it reads from the instruments' own menus. Decoders
// are pure: the caller applies the y name, the memo lines, the caption and the beep.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace velora::acquisition {

// The values the instruments' menus set and the decoders read. The defaults are what a meter
// shows after switching on, so a reading works before anyone opened the instrument's menu.
struct InstrumentMenuValues {
    // 90/121: 0 milli-absorbance, 1 %T in 1/10000, 2 unscaled. 131: 0 absorbance,
    // 1 transmission in %. 101: the MetraHIT's measuring mode (0 = the meter's own choice).
    int Mode = 0;
    // 35 (1..4), 67/68/128/129/138 (field number), 136 (active function's field), 72 (value
    // 1..13).
    int Channel = 1;
    // 131: the spectrophotometer's reference intensity; none measured yet gives "error".
    std::optional<double> ReferenceIntensity;
    double Background = 0.0;  // 29: the luminometer's background count
    int BuretteMultiplier = 1;
    int BuretteDivisor = 1;   // 85: 0 makes every reading "error"
    int BuretteMode = 0;      // 85: non-zero accepts every state character
    int JenwayModel = 3310;   // 70: 3310 or 3320, found by the probe
    int TemperatureUnit = 1;  // 55: 1 Celsius, 2 kelvin
    int Quantity = 0;         // 49: 0 pressure, 1 temperature in kelvin, 2 in degrees Celsius
    bool Celsius = true;      // 49: the second value in degrees Celsius, else kelvin
    int Input = 0;            // 86: the Ecolog's input 0..6
    double RangeScale = 1.0;  // 95: the scale of the DM450's function and range
    bool QueryIsR = false;    // 62: the port's instrument asks with "R"
    // "Sonder, akser:": a chosen sensor's y text replaces any y name a decoder finds.
    bool SensorChosen = false;
    QString SensorYText;
};

struct DecodeInput {
    QByteArrayView Reply;  // the reply's bytes as the instrument sent them
    const InstrumentMenuValues& Menus;
    bool Simulation = false;
};

struct Decoded {
    QByteArray Text;  // a number ("." or "," as separator) or a word that does not convert
    std::optional<QString> YName;
    char UnitPrefix = ' ';
    double PrefixScale = 1.0;
    std::optional<double> Second;
    std::optional<double> Third;
    bool Failed = false;   // the reading is not counted even when Text converts
    bool Invalid = false;  // the reading is shown but not stored
    // Side effects for the caller.
    QStringList MemoLines;
    std::optional<QString> Caption;
    bool Beep = false;
    std::optional<bool> Recording;  // the TES meters' own recording flag
};

}  // namespace velora::acquisition
