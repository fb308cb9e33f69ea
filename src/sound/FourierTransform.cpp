#include "sound/FourierTransform.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace velora::sound {

struct FourierTransform::Plan {
    explicit Plan(fftwf_plan handle) : Handle(handle) {}
    ~Plan() { fftwf_destroy_plan(Handle); }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;
    fftwf_plan Handle;
    // For n real values: exp(-2 pi i k/n) / 2 for k = 0 .. n/2 - 1, the n/2 real parts first,
    // then the n/2 imaginary parts.
    std::vector<float> Twiddles;
};

namespace {

// The transform X of n real values x from the transform Z of the n/2 complex values
// x[2j] + i x[2j+1], in place: Z[0..n/2-1] in bins 0..n/2-1 becomes X[0..n/2]. With
// a = Z[k], h = Z[n/2-k], s = a + h, d = a - h and w = exp(-2 pi i k/n) = c + i s':
//   X[k]     = (s_r + u) / 2 + i (d_i + v) / 2,
//   X[n/2-k] = (s_r - u) / 2 + i (v - d_i) / 2,
// with u = c s_i + s' d_r and v = s' s_i - c d_r, so bins k and n/2-k are made together. The
// twiddles hold c/2 for k = 0 .. n/2-1, then s'/2.
void SplitRealTransform(float* bins, int n, const float* twiddles) {
    const int half = n / 2;
    const float* cosines = twiddles;
    const float* sines = twiddles + half;
    const float z0 = bins[0], z1 = bins[1];
    bins[0] = z0 + z1;
    bins[1] = 0.0f;
    bins[2 * half] = z0 - z1;
    bins[2 * half + 1] = 0.0f;
    // Four bins from the low end and the four mirrored ones from the high end at a time, their
    // real and imaginary parts gathered into vectors of their own: one shuffle per bin.
    using Quad = float __attribute__((vector_size(16)));
    auto load = [](const float* v) {
        Quad q;
        std::memcpy(&q, v, sizeof q);
        return q;
    };
    auto store = [](float* v, Quad q) { std::memcpy(v, &q, sizeof q); };
    int k = 1;
    for (; k + 3 < half - k - 3; k += 4) {
        float* low = bins + 2 * k;
        float* high = bins + 2 * (half - k - 3);
        const Quad l0 = load(low), l1 = load(low + 4);
        const Quad h0 = load(high), h1 = load(high + 4);
        // The high bins in reverse order, so that lane j of both holds a pair k + j, n/2 - k - j.
        const Quad lr = __builtin_shufflevector(l0, l1, 0, 2, 4, 6);
        const Quad li = __builtin_shufflevector(l0, l1, 1, 3, 5, 7);
        const Quad hr = __builtin_shufflevector(h1, h0, 2, 0, 6, 4);
        const Quad hi = __builtin_shufflevector(h1, h0, 3, 1, 7, 5);
        const Quad c = load(cosines + k), s = load(sines + k);
        const Quad sr = 0.5f * (lr + hr), si = li + hi, dr = lr - hr, di = 0.5f * (li - hi);
        const Quad u = c * si + s * dr, v = s * si - c * dr;
        const Quad xr = sr + u, xi = di + v, yr = sr - u, yi = v - di;
        store(low, __builtin_shufflevector(xr, xi, 0, 4, 1, 5));
        store(low + 4, __builtin_shufflevector(xr, xi, 2, 6, 3, 7));
        store(high, __builtin_shufflevector(yr, yi, 3, 7, 2, 6));
        store(high + 4, __builtin_shufflevector(yr, yi, 1, 5, 0, 4));
    }
    // The pairs left near the middle, one at a time (the middle bin is its own pair).
    for (; k <= half / 2; ++k) {
        float* low = bins + 2 * k;
        float* high = bins + 2 * (half - k);
        const float sr = 0.5f * (low[0] + high[0]), si = low[1] + high[1];
        const float dr = low[0] - high[0], di = 0.5f * (low[1] - high[1]);
        const float u = cosines[k] * si + sines[k] * dr, v = sines[k] * si - cosines[k] * dr;
        low[0] = sr + u;
        low[1] = di + v;
        high[0] = sr - u;
        high[1] = v - di;
    }
}

}  // namespace

FourierTransform::FourierTransform()
    : m_buffer(static_cast<std::complex<float>*>(
          fftwf_malloc(sizeof(std::complex<float>) * LargestLength))),
      m_realIn(static_cast<float*>(fftwf_malloc(sizeof(float) * LargestLength))),
      m_realOut(static_cast<std::complex<float>*>(
          fftwf_malloc(sizeof(std::complex<float>) * (LargestLength / 2 + 1)))) {}

