#pragma once
// Running one compiled formula at many values of t at once, for the precise fit, which needs
// its model and the model's derivatives at every point on each step. Each step of the program
// is taken over a chunk of points before the next, so a step's dispatch is paid once per chunk
// instead of once per point. The values, the derivatives and the errors are exactly those that
// Program::Run and GradientRunner::Run give point by point; a formula with a condition ("hvis")
// or a syntax error cannot run this way, and CanRunInBlocks says so.

#include <array>
#include <span>
#include <vector>

#include "core/FormulaLines.h"
#include "expr/Program.h"
#include "expr/ProgramGradient.h"

namespace velora::expr {

bool CanRunInBlocks(const Program& program);

class BlockRunner {
  public:
    // program must satisfy CanRunInBlocks and outlive the runner.
    explicit BlockRunner(const Program& program) : m_program(program) {}

    // f(t_i) into out[i] (out as long as t); false when f fails at some point, and out is then
    // not meaningful.
    bool Values(const core::FormulaLines& lines, std::span<const double> t, std::span<double> out);

    // df/da_(k+1) at t_i into d[k][i] for each wanted k (those spans as long as t; the others
    // are not touched); missing[k] is set when some point has no usable derivative in a_(k+1).
    // False when f fails at some point. values, unless empty, gets what Values gives, from the
    // same pass.
    bool Derivatives(const core::FormulaLines& lines, std::span<const double> t,
                     const std::array<bool, GradientSize>& wanted,
                     const std::array<std::span<double>, GradientSize>& d,
                     std::array<bool, GradientSize>& missing, std::span<double> values = {});

  private:
    const Program& m_program;
    std::vector<double> m_values;    // a chunk per stack slot
    std::vector<double> m_rows;      // per stack slot: the value and the derivatives, a chunk each
    std::vector<double> m_partials;  // a step's partials by its two arguments, a chunk each
    // A derivative row's state: 0 (not stored), -0 (a negated 0, not stored) or values.
    enum class Row : unsigned char { Zero, NegatedZero, Live };
    std::vector<std::array<Row, GradientSize>> m_live;  // per stack slot
};

}  // namespace velora::expr
