#pragma once
// The complex discrete Fourier transform of the sound view, 64 to 8192 points, unnormalised in
// both directions. FFTW does the work in single precision, the precision the spectrum is kept
// in (16-bit samples lose nothing that matters: the error stays near 1e-6 of the largest bin);
// this object owns its plans and aligned buffer, made for each length on first use and reused
// after, so a continuous run does not plan on every tick.

#include <complex>
#include <map>
#include <memory>
#include <span>

namespace velora::sound {

enum class Direction { Forward = -1, Inverse = 1 };

class FourierTransform {
  public:
    static constexpr int SmallestLength = 64;
    static constexpr int LargestLength = 8192;

    FourierTransform();
    ~FourierTransform();
    FourierTransform(const FourierTransform&) = delete;
    FourierTransform& operator=(const FourierTransform&) = delete;

    // Transforms data in place; its size must be a power of two from SmallestLength to
    // LargestLength (false, data untouched, otherwise). Forward is exp(-2 pi i jk/n).
    bool Transform(std::span<std::complex<float>> data, Direction direction);

  private:
    struct Plan;
    Plan& PlanFor(int n, Direction direction);

    std::map<int, std::unique_ptr<Plan>> m_forward;
    std::map<int, std::unique_ptr<Plan>> m_inverse;
    std::complex<float>* m_buffer = nullptr;  // LargestLength entries, FFTW-aligned
};

// True for 64, 128, ..., 8192.
bool IsTransformLength(int n);

}  // namespace velora::sound
