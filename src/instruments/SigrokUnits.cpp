/*
 * Maps libsigrok's quantity and unit codes to the program's y names. Two tables give each unit's
 * text and whether it takes a metric prefix, and each quantity's symbol; UnitOf and Symbol search
 * them in order and use the first match. SigrokNameFor picks a prefix exponent from the size of a
 * typical value and from the meter's digits, clamps it to the prefix table, and returns the name
 * with a scale of 10^-exponent. A unit outside the table gives a name that ends at "/", and it
 * never gets a prefix.
 */
#include "instruments/SigrokUnits.h"

#include <libsigrok/libsigrok.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace velora::instruments {

namespace {

struct SigrokUnit {
    int Unit;
    const char16_t* Text;
    // When false the name never gets a prefix and the scale stays 1, whatever the size of the
    // values.
    bool Prefixed;
};

// Both percentage units share the text "%", so their names differ only by the quantity's symbol.
constexpr std::array kUnits = {
    SigrokUnit{SR_UNIT_VOLT, u"V", true},
    SigrokUnit{SR_UNIT_AMPERE, u"A", true},
    SigrokUnit{SR_UNIT_OHM, u"ohm", true},
    SigrokUnit{SR_UNIT_FARAD, u"F", true},
    SigrokUnit{SR_UNIT_KELVIN, u"K", false},
    SigrokUnit{SR_UNIT_CELSIUS, u"°C", false},
    SigrokUnit{SR_UNIT_FAHRENHEIT, u"°F", false},
    SigrokUnit{SR_UNIT_HERTZ, u"Hz", true},
    SigrokUnit{SR_UNIT_PERCENTAGE, u"%", false},
    SigrokUnit{SR_UNIT_SECOND, u"s", true},
    SigrokUnit{SR_UNIT_SIEMENS, u"S", true},
    SigrokUnit{SR_UNIT_DECIBEL_MW, u"dBm", false},
    SigrokUnit{SR_UNIT_DECIBEL_VOLT, u"dBV", false},
    SigrokUnit{SR_UNIT_DECIBEL_SPL, u"dB", false},
    SigrokUnit{SR_UNIT_CONCENTRATION, u"ppm", false},
    SigrokUnit{SR_UNIT_REVOLUTIONS_PER_MINUTE, u"rpm", false},
    SigrokUnit{SR_UNIT_VOLT_AMPERE, u"VA", true},
    SigrokUnit{SR_UNIT_WATT, u"W", true},
    SigrokUnit{SR_UNIT_WATT_HOUR, u"Wh", true},
    SigrokUnit{SR_UNIT_METER_SECOND, u"m/s", false},
    SigrokUnit{SR_UNIT_HECTOPASCAL, u"hPa", false},
    SigrokUnit{SR_UNIT_HUMIDITY_293K, u"%", false},
    SigrokUnit{SR_UNIT_DEGREE, u"grader", false},
    SigrokUnit{SR_UNIT_HENRY, u"H", true},
    SigrokUnit{SR_UNIT_GRAM, u"g", true},
    SigrokUnit{SR_UNIT_OUNCE, u"oz", false},
    SigrokUnit{SR_UNIT_POUND, u"lb", false},
    SigrokUnit{SR_UNIT_PIECE, u"stk", false},
};

struct QuantitySymbol {
    int Quantity;
    const char16_t* Symbol;
};

constexpr std::array kSymbols = {
    QuantitySymbol{SR_MQ_VOLTAGE, u"U"},
    QuantitySymbol{SR_MQ_CURRENT, u"I"},
    QuantitySymbol{SR_MQ_RESISTANCE, u"R"},
    QuantitySymbol{SR_MQ_CAPACITANCE, u"C"},
    QuantitySymbol{SR_MQ_FREQUENCY, u"f"},
    QuantitySymbol{SR_MQ_DUTY_CYCLE, u"D"},
    QuantitySymbol{SR_MQ_PULSE_WIDTH, u"t"},
    QuantitySymbol{SR_MQ_CONDUCTANCE, u"G"},
    QuantitySymbol{SR_MQ_POWER, u"P"},
    QuantitySymbol{SR_MQ_SOUND_PRESSURE_LEVEL, u"L"},
    QuantitySymbol{SR_MQ_CARBON_MONOXIDE, u"CO"},
    QuantitySymbol{SR_MQ_RELATIVE_HUMIDITY, u"RH"},
    QuantitySymbol{SR_MQ_TIME, u"t"},
    QuantitySymbol{SR_MQ_WIND_SPEED, u"v"},
    QuantitySymbol{SR_MQ_PRESSURE, u"p"},
    QuantitySymbol{SR_MQ_PARALLEL_INDUCTANCE, u"L"},
    QuantitySymbol{SR_MQ_SERIES_INDUCTANCE, u"L"},
    QuantitySymbol{SR_MQ_PARALLEL_CAPACITANCE, u"C"},
    QuantitySymbol{SR_MQ_SERIES_CAPACITANCE, u"C"},
    QuantitySymbol{SR_MQ_PARALLEL_RESISTANCE, u"R"},
    QuantitySymbol{SR_MQ_SERIES_RESISTANCE, u"R"},
    QuantitySymbol{SR_MQ_PHASE_ANGLE, u"phi"},
    QuantitySymbol{SR_MQ_COUNT, u"N"},
    QuantitySymbol{SR_MQ_APPARENT_POWER, u"S"},
    QuantitySymbol{SR_MQ_MASS, u"m"},
};

// Linear search; a unit not in the table gives nullptr, which the callers treat as having no unit
// text.
const SigrokUnit* UnitOf(int unit) {
    for (const SigrokUnit& u : kUnits) {
        if (u.Unit == unit)
            return &u;
    }
    return nullptr;
}

QString Symbol(const SigrokQuantity& q) {
    // Temperatures in kelvin are T, in degrees t, as the catalogue's thermometers write them.
    if (q.Quantity == SR_MQ_TEMPERATURE)
        return q.Unit == SR_UNIT_KELVIN ? QStringLiteral("T") : QStringLiteral("t");
    for (const QuantitySymbol& s : kSymbols) {
        if (s.Quantity == q.Quantity)
            return QString::fromUtf16(s.Symbol);
    }
    // Any quantity without a table entry or the temperature case is named "y".
    return QStringLiteral("y");
}

struct Prefix {
    int Exponent;
    char16_t Letter;
};
// Ordered from largest to smallest exponent: the loop in SigrokNameFor stops at the first prefix
// not larger than the value, and front and back give the clamp bounds 6 and -9. The entry with
// exponent 0 has no letter and is never appended, because exponent 0 returns the base name first.
constexpr std::array kPrefixes = {Prefix{6, u'M'},  Prefix{3, u'k'},  Prefix{0, 0},
                                  Prefix{-3, u'm'}, Prefix{-6, u'µ'}, Prefix{-9, u'n'}};

}  // namespace

