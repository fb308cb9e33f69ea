// Arithmetic after painting: the evaluator and the precise fit must start from cleared upper
// vector registers, or every SSE instruction of the evaluation pays for merging them (several times
// slower on processors with AVX). The register state is read with XGETBV, so the check runs only
// where the processor reports which state components are in use.

#include <gtest/gtest.h>

#include <vector>

#include "core/FormulaLines.h"
#include "expr/Evaluator.h"
#include "expr/PreciseFit.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define VELORA_CAN_READ_VECTOR_STATE 1
#endif

namespace velora::expr {
namespace {

#ifdef VELORA_CAN_READ_VECTOR_STATE

constexpr unsigned kUpperHalvesInUse = 1u << 2;  // the AVX component of the XSAVE state

bool CanReadStateInUse() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_AVX) == 0 || (c & bit_OSXSAVE) == 0)
        return false;
    if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d))
        return false;
    return (a & (1u << 2)) != 0;  // XGETBV with ECX = 1
}

unsigned StateInUse() {
    unsigned lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return lo;
}

// What the painting code leaves behind: a 256-bit register with a non-zero upper half.
void DirtyUpperHalves() {
    asm volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
}

TEST(EvaluatorVectorState, EvaluationClearsUpperHalvesLeftInUse) {
    if (!CanReadStateInUse())
        GTEST_SKIP() << "the processor does not report the vector state in use";
    core::FormulaLines lines;
    lines.Line[core::ModelLine].Text = QStringLiteral("2*exp(-t)");
    Evaluator evaluator(lines);
    for (int call = 0; call < 2; ++call) {  // with a fresh parse and with the kept one
        DirtyUpperHalves();
        ASSERT_NE(StateInUse() & kUpperHalvesInUse, 0u);
        ASSERT_TRUE(evaluator.Evaluate(core::ModelLine, 1.0).Ok());
        EXPECT_EQ(StateInUse() & kUpperHalvesInUse, 0u) << "call " << call;
    }
}

TEST(EvaluatorVectorState, PreciseFitClearsUpperHalvesLeftInUse) {
    if (!CanReadStateInUse())
        GTEST_SKIP() << "the processor does not report the vector state in use";
    const std::vector<double> t{0, 1, 2, 3, 4, 5};
    const std::vector<double> y{10, 6.1, 3.6, 2.2, 1.4, 0.8};
    PreciseFitInput input;
    input.Formula = QStringLiteral("a1*exp(-a2*t)");
    input.T = t;
    input.Y = y;
    input.Start = {8, 0.3};
    input.TakesPart = {true, true};
    DirtyUpperHalves();
    ASSERT_NE(StateInUse() & kUpperHalvesInUse, 0u);
    const PreciseFitResult r = FitPrecisely(input);
    EXPECT_EQ(StateInUse() & kUpperHalvesInUse, 0u);
    EXPECT_EQ(r.Status, PreciseStatus::Converged);
}

#endif

}  // namespace
}  // namespace velora::expr
