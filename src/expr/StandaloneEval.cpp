#include "expr/StandaloneEval.h"

#include <algorithm>
#include <vector>

#include "expr/Compiler.h"
#include "expr/ErrorMessages.h"

namespace velora::expr {

EvalResult EvaluateWithoutTable(core::FormulaLines& lines, const QString& expression, double t) {
    lines.Line[core::ScratchLine].Text = expression;
    // A column letter would read 0 and pass for a result: here it fails as a hidden parameter's
    // name fails.
    Program program = Compile(expression, core::ScratchLine);
    const auto column = std::find_if(program.Steps.begin(), program.Steps.end(),
                                     [](const Step& s) { return s.Op == OpCode::Column; });
    if (column != program.Steps.end()) {
        column->Op = OpCode::Fail;
        column->Arg = ErrorCode::UnknownVariable;
        program.Steps.erase(column + 1, program.Steps.end());
    }
    std::vector<double> stack(static_cast<std::size_t>(std::max(program.StackNeeded, 1)));
    return program.Run(lines, t, stack.data());
}

}  // namespace velora::expr
