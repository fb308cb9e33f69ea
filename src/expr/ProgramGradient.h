#pragma once
// Running a compiled formula on values together with their derivatives in the model parameters
// a1..a4, for the precise fit's Jacobian. The values and the errors are exactly those of
// Program::Run; each derivative comes from one table of the operators' and functions' partial
// derivatives. Where a derivative does not exist or is not finite (abs or sqr at 0, a parameter
// in the exponent of a base <= 0), that parameter is marked, and its column is left to
// difference quotients.

#include <array>
#include <cstdint>
#include <vector>

#include "core/FormulaLines.h"
#include "expr/EvalResult.h"
#include "expr/Program.h"

namespace velora::expr {

inline constexpr int GradientSize = core::ParameterLineCount;  // a1..a4

struct GradientValue {
    double Value = 0.0;
    std::array<double, GradientSize> D{};  // d/da1 .. d/da4
};

struct GradientResult {
    EvalResult Result;                         // as Program::Run gives it
    std::array<double, GradientSize> D{};      // d f / d a_k
    std::array<bool, GradientSize> Missing{};  // no usable derivative in a_k at this point
};

// The partial derivatives of one operation at its arguments; not finite where none exists.
struct Partials {
    double ByX = 0.0;
    double ByY = 0.0;
};
// x^y with result r = x^y. ByY is not finite unless x > 0 (or x = 0 and y > 0, where r is 0
// for every nearby y > 0 and so is its derivative).
Partials PowerPartials(double x, double y, double r);
// f'(x) of the function with the given keyword code; r = f(x).
double FunctionDerivative(std::uint8_t code, double x, double r);

class GradientRunner {
  public:
    explicit GradientRunner(const Program& program) : m_program(program) {}
    GradientResult Run(const core::FormulaLines& lines, double t);

  private:
    const Program& m_program;
    std::vector<GradientValue> m_stack;
};

}  // namespace velora::expr
