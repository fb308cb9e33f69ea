/*
 * Evaluates formula lines. Both entry points check the line number, compile the text and run the
 * program through RunAndStore, which sizes the stack and stores a successful value in the line.
 * The member version keeps one compiled program per line, and a stack that only grows, across
 * calls.
 */
#include "expr/Evaluator.h"

#include <algorithm>

#include "expr/Compiler.h"
#include "platform/VectorState.h"

namespace velora::expr {

namespace {

core::linje& LineOf(core::FormulaLines& lines, int line) {
    // The bound passed on is one past the last line, matching the 1-based array of lines.
    if (line < 1 || line > core::FormulaLineCount) {
        core::ThrowIndexError(line, core::FormulaLineCount + 1);
    }
    return lines.Line[line];
}

EvalResult RunAndStore(const Program& program, core::linje& line, const core::FormulaLines& lines,
                       double t, std::vector<double>& stack) {
    // Every computation that evaluates formulas passes here, often right after a paint.
    platform::ClearUpperVectorState();
    stack.resize(
        std::max<std::size_t>(stack.size(), static_cast<std::size_t>(program.StackNeeded)));
    EvalResult r = program.Run(lines, t, stack.data());
    if (r.Ok())
        line.Value = r.Value;
    return r;
}

}  // namespace

EvalResult Evaluator::Evaluate(int line, double t) {
    core::linje& l = LineOf(m_lines, line);
    std::optional<Program>& parsed = m_parsed.at(static_cast<std::size_t>(line));
    // The cache is keyed by the text alone: an unchanged text reuses the program, and any edit
    // recompiles it.
    if (!parsed || parsed->Text != l.Text)
        parsed = Compile(l.Text, line);
    return RunAndStore(*parsed, l, m_lines, t, m_stack);
}

EvalResult Evaluate(core::FormulaLines& lines, int line, double t) {
    core::linje& l = LineOf(lines, line);
    std::vector<double> stack;
    return RunAndStore(Compile(l.Text, line), l, lines, t, stack);
}

}  // namespace velora::expr
