#pragma once
// The discrete Fourier transform of the sound view, 64 to 8192 points, unnormalised in both
// directions: of real samples (the spectrum of a recording) and of complex values (the way back
// from an edited spectrum). FFTW does the work in single precision, the precision the spectrum is
// kept in (16-bit samples lose nothing that matters: the error stays near 1e-6 of the largest bin);
// this object owns its plans and aligned buffers, made for each length on first use and reused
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

    // The forward transform of n real values, without a copy on either side: fill the n values
    // RealInput(n) gives, then RealForward(n) gives bins 0..n/2 (the others are their complex
    // conjugates), valid until the next call. Both are empty for a length Transform refuses.
    std::span<float> RealInput(int n);
    std::span<const std::complex<float>> RealForward(int n);

  private:
    struct Plan;
    Plan& PlanFor(int n, Direction direction);
    Plan* RealPlanFor(int n);

    std::map<int, std::unique_ptr<Plan>> m_forward;
    std::map<int, std::unique_ptr<Plan>> m_inverse;
    std::map<int, std::unique_ptr<Plan>> m_real;
    std::complex<float>* m_buffer = nullptr;   // LargestLength entries, FFTW-aligned
    float* m_realIn = nullptr;                 // LargestLength entries, FFTW-aligned
    std::complex<float>* m_realOut = nullptr;  // LargestLength / 2 + 1 entries, FFTW-aligned
};

// True for 64, 128, ..., 8192.
bool IsTransformLength(int n);

}  // namespace velora::sound
