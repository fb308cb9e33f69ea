// Feeds arbitrary text and t to the evaluator: it must never crash or hang, an error must carry
// a known code and a position inside the text, a value must be finite, and reusing the parsed
// text must give exactly what parsing it anew gives. The run with derivatives in a1..a4 must give
// the same value or error, and derivatives that are finite or marked missing.
// Input: one byte for the line, eight bytes of t, then the text as Latin-1 (every byte a
// character, NUL included).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/FormulaLines.h"
#include "expr/Compiler.h"
#include "expr/ErrorMessages.h"
#include "expr/Evaluator.h"
#include "expr/ProgramGradient.h"

namespace {

bool KnownCode(int code) {
    for (const auto& e : velora::expr::ErrorMessageTable()) {
        if (e.Code == code)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9)
        return 0;
    const int line = 1 + data[0] % velora::core::FormulaLineCount;
    double t = 0.0;
    std::memcpy(&t, data + 1, sizeof t);
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data + 9),
                                             static_cast<qsizetype>(size - 9));

    velora::core::FormulaLines lines;
    for (int k = 1; k <= velora::core::FormulaLineCount; ++k)
        lines.Line[k].Value = 0.5 * k;
    for (int c = 1; c <= velora::core::FormulaColumnCount; ++c)
        lines.ColumnValues[c] = c - 7.5;
    lines.Line[line].Text = text;

    const auto fresh = velora::expr::Evaluate(lines, line, t);
    if (fresh.Ok()) {
        if (!std::isfinite(fresh.Value))
            std::abort();
    } else {
        if (!KnownCode(fresh.ErrorCode))
            std::abort();
        if (fresh.ErrorPosition < 0 || fresh.ErrorPosition > text.size())
            std::abort();
        if (fresh.Message != velora::expr::ErrorMessage(fresh.ErrorCode))
            std::abort();
    }

    velora::expr::Evaluator cached(lines);
    for (int round = 0; round < 2; ++round) {
        const auto again = cached.Evaluate(line, t);
        if (again.ErrorCode != fresh.ErrorCode || again.ErrorPosition != fresh.ErrorPosition ||
            std::memcmp(&again.Value, &fresh.Value, sizeof fresh.Value) != 0) {
            std::abort();
        }
    }

    const velora::expr::Program program = velora::expr::Compile(text, line);
    velora::expr::GradientRunner gradient(program);
    const auto g = gradient.Run(lines, t);
    if (g.Result.ErrorCode != fresh.ErrorCode || g.Result.ErrorPosition != fresh.ErrorPosition ||
        std::memcmp(&g.Result.Value, &fresh.Value, sizeof fresh.Value) != 0) {
        std::abort();
    }
    for (std::size_t k = 0; k < g.D.size(); ++k) {
        if (!std::isfinite(g.D[k]) || (g.Missing[k] && g.D[k] != 0.0))
            std::abort();
    }
    return 0;
}
