#pragma once
// The program's source of random integers. The mapping from the generator's 64-bit words to a
// range is our own, so a seed gives the same sequence with every standard library; the
// program seeds it once at start-up from the clock, tests with a fixed seed.

#include <cstdint>
#include <random>

namespace velora::core {

class IRandom {
  public:
    virtual ~IRandom() = default;
    // A uniformly distributed integer 0..n-1 (0 when n is 0).
    virtual std::uint32_t Below(std::uint32_t n) = 0;
};

class SeededRandom final : public IRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
    std::uint32_t Below(std::uint32_t n) override {
        if (n == 0)
            return 0;
        // Rejection keeps every value equally likely: words in the last, partial copy of the
        // range would favour the small values.
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t word = m_engine();
        while (word >= limit)
            word = m_engine();
        return static_cast<std::uint32_t>(word % n);
    }

  private:
    std::mt19937_64 m_engine;
};

}  // namespace velora::core
