#include "sound/FourierTransform.h"

#include <fftw3.h>

#include <algorithm>

namespace velora::sound {

struct FourierTransform::Plan {
    explicit Plan(fftw_plan handle) : Handle(handle) {}
    ~Plan() { fftw_destroy_plan(Handle); }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;
    fftw_plan Handle;
};

FourierTransform::FourierTransform()
    : m_buffer(static_cast<std::complex<double>*>(
          fftw_malloc(sizeof(std::complex<double>) * LargestLength))) {}

FourierTransform::~FourierTransform() {
    m_forward.clear();
    m_inverse.clear();
    fftw_free(m_buffer);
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
    // by a large fraction of a second for a few per cent of speed.
    auto* buffer = reinterpret_cast<fftw_complex*>(m_buffer);
    const int sign = direction == Direction::Forward ? FFTW_FORWARD : FFTW_BACKWARD;
    auto plan = std::make_unique<Plan>(fftw_plan_dft_1d(n, buffer, buffer, sign, FFTW_ESTIMATE));
    return *plans.emplace(n, std::move(plan)).first->second;
}

bool FourierTransform::Transform(std::span<std::complex<double>> data, Direction direction) {
    const auto n = static_cast<int>(data.size());
    if (!IsTransformLength(n) || m_buffer == nullptr)
        return false;
    Plan& plan = PlanFor(n, direction);
    std::copy(data.begin(), data.end(), m_buffer);
    fftw_execute(plan.Handle);
    std::copy(m_buffer, m_buffer + n, data.begin());
    return true;
}

}  // namespace velora::sound
