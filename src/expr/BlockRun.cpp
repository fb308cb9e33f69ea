#include "expr/BlockRun.h"

#include <algorithm>
#include <cmath>

#include "expr/MathFunctions.h"

namespace velora::expr {

namespace {

// Points per chunk: a model's stack of chunks, with its derivatives, stays in the first-level
// cache.
constexpr std::size_t kChunkPoints = 256;
// Rows of a stack slot while derivatives are carried: the value, then d/da1 .. d/da4.
constexpr std::size_t kSlotRows = GradientSize + 1;

using DerivativeRows = std::array<double*, GradientSize>;

bool AllFinite(const double* v, std::size_t m) {
    bool ok = true;
    for (std::size_t i = 0; i < m; ++i)
        ok = ok && std::isfinite(v[i]);
    return ok;
}

// x[i] op y[i] into x[i]; false where the operation fails at some point.
bool CombineValues(OpCode op, double* x, const double* y, std::size_t m) {
    switch (op) {
        case OpCode::Add:
            for (std::size_t i = 0; i < m; ++i)
                x[i] = x[i] + y[i];
            return true;
        case OpCode::Subtract:
            for (std::size_t i = 0; i < m; ++i)
                x[i] = x[i] - y[i];
            return true;
        case OpCode::Multiply:
            for (std::size_t i = 0; i < m; ++i)
                x[i] = x[i] * y[i];
            return true;
        case OpCode::Divide:
            if (std::find(y, y + m, 0.0) != y + m)
                return false;
            for (std::size_t i = 0; i < m; ++i)
                x[i] = x[i] / y[i];
            return true;
        default:
            for (std::size_t i = 0; i < m; ++i) {
                const Computed c = Power(x[i], y[i]);
                if (c.Error != 0)
                    return false;
                x[i] = c.Value;
            }
            return true;
    }
}

// d r = byX d x + byY d y for one parameter at one point, as GradientRunner's chain rule has
// it: a partial that does not exist only matters where its argument moves with the parameter.
double ChainAt(double dx, double dy, double byX, double byY, bool& missing) {
    double g = 0.0;
    bool bad = false;
    if (dx != 0.0) {
        bad = bad || !std::isfinite(byX);
        g += byX * dx;
    }
    if (dy != 0.0) {
        bad = bad || !std::isfinite(byY);
        g += byY * dy;
    }
    if (bad || !std::isfinite(g)) {
        missing = true;
        return 0.0;
    }
    return g;
}

// The result of an operation on the values in x (and y) replaces x, and x's derivatives become
// the result's. step(a, b, r, byX, byY) computes the result and its partials at one point, or
// returns false where the operation fails. y and dy are null for a function of one argument.
template <typename StepAt>
bool CombineRows(std::size_t m, double* x, const double* y, const DerivativeRows& dx,
                 const DerivativeRows* dy, const std::array<bool, GradientSize>& wanted,
                 std::array<bool, GradientSize>& missing, StepAt step) {
    for (std::size_t i = 0; i < m; ++i) {
        double r = 0.0, byX = 0.0, byY = 0.0;
        if (!step(x[i], y != nullptr ? y[i] : 0.0, r, byX, byY) || !std::isfinite(r))
            return false;
        for (std::size_t k = 0; k < GradientSize; ++k) {
            if (wanted[k])
                dx[k][i] =
                    ChainAt(dx[k][i], dy != nullptr ? (*dy)[k][i] : 0.0, byX, byY, missing[k]);
        }
        x[i] = r;
    }
    return true;
}

}  // namespace

bool CanRunInBlocks(const Program& program) {
    for (const Step& s : program.Steps) {
        // Comparisons only occur in conditions, which jump.
        if (s.Op == OpCode::Jump || s.Op == OpCode::JumpIfFalse || s.Op == OpCode::Fail ||
            s.Op == OpCode::Compare || s.Op == OpCode::And || s.Op == OpCode::Or)
            return false;
        if (s.Op == OpCode::Done)
            return true;
    }
    return false;
}

bool BlockRunner::Values(const core::FormulaLines& lines, std::span<const double> t,
                         std::span<double> out) {
    const auto slots = static_cast<std::size_t>(std::max(m_program.StackNeeded, 1));
    m_values.resize(slots * kChunkPoints);
    auto slot = [this](std::size_t s) { return m_values.data() + s * kChunkPoints; };
    for (std::size_t begin = 0; begin < t.size(); begin += kChunkPoints) {
        const std::size_t m = std::min(kChunkPoints, t.size() - begin);
        std::size_t sp = 0;
        bool done = false;
        for (std::size_t next = 0; !done; ++next) {
            const Step& s = m_program.Steps[next];
            // Every value that enters the computation and every result must be finite.
            double* checked = nullptr;
            double* x = sp > 0 ? slot(sp - 1) : nullptr;
            switch (s.Op) {
                case OpCode::Number:
                    std::fill_n(slot(sp++), m, s.Value);
                    break;
                case OpCode::T:
                    checked = slot(sp++);
                    std::copy_n(t.data() + begin, m, checked);
                    break;
                case OpCode::Parameter:
                    checked = slot(sp++);
                    std::fill_n(checked, m, lines.Line[s.Arg].Value);
                    break;
                case OpCode::Column:
                    checked = slot(sp++);
                    std::fill_n(checked, m, lines.ColumnValues[s.Arg]);
                    break;
                case OpCode::Negate:
                    for (std::size_t i = 0; i < m; ++i)
                        x[i] = -x[i];
                    break;
                case OpCode::Add:
                case OpCode::Subtract:
                case OpCode::Multiply:
                case OpCode::Divide:
                case OpCode::Power:
                    --sp;
                    x = slot(sp - 1);
                    checked = x;
                    if (!CombineValues(s.Op, x, slot(sp), m))
                        return false;
                    break;
                case OpCode::Function:
                    checked = x;
                    for (std::size_t i = 0; i < m; ++i) {
                        const Computed c = ApplyFunction(s.Arg, x[i]);
                        if (c.Error != 0)
                            return false;
                        x[i] = c.Value;
                    }
                    break;
                default:  // what CanRunInBlocks refuses
                    return false;
                case OpCode::Done:
                    std::copy_n(x, m, out.data() + begin);
                    done = true;
                    break;
            }
            if (checked != nullptr && !AllFinite(checked, m))
                return false;
        }
    }
    return true;
}

bool BlockRunner::Derivatives(const core::FormulaLines& lines, std::span<const double> t,
                              const std::array<bool, GradientSize>& wanted,
                              const std::array<std::span<double>, GradientSize>& d,
                              std::array<bool, GradientSize>& missing) {
    const auto slots = static_cast<std::size_t>(std::max(m_program.StackNeeded, 1));
    m_rows.resize(slots * kSlotRows * kChunkPoints);
    auto value = [this](std::size_t s) { return m_rows.data() + s * kSlotRows * kChunkPoints; };
    auto rows = [&value](std::size_t s) {
        DerivativeRows r{};
        for (std::size_t k = 0; k < GradientSize; ++k)
            r[k] = value(s) + (k + 1) * kChunkPoints;
        return r;
    };
    for (std::size_t begin = 0; begin < t.size(); begin += kChunkPoints) {
        const std::size_t m = std::min(kChunkPoints, t.size() - begin);
        // A constant: its derivatives are 0, or 1 in the parameter it is.
        auto setRows = [&](std::size_t s, int parameter) {
            const DerivativeRows r = rows(s);
            for (std::size_t k = 0; k < GradientSize; ++k) {
                if (wanted[k])
                    std::fill_n(r[k], m, static_cast<int>(k) + 1 == parameter ? 1.0 : 0.0);
            }
        };
        std::size_t sp = 0;
        bool done = false;
        for (std::size_t next = 0; !done; ++next) {
            const Step& s = m_program.Steps[next];
            double* checked = nullptr;
            bool ok = true;
            switch (s.Op) {
                case OpCode::Number:
                    std::fill_n(value(sp), m, s.Value);
                    setRows(sp++, 0);
                    break;
                case OpCode::T:
                    checked = value(sp);
                    std::copy_n(t.data() + begin, m, checked);
                    setRows(sp++, 0);
                    break;
                case OpCode::Parameter:
                    checked = value(sp);
                    std::fill_n(checked, m, lines.Line[s.Arg].Value);
                    setRows(sp++, s.Arg);
                    break;
                case OpCode::Column:
                    checked = value(sp);
                    std::fill_n(checked, m, lines.ColumnValues[s.Arg]);
                    setRows(sp++, 0);
                    break;
                case OpCode::Negate: {
                    double* x = value(sp - 1);
                    for (std::size_t i = 0; i < m; ++i)
                        x[i] = -x[i];
                    const DerivativeRows r = rows(sp - 1);
                    for (std::size_t k = 0; k < GradientSize; ++k) {
                        for (std::size_t i = 0; wanted[k] && i < m; ++i)
                            r[k][i] = -r[k][i];
                    }
                    break;
                }
                case OpCode::Add:
                case OpCode::Subtract:
                case OpCode::Multiply:
                case OpCode::Divide:
                case OpCode::Power: {
                    --sp;
                    const DerivativeRows dy = rows(sp);
                    const OpCode op = s.Op;
                    ok =
                        CombineRows(m, value(sp - 1), value(sp), rows(sp - 1), &dy, wanted, missing,
                                    [op](double a, double b, double& r, double& byX, double& byY) {
                                        switch (op) {
                                            case OpCode::Add:
                                            case OpCode::Subtract: {
                                                const double sign = op == OpCode::Add ? 1.0 : -1.0;
                                                r = a + sign * b;
                                                byX = 1.0;
                                                byY = sign;
                                                return true;
                                            }
                                            case OpCode::Multiply:
                                                r = a * b;
                                                byX = b;
                                                byY = a;
                                                return true;
                                            case OpCode::Divide:
                                                if (b == 0)
                                                    return false;
                                                r = a / b;
                                                byX = 1.0 / b;
                                                byY = -r / b;
                                                return true;
                                            default: {
                                                const Computed c = Power(a, b);
                                                if (c.Error != 0)
                                                    return false;
                                                r = c.Value;
                                                const Partials p = PowerPartials(a, b, r);
                                                byX = p.ByX;
                                                byY = p.ByY;
                                                return true;
                                            }
                                        }
                                    });
                    break;
                }
                case OpCode::Function: {
                    const std::uint8_t code = s.Arg;
                    ok = CombineRows(m, value(sp - 1), nullptr, rows(sp - 1), nullptr, wanted,
                                     missing,
                                     [code](double a, double, double& r, double& byX, double&) {
                                         const Computed c = ApplyFunction(code, a);
                                         if (c.Error != 0)
                                             return false;
                                         r = c.Value;
                                         byX = FunctionDerivative(code, a, r);
                                         return true;
                                     });
                    break;
                }
                default:  // what CanRunInBlocks refuses
                    return false;
                case OpCode::Done: {
                    const DerivativeRows r = rows(sp - 1);
                    for (std::size_t k = 0; k < GradientSize; ++k) {
                        if (wanted[k])
                            std::copy_n(r[k], m, d[k].data() + begin);
                    }
                    done = true;
                    break;
                }
            }
            if (!ok || (checked != nullptr && !AllFinite(checked, m)))
                return false;
        }
    }
    return true;
}

}  // namespace velora::expr