FourierTransform::~FourierTransform() {
    m_forward.clear();
    m_inverse.clear();
    m_real.clear();
    fftwf_free(m_buffer);
    fftwf_free(m_realIn);
    fftwf_free(m_realOut);
}

bool IsTransformLength(int n) {
    return n >= FourierTransform::SmallestLength && n <= FourierTransform::LargestLength &&
           (n & (n - 1)) == 0;
}

FourierTransform::Plan& FourierTransform::PlanFor(int n, Direction direction) {
    auto& plans = direction == Direction::Forward ? m_forward : m_inverse;
    auto it = plans.find(n);
    if (it != plans.end())
        return *it->second;
    // Estimated plans cost microseconds to make; measured ones would stall the first spectrum
    // of each length by a large fraction of a second to gain a third of 20 microseconds.
    auto* buffer = reinterpret_cast<fftwf_complex*>(m_buffer);
    const int sign = direction == Direction::Forward ? FFTW_FORWARD : FFTW_BACKWARD;
    auto plan = std::make_unique<Plan>(fftwf_plan_dft_1d(n, buffer, buffer, sign, FFTW_ESTIMATE));
    return *plans.emplace(n, std::move(plan)).first->second;
}

FourierTransform::Plan* FourierTransform::RealPlanFor(int n) {
    if (!IsTransformLength(n) || m_realIn == nullptr || m_realOut == nullptr)
        return nullptr;
    auto it = m_real.find(n);
    if (it != m_real.end())
        return it->second.get();
    // The n real values are transformed as n/2 complex ones, and the bins of the real transform
    // split from those. Estimated, as the complex plans are: a measured plan costs up to a third
    // of a second per length on first use, and FFTW's estimated real-to-complex plan is slower
    // than a measured one by a third, where its estimated complex plan of half the length and
    // the split are not.
    auto* in = reinterpret_cast<fftwf_complex*>(m_realIn);
    auto* out = reinterpret_cast<fftwf_complex*>(m_realOut);
    fftwf_plan handle = fftwf_plan_dft_1d(n / 2, in, out, FFTW_FORWARD, FFTW_ESTIMATE);
    if (handle == nullptr)
        return nullptr;
    auto plan = std::make_unique<Plan>(handle);
    plan->Twiddles.resize(static_cast<std::size_t>(n));
    const auto half = static_cast<std::size_t>(n / 2);
    for (std::size_t k = 0; k < half; ++k) {
        // The index as a fraction of a turn is exact; the angle is taken in double precision.
        const double angle = -2.0 * std::numbers::pi * static_cast<double>(k) / n;
        plan->Twiddles[k] = static_cast<float>(0.5 * std::cos(angle));
        plan->Twiddles[half + k] = static_cast<float>(0.5 * std::sin(angle));
    }
    return m_real.emplace(n, std::move(plan)).first->second.get();
}

std::span<float> FourierTransform::RealInput(int n) {
    if (RealPlanFor(n) == nullptr)
        return {};
    return {m_realIn, static_cast<std::size_t>(n)};
}

std::span<const std::complex<float>> FourierTransform::RealForward(int n) {
    Plan* plan = RealPlanFor(n);
    if (plan == nullptr)
        return {};
    fftwf_execute(plan->Handle);
    SplitRealTransform(reinterpret_cast<float*>(m_realOut), n, plan->Twiddles.data());
    return {m_realOut, static_cast<std::size_t>(n / 2 + 1)};
}

bool FourierTransform::Transform(std::span<std::complex<float>> data, Direction direction) {
    const auto n = static_cast<int>(data.size());
    if (!IsTransformLength(n) || m_buffer == nullptr)
        return false;
    Plan& plan = PlanFor(n, direction);
    // A plan runs on any array aligned as the one it was made for; others go through ours.
    auto* values = reinterpret_cast<float*>(data.data());
    if (fftwf_alignment_of(values) == fftwf_alignment_of(reinterpret_cast<float*>(m_buffer))) {
        auto* in = reinterpret_cast<fftwf_complex*>(data.data());
        fftwf_execute_dft(plan.Handle, in, in);
        return true;
    }
    std::copy(data.begin(), data.end(), m_buffer);
    fftwf_execute(plan.Handle);
    std::copy(m_buffer, m_buffer + n, data.begin());
    return true;
}

}  // namespace velora::sound
