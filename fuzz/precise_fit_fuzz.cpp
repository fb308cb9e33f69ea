// Runs "Præcis fit" on any formula, any points and any start: it must never crash, hang or
// read outside its buffers, and its result must hold together: a refusal fits nothing, a fit
// counts its degrees of freedom, an undetermined parameter has an infinite uncertainty and the
// others a finite one or none that is negative, and parameters that do not take part keep their
// start. Input: one byte for the parameters that take part (its low four bits), one byte for
// the number of points (up to 63), four starts of eight bytes, then the points as pairs of
// doubles (t, y), and the rest of the input as the formula in Latin-1.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "expr/PreciseFit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t header = 2 + 4 * sizeof(double);
    if (size < header)
        return 0;
    const unsigned parts = data[0] & 0x0F;
    const std::size_t wanted = data[1] % 64;
    velora::expr::PreciseFitInput input;
    for (std::size_t k = 0; k < 4; ++k) {
        std::memcpy(&input.Start[k], data + 2 + k * sizeof(double), sizeof(double));
        input.TakesPart[k] = ((parts >> k) & 1U) != 0;
    }
    std::size_t at = header;
    std::vector<double> t, y;
    for (std::size_t i = 0; i < wanted && at + 2 * sizeof(double) <= size; ++i) {
        double pair[2];
        std::memcpy(pair, data + at, sizeof pair);
        at += sizeof pair;
        t.push_back(pair[0]);
        y.push_back(pair[1]);
    }
    input.Formula = QString::fromLatin1(reinterpret_cast<const char*>(data + at),
                                        static_cast<qsizetype>(size - at));
    input.T = t;
    input.Y = y;
    for (int k = 5; k <= velora::core::FormulaLineCount; ++k)
        input.Lines.Line[k].Value = 0.25 * k;
    // Enough steps to reach the factorisation's every path, few enough to keep a run short.
    input.EvaluationLimitPerParameter = 12;

    const velora::expr::PreciseFitResult r = velora::expr::FitPrecisely(input);
    if (r.Status == velora::expr::PreciseStatus::Refused) {
        if (r.Message.isEmpty() || std::memcmp(&r.Values, &input.Start, sizeof r.Values) != 0)
            std::abort();
        return 0;
    }
    int p = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!input.TakesPart[k]) {
            if (std::memcmp(&r.Values[k], &input.Start[k], sizeof(double)) != 0)
                std::abort();
            continue;
        }
        ++p;
        if (r.Undetermined[k] && !std::isinf(r.U[k]))
            std::abort();
        if (r.U[k] < 0.0)
            std::abort();
    }
    if (r.Df != static_cast<int>(t.size()) - p || r.Df <= 0)
        std::abort();
    if ((r.Status == velora::expr::PreciseStatus::NotDetermined) !=
        (r.Undetermined != std::array<bool, 4>{}))
        std::abort();
    return 0;
}
