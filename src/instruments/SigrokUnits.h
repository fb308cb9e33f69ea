#pragma once
// The y name of a sigrok reading: its quantity and unit as the program writes them ("U/V",
// "t/°C", "L/dB"), with the prefix that suits the size of the values ("U/mV", "R/kohm").

#include <QString>
#include <cstdint>
#include <optional>

namespace velora::instruments {

// libsigrok's quantity, unit and flags of one reading (its enum values).
struct SigrokQuantity {
    int Quantity = 0;
    int Unit = 0;
    std::uint64_t Flags = 0;

    bool operator==(const SigrokQuantity&) const = default;
};

struct SigrokName {
    QString YName;       // "U/mV"
    double Scale = 1.0;  // the reading in the named unit is the value times this
};

// The name without prefix: quantity symbol "/" unit ("y/" and the unit for a quantity the
// program has no symbol for).
QString SigrokBaseName(const SigrokQuantity& q);

// The name for values of the size of typical: a prefix from n (10^-9) to M (10^6) for the
// units that take one, so the numbers shown lie in 1..999. digits is the meter's resolution as
// libsigrok gives it (10^-digits of the unit): the prefix is never smaller than the one the
// meter's display would show in that range (its last digit 0.001..0.1 of the prefixed unit),
// so a first reading near zero does not name the whole run in nV.
SigrokName SigrokNameFor(const SigrokQuantity& q, double typical,
                         std::optional<int> digits = std::nullopt);

// True for a value the meter shows as overload ("OL"): libsigrok hands it on as infinite or NaN.
bool SigrokOverload(double value);

}  // namespace velora::instruments
