/*
 * Builds the option descriptions that several verbs share, so the names, value names, help, ranges
 * and error lines stay alike wherever they are used. Each function returns a fresh OptionSpec that
 * the verb places in its own VerbSpec. Where a value needs more than the parser's kind check, an
 * Accepts function refuses it during parsing, so a verb can later dereference the value without
 * checking again.
 */
#include "cli/RunOptions.h"

#include <QFileInfo>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/InstrumentProbe.h"
#include "core/IntegerText.h"
#include "core/RunTexts.h"
#include "expr/ModelText.h"
#include "graph/AnalysisReport.h"

namespace velora::cli {

OptionSpec GraphFileOption() {
    return {.Name = "-o",
            .Kind = ValueKind::Text,
            .ValueName = "OUT.DAT",
            .Help = "the graph file to save",
            .Required = true,
            .Problem = "the output must end in .DAT",
            .Missing = "no output given (-o OUT.DAT)",
            .Accepts = [](const QString& v) {
                // The comparison ignores case, so "run.dat" and "run.Dat" pass. A name with no
                // suffix fails.
                return QFileInfo(v).suffix().compare(QStringLiteral("DAT"), Qt::CaseInsensitive) ==
                       0;
            }};
}

OptionSpec NumberOption(const char* name, const char* valueName, const char* help,
                        const char* problem) {
    // Leaving problem null keeps the parser's own line for a value that does not read.
    return {.Name = name,
            .Kind = ValueKind::Number,
            .ValueName = valueName,
            .Help = help,
            .Problem = problem};
}

OptionSpec IntervalOption(const char* missing) {
    return {.Name = "--interval",
            .Kind = ValueKind::Number,
            .ValueName = "S",
            .Help = "the time between two points in seconds",
            .Required = true,
            .Problem = "--interval needs a number of seconds above 0",
            .Missing = missing,
            .Accepts = [](const QString& v) {
                // A value must both read as a number and be a usable interval; either failing
                // gives the Problem line.
                const auto seconds = expr::ReadNumber(v);
                return seconds && core::UsableInterval(*seconds);
            }};
}

// required lets probe make the port optional while other verbs demand it, with missing as their
// line when it is absent.
OptionSpec PortOption(bool required, const char* missing) {
    return {.Name = "--port",
            .Kind = ValueKind::Text,
            .ValueName = "COMn|PATH",
            .Help = "the serial port, COM1..COM8 or a device path (for COM1)",
            .Required = required,
            .Problem = "--port needs COM1..COM8 or a device path",
            .Missing = missing,
            .Accepts = [](const QString& v) { return acquisition::ParsePort(v).has_value(); }};
}

OptionSpec ApparatusOption(const char* missing) {
    // Required with Min and Max, so the value can be dereferenced once parsing succeeds.
    return {.Name = "--apparatus",
            .Kind = ValueKind::Integer,
            .ValueName = "N",
            .Help = "the instrument's catalogue number",
            .Min = 1,
            .Max = acquisition::apparatus::Highest,
            .Required = true,
            .Problem = "--apparatus needs a catalogue number from 1 to 198",
            .Missing = missing};
}

OptionSpec FromOption() {
    // --from and --to have no Accepts, so any number reads; with --transform, the comparison is
    // made on x after the transform.
    return {.Name = "--from",
            .Kind = ValueKind::Number,
            .ValueName = "X1",
            .Help = "only the points with x >= X1 (x as the transform shows it)"};
}

OptionSpec ToOption() {
    return {.Name = "--to",
            .Kind = ValueKind::Number,
            .ValueName = "X2",
            .Help = "only the points with x <= X2"};
}

OptionSpec TransformOption() {
    return {.Name = "--transform",
            .Kind = ValueKind::Integer,
            .ValueName = "T",
            .Help =
                "first apply \"Diff - ln\" code T (1 ln t, 2 log t, 4 ln y, 5 ln both, 6 ln y "
                "and log t, 8 log y, 9 log y and ln t, 10 log both, 16 the derivative)",
            .Problem = "--transform needs 0, 1, 2, 4, 5, 6, 8, 9, 10 or 16",
            .Accepts = [](const QString& v) {
                // The text must first read as an integer and then be one of the transform codes.
                // For example, "3" reads but is refused, and "16" passes.
                const auto code = core::ParseInteger(v);
                return code && graph::IsTransformCode(*code);
            }};
}

}  // namespace velora::cli
