#pragma once
// Evaluates the formula lines. An Evaluator keeps the parsed form of each line's text and
// parses again only when the text has changed; the result is always the same as parsing the
// text anew, which is what the free Evaluate does.

#include <array>
#include <optional>
#include <vector>

#include "core/FormulaLines.h"
#include "expr/EvalResult.h"
#include "expr/Program.h"

namespace velora::expr {

class Evaluator {
  public:
    explicit Evaluator(core::FormulaLines& lines) : m_lines(lines) {}

    // Evaluates line (1..19) with the variable t. On success the value is also stored as the
    // line's value; on an error the line's value stays as it was. A line outside 1..19 throws
    // core::IndexError.
    EvalResult Evaluate(int line, double t);

  private:
    core::FormulaLines& m_lines;
    std::array<std::optional<Program>, core::FormulaLineCount + 1> m_parsed;
    std::vector<double> m_stack;
};

// The same, reading the text from scratch.
EvalResult Evaluate(core::FormulaLines& lines, int line, double t);

}  // namespace velora::expr
