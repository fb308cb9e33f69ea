/*
 * Differentiates forward in a1..a4 alongside evaluation. GradientRunner::Run walks the steps just
 * as Program::Run does, but each stack slot is a GradientValue holding a value plus four partials.
 * A parameter line a1..a4 starts with a unit vector; t, columns, numbers and other lines start
 * with zero partials. Each arithmetic step passes its operator's partials, from inline values,
 * PowerPartials or FunctionDerivative, to Chain, which combines the argument partials and records
 * in Missing any parameter whose derivative is unusable. Missing builds up over the whole run, and
 * an error return drops both D and Missing.
 */
#include "expr/ProgramGradient.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "expr/ErrorMessages.h"
#include "expr/Keywords.h"
#include "expr/MathFunctions.h"

namespace velora::expr {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// d r = ByX d x + ByY d y, per parameter. A partial that does not exist only matters where its
// argument moves with the parameter.
void Chain(GradientValue& out, const GradientValue& x, const GradientValue* y, Partials p,
           std::array<bool, GradientSize>& missing) {
    // A partial is used only where the argument's derivative in a_k is nonzero. So sqr(t) at t = 0
    // marks nothing, because t carries no parameter, while sqr(a1) at a1 = 0 marks a1.
    for (std::size_t k = 0; k < GradientSize; ++k) {
        double g = 0.0;
        bool bad = false;
        if (x.D[k] != 0.0) {
            bad = bad || !std::isfinite(p.ByX);
            g += p.ByX * x.D[k];
        }
        if (y != nullptr && y->D[k] != 0.0) {
            bad = bad || !std::isfinite(p.ByY);
            g += p.ByY * y->D[k];
        }
        // An overflowing product also marks the parameter. Its derivative is then taken as 0 here,
        // and the mark is never cleared later in the run.
        if (bad || !std::isfinite(g)) {
            missing[k] = true;
            g = 0.0;
        }
        out.D[k] = g;
    }
}

}  // namespace

Partials PowerPartials(double x, double y, double r) {
    Partials p;
    // When y = 0, r stays at 1 around x, so ByX is 0. Otherwise ByX = y·x^(y-1), written as y·r/x.
    // At x = 0 the slope is 1 for y = 1, flat for y > 1, and has no finite value otherwise.
    // Example: x = 2, y = 3, r = 8 gives ByX = 12 and ByY = 8·ln 2.
    if (y == 0.0)
        p.ByX = 0.0;
    else if (x != 0.0)
        p.ByX = y * (r / x);
    else if (y == 1.0)
        p.ByX = 1.0;
    else
        p.ByX = y > 1.0 ? 0.0 : kNone;
    if (x > 0.0)
        p.ByY = r * std::log(x);
    else
        p.ByY = (x == 0.0 && y > 0.0) ? 0.0 : kNone;
    return p;
}

double FunctionDerivative(std::uint8_t code, double x, double r) {
    namespace K = KeywordCode;
    switch (code) {
        case K::Sin:
            return std::cos(x);
        case K::Cos:
            return -std::sin(x);
        case K::Tan:
            // Tan and Cot reuse r, since their derivatives are 1 + tan² and -(1 + cot²).
            return 1.0 + r * r;
        case K::Cot:
            return -(1.0 + r * r);
        case K::Asin:
        case K::Acos: {
            const double d = 1.0 / std::sqrt(1.0 - x * x);  // infinite at |x| = 1
            return code == K::Asin ? d : -d;
        }
        case K::Atan:
            return 1.0 / (1.0 + x * x);
        case K::Acot:
            return -1.0 / (1.0 + x * x);
        case K::Log:
            // This is the base-10 logarithm's derivative, while Ln's is 1/x.
            return 1.0 / (x * std::numbers::ln10);
        case K::Ln:
            return 1.0 / x;
        case K::Exp:
            return r;
        case K::Sqr:
            return x > 0.0 ? 0.5 / r : kNone;
        case K::Abs:
            return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : kNone);
        // Any other keyword has no derivative here, so a parameter feeding it is marked.
        default:
            return kNone;
    }
}

