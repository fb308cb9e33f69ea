// Feeds arbitrary text and t to the evaluator: it must never crash or hang, an error must carry
// a known code and a position inside the text, a value must be finite, and reusing the parsed
// text must give exactly what parsing it anew gives. The run with derivatives in a1..a4 must give
// the same value or error, and derivatives that are finite or marked missing. Where the formula
// can run over many points at once (the precise fit's way), that run must give the values,
// derivatives, marks and failures of the point-by-point runs, over more points than one block.
// Input: one byte for the line, eight bytes of t, then the text as Latin-1 (every byte a
// character, NUL included).

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "core/FormulaLines.h"
#include "expr/BlockRun.h"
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

// The block run over t, t + 0.037, ... (300 points, past the first block of 256) against the
// point-by-point runs. Zeros compare equal whatever their sign.
void CheckBlockRun(const velora::expr::Program& program, const velora::core::FormulaLines& lines,
                   double t0) {
    using velora::expr::GradientSize;
    constexpr std::size_t n = 300;
    std::vector<double> t(n);
    for (std::size_t i = 0; i < n; ++i)
        t[i] = t0 + 0.037 * static_cast<double>(i);
    std::vector<double> stack(static_cast<std::size_t>(program.StackNeeded) + 1);
    velora::expr::GradientRunner gradient(program);
    std::vector<double> values(n);
    std::array<std::vector<double>, GradientSize> d;
    std::array<bool, GradientSize> missing{};
    bool fails = false;
    for (std::size_t i = 0; i < n; ++i) {
        const auto r = program.Run(lines, t[i], stack.data());
        const auto g = gradient.Run(lines, t[i]);
        fails = fails || !r.Ok() || !g.Result.Ok();
        values[i] = r.Value;
        for (std::size_t k = 0; k < GradientSize; ++k) {
            d[k].push_back(g.D[k]);
            missing[k] = missing[k] || g.Missing[k];
        }
    }
    velora::expr::BlockRunner blocks(program);
    std::vector<double> blockValues(n), passValues(n);
    std::array<std::vector<double>, GradientSize> blockD;
    std::array<std::span<double>, GradientSize> spans;
    std::array<bool, GradientSize> wanted{};
    for (std::size_t k = 0; k < GradientSize; ++k) {
        blockD[k].assign(n, 0.0);
        spans[k] = blockD[k];
        wanted[k] = true;
    }
    std::array<bool, GradientSize> blockMissing{};
    const bool valuesOk = blocks.Values(lines, t, blockValues);
    const bool derivativesOk =
        blocks.Derivatives(lines, t, wanted, spans, blockMissing, passValues);
    if (valuesOk == fails || derivativesOk == fails)
        std::abort();
    if (fails)
        return;
    if (blockValues != values || passValues != values)
        std::abort();
    for (std::size_t k = 0; k < GradientSize; ++k) {
        if (blockD[k] != d[k] || blockMissing[k] != missing[k])
            std::abort();
    }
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
    if (velora::expr::CanRunInBlocks(program))
        CheckBlockRun(program, lines, t);
    return 0;
}
