/*
 * Runs one formula from the command line. The options put t and the parameters a1..a9 in place,
 * and the expression goes into the scratch line and is compiled there. Any column read is turned
 * into a failure, and the program runs on a local stack. The result becomes a "value:" or an
 * "error:" line on stdout with exit 0 or 1; a malformed command gives exit 2 and the usage text on
 * stderr.
 */
#include "expr/EvalVerb.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "core/IntegerText.h"
#include "expr/Compiler.h"
#include "expr/ErrorMessages.h"
#include "expr/ModelText.h"

namespace velora::expr {

namespace {

constexpr char kEvalUsage[] =
    "usage: velora-cli eval EXPR [--t VALUE] [--a1 VALUE ... --a9 VALUE]\n";

VerbOutput EvalUsage(const std::string& problem) {
    return {2, std::string(), "velora-cli eval: " + problem + "\n" + kEvalUsage};
}

// "--a1" .. "--a9" gives 1..9, anything else 0.
int ParameterOption(const QString& word) {
    // Only exactly four characters count: "--a3" gives 3, while "--a0", "--a10" and "--ab" give 0
    // and are then taken as the expression or rejected as an unexpected word.
    if (word.size() != 4 || !word.startsWith(QStringLiteral("--a")))
        return 0;
    const char16_t d = word[3].unicode();
    return (d >= u'1' && d <= u'9') ? d - u'0' : 0;
}

}  // namespace

std::string ShortestNumberText(double v) {
    char buf[32];
    // Without a format argument std::to_chars writes the shortest form that reads back exactly,
    // e.g. 0.1 as "0.1"; 32 bytes hold that form for any double.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

VerbOutput RunEvalVerb(core::FormulaLines& lines, const QStringList& args) {
    std::optional<QString> expression;
    double t = 0.0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        const int k = ParameterOption(word);
        if (word == QStringLiteral("--t") || k != 0) {
            if (i + 1 >= args.size())
                return EvalUsage(word.toStdString() + " needs a value");
            const QString& text = args[++i];
            const auto v = ReadNumber(text);
            if (!v) {
                return EvalUsage(word.toStdString() + " needs a number, not '" +
                                 text.toStdString() + "'");
            }
            if (k == 0) {
                t = *v;
            } else {
                // Both the text and the value are set, so the parameter line reads as if the
                // number had been typed into it.
                lines.Line[k].Text = text;
                lines.Line[k].Value = *v;
            }
        } else if (!expression) {
            expression = word;
        } else {
            return EvalUsage("unexpected '" + word.toStdString() + "'");
        }
    }
    if (!expression)
        return EvalUsage("no expression given");

    lines.Line[core::ScratchLine].Text = *expression;
    // Without a table a column letter (a..s) would read 0 and pass for a result: here it is an
    // unknown name, failing where it would be read, as a hidden parameter's name fails.
    Program program = Compile(*expression, core::ScratchLine);
    // Only the first column step is changed, and every step after it is erased, so the run cannot
    // get past the failure.
    const auto column = std::find_if(program.Steps.begin(), program.Steps.end(),
                                     [](const Step& s) { return s.Op == OpCode::Column; });
    if (column != program.Steps.end()) {
        column->Op = OpCode::Fail;
        column->Arg = ErrorCode::UnknownVariable;
        program.Steps.erase(column + 1, program.Steps.end());
    }
    // At least one slot, so data() points into a real buffer even when the program needs no stack.
    std::vector<double> stack(static_cast<std::size_t>(std::max(program.StackNeeded, 1)));
    const EvalResult r = program.Run(lines, t, stack.data());
    if (r.Ok())
        return {0, "value: " + ShortestNumberText(r.Value) + "\n", std::string()};
    const std::string out = "error: " + core::IntegerText(r.ErrorCode).toStdString() + " " +
                            core::IntegerText(r.ErrorPosition).toStdString() + " " +
                            r.Message.toStdString() + "\n";
    return {1, out, std::string()};
}

}  // namespace velora::expr
