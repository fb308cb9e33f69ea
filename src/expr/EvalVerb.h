#pragma once
// The command line's "eval" verb: evaluates one formula the way the program does and says the
// value or the error in one line, for teachers' scripts and for checks of the evaluator.
//   velora-cli eval EXPR [--t VALUE] [--a1 VALUE ... --a9 VALUE]

#include <QStringList>
#include <string>

#include "core/FormulaLines.h"

namespace velora::expr {

struct VerbOutput {
    int ExitCode = 0;  // 0 a value, 1 an evaluation error, 2 a usage error
    std::string Out;   // UTF-8, for stdout
    std::string Err;   // UTF-8, for stderr
};

// args are the words after "eval". The parameters go into their formula lines, the expression
// into the scratch line.
VerbOutput RunEvalVerb(core::FormulaLines& lines, const QStringList& args);

// The shortest text that reads back as exactly v, with "." as the decimal point.
std::string ShortestNumberText(double v);

}  // namespace velora::expr
