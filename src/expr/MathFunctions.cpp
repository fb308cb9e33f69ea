#include "expr/MathFunctions.h"

#include <cmath>
#include <numbers>

#include "expr/ErrorMessages.h"
#include "expr/Keywords.h"

namespace velora::expr {

namespace {

constexpr double kPi = std::numbers::pi;
// Powers whose logarithm exceeds this are refused, so results stay well inside the range that
// the table and the files can show (about 1e16).
constexpr double kPowerLogLimit = 37.0;
constexpr double kExpLimit = 74.0;
constexpr double kWholeExponentLimit = 2147483647.0;
// e^x below ExpUncheckedBelow passes both checks of exp: x < kExpLimit, and x times
// ln(e + 1e-10) (less than 1.0001) at most kPowerLogLimit.
static_assert(ExpUncheckedBelow < kExpLimit && ExpUncheckedBelow * 1.0001 <= kPowerLogLimit);

Computed Ok(double v) {
    return {v, ErrorCode::None};
}
Computed Fail(int code) {
    return {0.0, code};
}

double ArcSine(double x) {
    if (std::fabs(x) == 1.0)
        return x > 0 ? kPi / 2 : -kPi / 2;
    return std::atan(x / std::sqrt(1.0 - x * x));
}

}  // namespace

Computed Power(double x, double y) {
    if (std::log(std::fabs(x) + 1e-10) * y > kPowerLogLimit)
        return Fail(ErrorCode::PowerFailed);
    if (y == std::trunc(y) && std::fabs(y) <= kWholeExponentLimit) {
        if (y < 0 && x == 0)
            return Fail(ErrorCode::PowerFailed);
        return Ok(std::pow(x, y));
    }
    if (x > 0)
        return Ok(std::pow(x, y));
    // Any positive power of 0 is 0; without this t^0.5 fails at the start of every run (t = 0).
    if (x == 0 && y > 0)
        return Ok(0.0);
    return Fail(ErrorCode::PowerFailed);
}

Computed ApplyFunction(std::uint8_t code, double x) {
    namespace K = KeywordCode;
    switch (code) {
        case K::Sin:
            return Ok(std::sin(x));
        case K::Cos:
            return Ok(std::cos(x));
        case K::Tan: {
            const double c = std::cos(x);
            if (c == 0)
                return Fail(ErrorCode::CannotCompute);
            return Ok(std::sin(x) / c);
        }
        case K::Cot: {
            const double s = std::sin(x);
            if (s == 0)
                return Fail(ErrorCode::CannotCompute);
            return Ok(std::cos(x) / s);
        }
        case K::Asin:
        case K::Acos: {
            if (!(std::fabs(x) <= 1.0))
                return Fail(ErrorCode::CannotCompute);
            const double a = ArcSine(x);
            return Ok(code == K::Asin ? a : kPi / 2 - a);
        }
        case K::Atan:
            return Ok(std::atan(x));
        case K::Acot:
            return Ok(kPi / 2 - std::atan(x));
        case K::Log:
            if (x <= 0)
                return Fail(ErrorCode::NegativeArgument);
            return Ok(std::log10(x));
        case K::Ln:
            if (x <= 0)
                return Fail(ErrorCode::NegativeArgument);
            return Ok(std::log(x));
        case K::Exp: {
            if (x >= kExpLimit)
                return Fail(ErrorCode::CannotCompute);
            // The same limit as e^x through the power operator.
            if (std::log(std::numbers::e + 1e-10) * x > kPowerLogLimit) {
                return Fail(ErrorCode::PowerFailed);
            }
            return Ok(std::exp(x));
        }
        case K::Sqr:
            if (x < 0)
                return Fail(ErrorCode::NegativeArgument);
            return Ok(std::sqrt(x));
        case K::Abs:
            return Ok(std::fabs(x));
        default:
            return Fail(ErrorCode::CannotCompute);
    }
}

bool Compare(std::uint8_t code, double a, double b) {
    namespace K = KeywordCode;
    const bool equal = std::fabs(b - a) < (std::fabs(a) + std::fabs(b) + 1e-26) * 5e-10;
    switch (code) {
        case K::Equal:
            return equal;
        case K::NotEqual:
            return !equal;
        case K::Less:
            return a < b;
        case K::Greater:
            return a > b;
        case K::LessEqual:
            return a <= b;
        case K::GreaterEqual:
            return a >= b;
        default:
            return false;
    }
}

}  // namespace velora::expr