QString SigrokBaseName(const SigrokQuantity& q) {
    const SigrokUnit* u = UnitOf(q.Unit);
    return Symbol(q) + QStringLiteral("/") +
           (u != nullptr ? QString::fromUtf16(u->Text) : QString());
}

SigrokName SigrokNameFor(const SigrokQuantity& q, double typical, std::optional<int> digits) {
    const SigrokUnit* u = UnitOf(q.Unit);
    // The magnitude is used, so -0.0123 and 0.0123 get the same prefix.
    const double size = std::fabs(typical);
    if (u == nullptr || !u->Prefixed)
        return {SigrokBaseName(q), 1.0};
    const int smallest = kPrefixes.back().Exponent, largest = kPrefixes.front().Exponent;
    std::optional<int> exponent;
    // Zero, infinite and NaN values leave the exponent empty, so only digits can choose a prefix.
    if (std::isfinite(size) && size != 0.0) {
        // Values below 10^-9 still get n. For 0.0123 the loop passes M, k and the base, and stops
        // at m, since 0.0123 >= 0.001.
        exponent = smallest;
        for (const Prefix& p : kPrefixes) {
            if (size >= std::pow(10.0, p.Exponent)) {
                exponent = p.Exponent;
                break;
            }
        }
    }
    // Digits outside -60..60 are ignored, which keeps the exponent arithmetic small.
    if (digits && *digits >= -60 && *digits <= 60) {
        // The resolution 10^-digits is 0.001..0.1 of the unit with prefix 10^floor, as a
        // 4000-count meter shows it: 1.234 V (3 digits), 123.4 mV (4), 3.999 Mohm (-3).
        const int e = 1 - *digits;
        // floor is e rounded up to a multiple of 3: digits 3 gives e=-2 and floor 0 (V), digits 4
        // gives e=-3 and floor -3 (mV), digits -3 gives e=4 and floor 6 (M).
        const int floor = 3 * (e >= 0 ? (e + 2) / 3 : -(-e / 3));
        // The larger exponent wins: a first reading of 1e-8 V with digits 3 gives -9 from its size
        // but floor 0, so the name is "U/V" instead of nV.
        exponent = std::clamp(std::max(exponent.value_or(floor), floor), smallest, largest);
    }
    if (!exponent || *exponent == 0)
        return {SigrokBaseName(q), 1.0};
    QString name = Symbol(q) + QStringLiteral("/");
    for (const Prefix& p : kPrefixes) {
        if (p.Exponent == *exponent)
            name += QChar(p.Letter);
    }
    // The scale is 10^-exponent: for mV it is 1000, so 0.0123 V is shown as 12.3.
    return {name + QString::fromUtf16(u->Text), 1.0 / std::pow(10.0, *exponent)};
}

bool SigrokOverload(double value) {
    // Both infinity and NaN count as overload; any finite value, however large, does not.
    return !std::isfinite(value);
}

}  // namespace velora::instruments
