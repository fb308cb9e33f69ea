#include "sound/FourierTransform.h"

#include <fftw3.h>

#include <algorithm>

namespace velora::sound {

struct FourierTransform::Plan {
    explicit Plan(fftwf_plan handle) : Handle(handle) {}
    ~Plan() { fftwf_destroy_plan(Handle); }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;
    fftwf_plan Handle;
};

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
    // Estimated, as the complex plans are: a measured plan costs up to a third of a second per
    // length on first use.
    auto* out = reinterpret_cast<fftwf_complex*>(m_realOut);
    fftwf_plan handle = fftwf_plan_dft_r2c_1d(n, m_realIn, out, FFTW_ESTIMATE);
    if (handle == nullptr)
        return nullptr;
    return m_real.emplace(n, std::make_unique<Plan>(handle)).first->second.get();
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