GradientResult GradientRunner::Run(const core::FormulaLines& lines, double t) {
    const auto& steps = m_program.Steps;
    // The runner is reused across points, so the vector keeps its storage, and at least one slot
    // is always allocated.
    m_stack.resize(static_cast<std::size_t>(std::max(m_program.StackNeeded, 1)));
    GradientValue* stack = m_stack.data();
    GradientResult out;
    int sp = 0;
    std::size_t next = 0;
    // The same walk as Program::Run: the values and the errors must agree with it exactly.
    for (;;) {
        const Step& s = steps[next++];
        GradientValue r;
        switch (s.Op) {
            case OpCode::Number:
                stack[sp++] = GradientValue{s.Value, {}};
                continue;
            case OpCode::T:
                r.Value = t;
                ++sp;
                break;
            case OpCode::Parameter:
                r.Value = lines.Line[s.Arg].Value;
                // Parameter lines beyond a4 read their value but act as constants.
                if (s.Arg >= 1 && s.Arg <= GradientSize)
                    r.D[s.Arg - 1] = 1.0;
                ++sp;
                break;
            case OpCode::Column:
                r.Value = lines.ColumnValues[s.Arg];
                ++sp;
                break;
            case OpCode::Negate: {
                GradientValue& v = stack[sp - 1];
                v.Value = -v.Value;
                for (double& d : v.D)
                    d = -d;
                continue;
            }
            case OpCode::Add:
            case OpCode::Subtract: {
                --sp;
                const GradientValue& a = stack[sp - 1];
                const GradientValue& b = stack[sp];
                const double sign = s.Op == OpCode::Add ? 1.0 : -1.0;
                r.Value = a.Value + sign * b.Value;
                Chain(r, a, &b, {1.0, sign}, out.Missing);
                break;
            }
            case OpCode::Multiply: {
                --sp;
                const GradientValue& a = stack[sp - 1];
                const GradientValue& b = stack[sp];
                r.Value = a.Value * b.Value;
                // For a product, the partial in a is b and the partial in b is a.
                Chain(r, a, &b, {b.Value, a.Value}, out.Missing);
                break;
            }
            case OpCode::Divide: {
                --sp;
                const GradientValue& a = stack[sp - 1];
                const GradientValue& b = stack[sp];
                if (b.Value == 0)
                    return {EvalFailure(ErrorCode::DivisionByZero, s.Position), {}, {}};
                r.Value = a.Value / b.Value;
                // For a quotient, d(a/b) = da/b - (r/b)·db. For example a = 6, b = 3 gives r = 2,
                // ByX = 1/3 and ByY = -2/3.
                Chain(r, a, &b, {1.0 / b.Value, -r.Value / b.Value}, out.Missing);
                break;
            }
            case OpCode::Power: {
                --sp;
                const GradientValue& a = stack[sp - 1];
                const GradientValue& b = stack[sp];
                const Computed c = Power(a.Value, b.Value);
                if (c.Error != 0)
                    return {EvalFailure(c.Error, s.Position), {}, {}};
                r.Value = c.Value;
                Chain(r, a, &b, PowerPartials(a.Value, b.Value, c.Value), out.Missing);
                break;
            }
            case OpCode::Function: {
                // A function works on the top slot without popping it; r replaces it after the
                // check at the bottom of the loop.
                const GradientValue& a = stack[sp - 1];
                const Computed c = ApplyFunction(s.Arg, a.Value);
                if (c.Error != 0)
                    return {EvalFailure(c.Error, s.Position), {}, {}};
                r.Value = c.Value;
                Chain(r, a, nullptr, {FunctionDerivative(s.Arg, a.Value, c.Value), 0.0},
                      out.Missing);
                break;
            }
            // A comparison's result is constant near its arguments: its derivative is 0.
            case OpCode::Compare:
                --sp;
                stack[sp - 1] = GradientValue{
                    Compare(s.Arg, stack[sp - 1].Value, stack[sp].Value) ? 1.0 : 0.0, {}};
                continue;
            case OpCode::And:
                --sp;
                stack[sp - 1] = GradientValue{
                    (stack[sp - 1].Value != 0 && stack[sp].Value != 0) ? 1.0 : 0.0, {}};
                continue;
            case OpCode::Or:
                --sp;
                stack[sp - 1] = GradientValue{
                    (stack[sp - 1].Value != 0 || stack[sp].Value != 0) ? 1.0 : 0.0, {}};
                continue;
            case OpCode::JumpIfFalse:
                --sp;
                if (stack[sp].Value == 0)
                    next = static_cast<std::size_t>(s.Target);
                continue;
            case OpCode::Jump:
                next = static_cast<std::size_t>(s.Target);
                continue;
            case OpCode::Fail:
                return {EvalFailure(s.Arg, s.Position), {}, {}};
            case OpCode::Done:
                // D is the top slot's gradient. Missing may name a parameter even when a later
                // step cancelled its influence.
                out.Result = {ErrorCode::None, 0, stack[sp - 1].Value, QString()};
                out.D = stack[sp - 1].D;
                return out;
        }
        if (!std::isfinite(r.Value))
            return {EvalFailure(ErrorCode::CannotCompute, s.Position), {}, {}};
        stack[sp - 1] = r;
    }
}

}  // namespace velora::expr
