#include "expr/BlockRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "expr/Keywords.h"
#include "expr/MathFunctions.h"

namespace velora::expr {

namespace {

// Points per chunk: a model's stack of chunks, with its derivatives, stays in the first-level
// cache.
constexpr std::size_t kChunkPoints = 256;
// Rows of a stack slot while derivatives are carried: the value, then d/da1 .. d/da4.
constexpr std::size_t kSlotRows = GradientSize + 1;

using DerivativeRows = std::array<double*, GradientSize>;

// Two doubles at a time, as the compiler's vector extension has them on every target, for the
// loops that run once per point, parameter and step; the last odd point goes alone.
using Pair = double __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));

Pair Load(const double* v) {
    Pair p;
    std::memcpy(&p, v, sizeof p);
    return p;
}

void Store(double* v, Pair p) {
    std::memcpy(v, &p, sizeof p);
}

// One point (T = double) or two (T = Pair), for loops written once for both.
template <typename T>
T LoadAs(const double* v) {
    if constexpr (std::is_same_v<T, Pair>)
        return Load(v);
    else
        return *v;
}

template <typename T>
void StoreAs(double* v, T value) {
    if constexpr (std::is_same_v<T, Pair>)
        Store(v, value);
    else
        *v = value;
}

bool AllFinite(const double* v, std::size_t m) {
    // x - x is 0 for a finite x and NaN for the others.
    PairMask bad{};
    std::size_t i = 0;
    for (; i + 2 <= m; i += 2) {
        const Pair x = Load(v + i);
        bad |= (x - x) != Pair{};
    }
    bool ok = (bad[0] | bad[1]) == 0;
    for (; i < m; ++i)
        ok = ok && std::isfinite(v[i]);
    return ok;
}

