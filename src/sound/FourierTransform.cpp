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
    // For n real values: exp(-2 pi i k/n) / 2 for k = 0 .. n/2 - 1.
    std::vector<float> Twiddles;  // real and imaginary parts in turn
};

namespace {

// The transform X of n real values x from the transform Z of the n/2 complex values
// x[2j] + i x[2j+1], in place: Z[0..n/2-1] in bins 0..n/2-1 becomes X[0..n/2]. With E and O the
// transforms of the even and the odd values, E[k] = (Z[k] + conj Z[n/2-k]) / 2,
// O[k] = (Z[k] - conj Z[n/2-k]) / 2i and X[k] = E[k] + exp(-2 pi i k/n) O[k]; bins k and n/2-k
// are made together from the same two values of Z.
void SplitRealTransform(float* bins, int n, const float* twiddles) {
    const int half = n / 2;
    const float z0 = bins[0], z1 = bins[1];
    bins[0] = z0 + z1;
    bins[1] = 0.0f;
    bins[2 * half] = z0 - z1;
    bins[2 * half + 1] = 0.0f;
    // Bins k and k + 1 together with n/2 - k and n/2 - k - 1, as vectors of two complex values.
    // The bin from a = Z[k], h = Z[n/2-k] and t = exp(-2 pi i k/n) / 2 is E + 2t O with
    // 2 E = a + conj h = (s_r, d_i) and 2 O = (a - conj h) / i = (s_i, -d_r), s = a + h and
    // d = a - h.
    using Quad = float __attribute__((vector_size(16)));
    auto load = [](const float* v) {
        Quad q;
        std::memcpy(&q, v, sizeof q);
        return q;
    };
    auto bin = [](Quad a, Quad h, Quad t) {
        const Quad sum = a + h, difference = a - h;
        const Quad even = __builtin_shufflevector(sum, difference, 0, 5, 2, 7);
        const Quad odd = __builtin_shufflevector(sum, -difference, 1, 4, 3, 6);
        const Quad tr = __builtin_shufflevector(t, t, 0, 0, 2, 2);
        const Quad ti = __builtin_shufflevector(t, t, 1, 1, 3, 3);
        // i times odd: (-odd_i, odd_r).
        const Quad turned = __builtin_shufflevector(odd, -odd, 5, 0, 7, 2);
        return 0.5f * even + (tr * odd + ti * turned);
    };
    // The two complex values exchanged.
    auto swap = [](Quad q) { return __builtin_shufflevector(q, q, 2, 3, 0, 1); };
    int k = 1;
    for (; 2 * k + 2 < half; k += 2) {
        float* low = bins + 2 * k;
        float* high = bins + 2 * (half - k - 1);
        const Quad l = load(low), h = swap(load(high));
        const Quad lowOut = bin(l, h, load(twiddles + 2 * k));
        const Quad highTwiddles = swap(load(twiddles + 2 * (half - k - 1)));
        const Quad highOut = swap(bin(h, l, highTwiddles));
        std::memcpy(low, &lowOut, sizeof lowOut);
        std::memcpy(high, &highOut, sizeof highOut);
    }
    // The bins left near the middle, one at a time in the vectors' first halves.
    for (; k <= half / 2; ++k) {
        float* low = bins + 2 * k;
        float* high = bins + 2 * (half - k);
        const Quad l{low[0], low[1], 0.0f, 0.0f}, h{high[0], high[1], 0.0f, 0.0f};
        const int j = half - k;
        const Quad lowOut = bin(l, h, Quad{twiddles[2 * k], twiddles[2 * k + 1], 0.0f, 0.0f});
        const Quad highOut = bin(h, l, Quad{twiddles[2 * j], twiddles[2 * j + 1], 0.0f, 0.0f});
        low[0] = lowOut[0];
        low[1] = lowOut[1];
        high[0] = highOut[0];
        high[1] = highOut[1];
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
    for (int k = 0; k < n / 2; ++k) {
        // The index as a fraction of a turn is exact; the angle is taken in double precision.
        const double angle = -2.0 * std::numbers::pi * k / n;
        plan->Twiddles[static_cast<std::size_t>(2 * k)] = static_cast<float>(0.5 * std::cos(angle));
        plan->Twiddles[static_cast<std::size_t>(2 * k + 1)] =
            static_cast<float>(0.5 * std::sin(angle));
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
