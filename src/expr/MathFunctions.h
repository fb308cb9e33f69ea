#pragma once
// The arithmetic of the formula language: the power operator and the functions, each with the
// error code the user sees when it cannot be computed. Pure functions over doubles.

#include <cstdint>

namespace velora::expr {

struct Computed {
    double Value = 0.0;
    int Error = 0;  // an ErrorCode; 0 when Value holds the result
};

// x to the power y ("^" and "'").
Computed Power(double x, double y);

// The function with the given keyword code (sin, cos, ..., abs) applied to x.
Computed ApplyFunction(std::uint8_t code, double x);

// Below this, exp (the function) is e^x without a check: far from the limits ApplyFunction
// enforces, for loops that run it over many points.
inline constexpr double ExpUncheckedBelow = 36.0;

// The comparison with the given keyword code; "=" allows a relative difference of 5e-10.
bool Compare(std::uint8_t code, double a, double b);

}  // namespace velora::expr