// Whether the times that enter the formula are all finite: checked once per run, not per step.
bool TimesFinite(const Program& program, std::span<const double> t) {
    const bool usesT = std::any_of(program.Steps.begin(), program.Steps.end(),
                                   [](const Step& s) { return s.Op == OpCode::T; });
    return !usesT || AllFinite(t.data(), t.size());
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

// The result of an operation at each point replaces x, and its partials by x and by y go to byX
// and byY. step(a, b, r, byX, byY) computes them at one point, or returns false where the
// operation fails. y is null for a function of one argument.
template <typename StepAt>
bool StepRows(std::size_t m, double* x, const double* y, double* byX, double* byY, StepAt step) {
    for (std::size_t i = 0; i < m; ++i) {
        double r = 0.0;
        if (!step(x[i], y != nullptr ? y[i] : 0.0, r, byX[i], byY[i]) || !std::isfinite(r))
            return false;
        x[i] = r;
    }
    return true;
}

// d r = byX d x (+ byY d y with Two) for one parameter, into out (which may be dx), as
// GradientRunner's chain rule has it: a partial that does not exist only matters where its
// argument moves with the parameter. Without Two the other argument (if any) does not move with
// the parameter. The derivatives that enter are finite, so a partial that is not finite where it
// matters makes the result not finite, and that alone marks the derivative missing. Every product
// is formed, used or not, so that the pairs need no branches.
template <bool Two>
void Chain(std::size_t m, double* out, const double* dx, const double* dy, const double* byX,
           const double* byY, bool& missing) {
    // At one point (T = double) or two (T = Pair); the result and whether it is finite.
    auto at = [&](auto tag, std::size_t i) {
        using T = decltype(tag);
        auto load = LoadAs<T>;
        const T zero{};
        const T x = load(dx + i);
        T g = x != zero ? zero + load(byX + i) * x : zero;
        if constexpr (Two) {
            const T y = load(dy + i);
            g = y != zero ? g + load(byY + i) * y : g;
        }
        const auto finite = (g - g) == zero;  // x - x is NaN for an x that is not finite
        return std::pair{finite ? g : zero, finite};
    };
    PairMask bad{};
    std::size_t i = 0;
    for (; i + 2 <= m; i += 2) {
        const auto [g, finite] = at(Pair{}, i);
        bad |= ~finite;
        Store(out + i, g);
    }
    bool notFinite = (bad[0] | bad[1]) != 0;
    for (; i < m; ++i) {
        const auto [g, finite] = at(0.0, i);
        notFinite = notFinite || !finite;
        out[i] = g;
    }
    missing = missing || notFinite;
}

// Chain where the partial is 1 (negate false) or -1 (negate true): d r = d, or -d. Exactly what
// Chain computes then (0 + d, or 0 - d, where d is not 0; +0 where it is), without the products.
void ChainSign(std::size_t m, double* out, const double* d, bool negate) {
    auto at = [&](auto tag, std::size_t i) {
        using T = decltype(tag);
        const T zero{};
        const T v = LoadAs<T>(d + i);
        StoreAs<T>(out + i, negate ? zero - v : v + zero);
    };
    std::size_t i = 0;
    for (; i + 2 <= m; i += 2)
        at(Pair{}, i);
    for (; i < m; ++i)
        at(0.0, i);
}

// x op y at every point for +, - and *, two points at a time, with the partials by x and by y;
// false where a result is not finite.
template <OpCode Op>
bool StepArithmetic(std::size_t m, double* x, const double* y, double* byX, double* byY) {
    auto at = [&](auto tag, std::size_t i) {
        using T = decltype(tag);
        auto load = LoadAs<T>;
        auto store = StoreAs<T>;
        const T a = load(x + i);
        const T b = load(y + i);
        const T one = T{} + 1.0;
        T r;
        if constexpr (Op == OpCode::Add) {
            r = a + b;
            store(byX + i, one);
            store(byY + i, one);
        } else if constexpr (Op == OpCode::Subtract) {
            r = a - b;
            store(byX + i, one);
            store(byY + i, -one);
        } else {
            r = a * b;
            store(byX + i, b);
            store(byY + i, a);
        }
        store(x + i, r);
        return r - r;  // 0 for a finite result, NaN for the others
    };
    PairMask bad{};
    std::size_t i = 0;
    for (; i + 2 <= m; i += 2)
        bad |= at(Pair{}, i) != Pair{};
    bool ok = (bad[0] | bad[1]) == 0;
    for (; i < m; ++i)
        ok = at(0.0, i) == 0.0 && ok;
    return ok;
}

// One binary operation at every point, as GradientRunner's step computes it.
bool StepOperation(OpCode op, std::size_t m, double* x, const double* y, double* byX, double* byY) {
    switch (op) {
        case OpCode::Add:
            return StepArithmetic<OpCode::Add>(m, x, y, byX, byY);
        case OpCode::Subtract:
            return StepArithmetic<OpCode::Subtract>(m, x, y, byX, byY);
        case OpCode::Multiply:
            return StepArithmetic<OpCode::Multiply>(m, x, y, byX, byY);
        case OpCode::Divide:
            return StepRows(m, x, y, byX, byY,
                            [](double a, double b, double& r, double& bx, double& by) {
                                if (b == 0)
                                    return false;
                                r = a / b;
                                bx = 1.0 / b;
                                by = -r / b;
                                return true;
                            });
        default:
            return StepRows(m, x, y, byX, byY,
                            [](double a, double b, double& r, double& bx, double& by) {
                                const Computed c = Power(a, b);
                                if (c.Error != 0)
                                    return false;
                                r = c.Value;
                                const Partials p = PowerPartials(a, b, r);
                                bx = p.ByX;
                                by = p.ByY;
                                return true;
                            });
    }
}

// One function at every point. Sine and cosine come with their derivatives from one sincos,
// which gives the same bits as sin and cos apart.
bool StepFunction(std::uint8_t code, std::size_t m, double* x, double* byX, double* byY) {
    if (code == KeywordCode::Sin || code == KeywordCode::Cos) {
        const bool sine = code == KeywordCode::Sin;
        return StepRows(m, x, nullptr, byX, byY,
                        [sine](double a, double, double& r, double& bx, double&) {
                            double s = 0.0, c = 0.0;
                            ::sincos(a, &s, &c);
                            r = sine ? s : c;
                            bx = sine ? c : -s;
                            return true;
                        });
    }
    if (code == KeywordCode::Exp) {
        // Well inside the limits ApplyFunction enforces, e^a needs no check; beyond, it decides.
        return StepRows(m, x, nullptr, byX, byY,
                        [](double a, double, double& r, double& bx, double&) {
                            if (a < ExpUncheckedBelow) {
                                r = std::exp(a);
                            } else {
                                const Computed c = ApplyFunction(KeywordCode::Exp, a);
                                if (c.Error != 0)
                                    return false;
                                r = c.Value;
                            }
                            bx = r;
                            return true;
                        });
    }
    return StepRows(m, x, nullptr, byX, byY,
                    [code](double a, double, double& r, double& bx, double&) {
                        const Computed c = ApplyFunction(code, a);
                        if (c.Error != 0)
                            return false;
                        r = c.Value;
                        bx = FunctionDerivative(code, a, r);
                        return true;
                    });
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
    if (!TimesFinite(m_program, t))
        return false;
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
                    std::copy_n(t.data() + begin, m, slot(sp++));
                    break;
                case OpCode::Parameter:
                case OpCode::Column: {
                    const double v = s.Op == OpCode::Parameter ? lines.Line[s.Arg].Value
                                                               : lines.ColumnValues[s.Arg];
                    if (!std::isfinite(v))
                        return false;
                    std::fill_n(slot(sp++), m, v);
                    break;
                }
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
                              std::array<bool, GradientSize>& missing, std::span<double> values) {
    if (!TimesFinite(m_program, t))
        return false;
    const auto slots = static_cast<std::size_t>(std::max(m_program.StackNeeded, 1));
    m_rows.resize(slots * kSlotRows * kChunkPoints);
    auto value = [this](std::size_t s) { return m_rows.data() + s * kSlotRows * kChunkPoints; };
    auto rows = [&value](std::size_t s) {
        DerivativeRows r{};
        for (std::size_t k = 0; k < GradientSize; ++k)
            r[k] = value(s) + (k + 1) * kChunkPoints;
        return r;
    };
    // Per stack slot, the derivatives that may not be 0 in this chunk; the others are 0 (or -0)
    // and are not stored.
    m_live.resize(slots);
    auto& live = m_live;
    auto isLive = [&live](std::size_t s, std::size_t k) { return live[s][k] == Row::Live; };
    // The partials of the step at hand, at each point of the chunk.
    m_partials.resize(2 * kChunkPoints);
    double* byX = m_partials.data();
    double* byY = byX + kChunkPoints;
    for (std::size_t begin = 0; begin < t.size(); begin += kChunkPoints) {
        const std::size_t m = std::min(kChunkPoints, t.size() - begin);
        // A constant: its derivatives are 0, or 1 in the parameter it is.
        auto setRows = [&](std::size_t s, int parameter) {
            const DerivativeRows r = rows(s);
            for (std::size_t k = 0; k < GradientSize; ++k) {
                const bool one = wanted[k] && static_cast<int>(k) + 1 == parameter;
                live[s][k] = one ? Row::Live : Row::Zero;
                if (one)
                    std::fill_n(r[k], m, 1.0);
            }
        };
        std::size_t sp = 0;
        bool done = false;
        for (std::size_t next = 0; !done; ++next) {
            const Step& s = m_program.Steps[next];
            bool ok = true;
            switch (s.Op) {
                case OpCode::Number:
                    std::fill_n(value(sp), m, s.Value);
                    setRows(sp++, 0);
                    break;
                case OpCode::T:
                    std::copy_n(t.data() + begin, m, value(sp));
                    setRows(sp++, 0);
                    break;
                case OpCode::Parameter:
                case OpCode::Column: {
                    const bool parameter = s.Op == OpCode::Parameter;
                    const double v =
                        parameter ? lines.Line[s.Arg].Value : lines.ColumnValues[s.Arg];
                    if (!std::isfinite(v))
                        return false;
                    std::fill_n(value(sp), m, v);
                    setRows(sp++, parameter ? s.Arg : 0);
                    break;
                }
                case OpCode::Negate: {
                    double* x = value(sp - 1);
                    for (std::size_t i = 0; i < m; ++i)
                        x[i] = -x[i];
                    const DerivativeRows r = rows(sp - 1);
                    for (std::size_t k = 0; k < GradientSize; ++k) {
                        // A zero becomes -0, as the point-by-point walk has it; the next step
                        // treats -0 as 0, and only the result keeps it.
                        Row& row = live[sp - 1][k];
                        if (row == Row::Live) {
                            for (std::size_t i = 0; i < m; ++i)
                                r[k][i] = -r[k][i];
                        } else {
                            row = row == Row::Zero ? Row::NegatedZero : Row::Zero;
                        }
                    }
                    break;
                }
                case OpCode::Add:
                case OpCode::Subtract:
                case OpCode::Multiply:
                case OpCode::Divide:
                case OpCode::Power: {
                    --sp;
                    ok = StepOperation(s.Op, m, value(sp - 1), value(sp), byX, byY);
                    const DerivativeRows dx = rows(sp - 1), dy = rows(sp);
                    // The partials of + and - are +-1: one side alone needs no products.
                    const bool sum = s.Op == OpCode::Add || s.Op == OpCode::Subtract;
                    for (std::size_t k = 0; ok && k < GradientSize; ++k) {
                        const bool x = isLive(sp - 1, k), y = isLive(sp, k);
                        if (x && y)
                            Chain<true>(m, dx[k], dx[k], dy[k], byX, byY, missing[k]);
                        else if (x && sum)
                            ChainSign(m, dx[k], dx[k], false);
                        else if (x)
                            Chain<false>(m, dx[k], dx[k], nullptr, byX, nullptr, missing[k]);
                        else if (y && sum)
                            ChainSign(m, dx[k], dy[k], s.Op == OpCode::Subtract);
                        else if (y)
                            Chain<false>(m, dx[k], dy[k], nullptr, byY, nullptr, missing[k]);
                        live[sp - 1][k] = x || y ? Row::Live : Row::Zero;
                    }
                    break;
                }
                case OpCode::Function: {
                    ok = StepFunction(s.Arg, m, value(sp - 1), byX, byY);
                    const DerivativeRows dx = rows(sp - 1);
                    for (std::size_t k = 0; ok && k < GradientSize; ++k) {
                        if (isLive(sp - 1, k))
                            Chain<false>(m, dx[k], dx[k], nullptr, byX, nullptr, missing[k]);
                        else
                            live[sp - 1][k] = Row::Zero;
                    }
                    break;
                }
                default:  // what CanRunInBlocks refuses
                    return false;
                case OpCode::Done: {
                    const DerivativeRows r = rows(sp - 1);
                    for (std::size_t k = 0; k < GradientSize; ++k) {
                        if (isLive(sp - 1, k))
                            std::copy_n(r[k], m, d[k].data() + begin);
                        else if (wanted[k])
                            std::fill_n(d[k].data() + begin, m,
                                        live[sp - 1][k] == Row::NegatedZero ? -0.0 : 0.0);
                    }
                    if (!values.empty())
                        std::copy_n(value(sp - 1), m, values.data() + begin);
                    done = true;
                    break;
                }
            }
            if (!ok)
                return false;
        }
    }
    return true;
}

}  // namespace velora::expr
