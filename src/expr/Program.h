#pragma once
// A formula text turned into steps for a small stack machine, in the order in which reading the
// text left to right computes them. Each step that can fail carries the text position its
// error reports, and a text with a syntax error ends in a step that raises it, so running a
// program gives exactly what reading its text and computing along the way would give.

#include <QString>
#include <cstdint>
#include <vector>

#include "core/FormulaLines.h"
#include "expr/EvalResult.h"

namespace velora::expr {

enum class OpCode : std::uint8_t {
    Number,     // push Value
    T,          // push t
    Parameter,  // push the value of formula line Arg
    Column,     // push column value Arg
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Function,  // Arg: the function's keyword code
    Compare,   // Arg: the comparison's keyword code; pushes 1 or 0
    And,
    Or,
    JumpIfFalse,  // pops a condition
    Jump,
    Fail,  // Arg: the error code
    Done,
};

struct Step {
    OpCode Op = OpCode::Done;
    std::uint8_t Arg = 0;
    int Position = 0;  // reported by an error of this step
    int Target = 0;    // of a jump: the index of the next step to run
    double Value = 0.0;
};

struct Program {
    QString Text;  // the text this program was made from
    int LineNumber = 0;
    std::vector<Step> Steps;
    int StackNeeded = 0;

    // Runs the steps with the given t, the parameter lines' values and the column values.
    // stack must have room for StackNeeded values.
    EvalResult Run(const core::FormulaLines& lines, double t, double* stack) const;
};

}  // namespace velora::expr
