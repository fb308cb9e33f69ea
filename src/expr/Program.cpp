/*
 * Program::Run executes the steps on a stack of doubles supplied by the caller, and sp counts the
 * values on it. Operand steps set r and raise sp, and binary steps lower sp first, so the left
 * operand sits at stack[sp - 1] and the right one at stack[sp]. Each such step falls through to
 * one shared check, which fails on a non-finite r before writing it over the top value. For "2-3":
 * the two Number steps give sp = 2, then Subtract sets sp = 1 and stores -1 at stack[0], which
 * Done returns.
 */
#include "expr/Program.h"

#include <cmath>

#include "expr/ErrorMessages.h"
#include "expr/MathFunctions.h"

namespace velora::expr {

EvalResult Program::Run(const core::FormulaLines& lines, double t, double* stack) const {
    int sp = 0;  // values on the stack
    std::size_t next = 0;
    for (;;) {
        // No bounds check: the loop ends only at Done, at Fail or on an error return.
        const Step& s = Steps[next++];
        // Every value that enters the computation and every result is finite: infinities and
        // NaN would otherwise travel on into the table and the files.
        double r = 0.0;
        switch (s.Op) {
            // A Number step's value is pushed directly, without the finiteness check.
            case OpCode::Number:
                stack[sp++] = s.Value;
                continue;
            case OpCode::T:
                r = t;
                ++sp;
                break;
            case OpCode::Parameter:
                r = lines.Line[s.Arg].Value;
                ++sp;
                break;
            case OpCode::Column:
                r = lines.ColumnValues[s.Arg];
                ++sp;
                break;
            // Negate and the 0/1 results of Compare, And and Or cannot turn a finite value into a
            // non-finite one, so they continue past the check.
            case OpCode::Negate:
                stack[sp - 1] = -stack[sp - 1];
                continue;
            case OpCode::Add:
                --sp;
                r = stack[sp - 1] + stack[sp];
                break;
            case OpCode::Subtract:
                --sp;
                r = stack[sp - 1] - stack[sp];
                break;
            case OpCode::Multiply:
                --sp;
                r = stack[sp - 1] * stack[sp];
                break;
            case OpCode::Divide:
                --sp;
                // Comparing with 0 also catches -0.0, so both signs of zero fail here before
                // dividing.
                if (stack[sp] == 0)
                    return EvalFailure(ErrorCode::DivisionByZero, s.Position);
                r = stack[sp - 1] / stack[sp];
                break;
            case OpCode::Power:
            case OpCode::Function: {
                Computed c;
                if (s.Op == OpCode::Power) {
                    --sp;
                    c = Power(stack[sp - 1], stack[sp]);
                } else {
                    // A function works on the top value in place; sp is unchanged.
                    c = ApplyFunction(s.Arg, stack[sp - 1]);
                }
                if (c.Error != 0)
                    return EvalFailure(c.Error, s.Position);
                r = c.Value;
                break;
            }
            case OpCode::Compare:
                --sp;
                stack[sp - 1] = Compare(s.Arg, stack[sp - 1], stack[sp]) ? 1.0 : 0.0;
                continue;
            case OpCode::And:
                --sp;
                stack[sp - 1] = (stack[sp - 1] != 0 && stack[sp] != 0) ? 1.0 : 0.0;
                continue;
            case OpCode::Or:
                --sp;
                stack[sp - 1] = (stack[sp - 1] != 0 || stack[sp] != 0) ? 1.0 : 0.0;
                continue;
            // Pops the condition and jumps only when it is exactly 0; any other value, NaN
            // included, goes on to the next step.
            case OpCode::JumpIfFalse:
                --sp;
                if (stack[sp] == 0)
                    next = static_cast<std::size_t>(s.Target);
                continue;
            case OpCode::Jump:
                next = static_cast<std::size_t>(s.Target);
                continue;
            case OpCode::Fail:
                return EvalFailure(s.Arg, s.Position);
            case OpCode::Done:
                return {ErrorCode::None, 0, stack[sp - 1], QString()};
        }
        // Overflow such as 1e308 * 10 fails here, with the position of the step that overflowed.
        if (!std::isfinite(r))
            return EvalFailure(ErrorCode::CannotCompute, s.Position);
        stack[sp - 1] = r;
    }
}

}  // namespace velora::expr
