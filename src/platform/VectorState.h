#pragma once
// Clearing the upper halves of the vector registers before heavy arithmetic. Code that runs
// while the GUI starts and paints can leave them in use; on processors with AVX every later
// SSE instruction (the evaluator, the maths library) then pays for merging them, which makes
// the arithmetic several times slower until something clears them. The program is built for
// the plain x86-64 baseline, so the instruction is chosen at run time and is never executed on
// a processor without AVX, where there is nothing to clear.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace velora::platform {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) inline void ClearUpperVectorStateWithAvx() {
    _mm256_zeroupper();
}
#endif

// Cheap enough to call once per evaluation: a test of a bit the run-time library filled in at
// start-up, and one instruction.
inline void ClearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("avx"))
        ClearUpperVectorStateWithAvx();
#endif
}

}  // namespace velora::platform
