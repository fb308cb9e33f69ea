#pragma once
// velora-cli eval: evaluates one formula the way the program does and says the value or the
// error in one line, for teachers' scripts and for checks of the evaluator.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "core/FormulaLines.h"
#include "expr/VerbOutput.h"

namespace velora::cli {

const VerbSpec& EvalSpec();

// args are the words after "eval". The parameters go into their formula lines, the expression
// into the scratch line. Exit 0 a value, 1 an evaluation error, 2 a usage error.
expr::VerbOutput RunEvalVerb(core::FormulaLines& lines, const QStringList& args);

}  // namespace velora::cli
