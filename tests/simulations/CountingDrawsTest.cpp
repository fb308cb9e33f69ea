// The draws of the counting simulations with the program's generator and fixed seeds. The
// bounds lie six standard deviations or more from the expected values, so any correct generator
// passes and a biased mapping or a wrong probability fails.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/IRandom.h"
#include "simulations/CountingDraws.h"
#include "simulations/HeadlessSimulation.h"
#include "support/SequenceRandom.h"

namespace velora::simulations {
namespace {

TEST(CountingDraws, DieFacesAreUniform) {
    core::SeededRandom random(20240601);
    std::array<int, 6> seen{};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i)
        ++seen[random.Below(DiceFaces)];
    double chi2 = 0.0;
    for (int n : seen)
        chi2 += (n - kDraws / 6.0) * (n - kDraws / 6.0) / (kDraws / 6.0);
    // Chi-square with 5 degrees of freedom.
    EXPECT_LT(chi2, 37.5);
}

TEST(CountingDraws, FullDecayHasTheDiceHalfLife) {
    core::SeededRandom random(7);
    std::vector<double> left{20000};
    while (left.back() > 0 && left.size() < 400)
        left.push_back(ThrowDice(random, static_cast<std::int32_t>(left.back())));
    ASSERT_EQ(left.back(), 0);
    // About 20000 × 5 / 6 ≈ 16667 survive the first period.
    EXPECT_NEAR(left[1], 20000.0 * 5 / 6, 320);
    double before = 0, after = 0;
    for (std::size_t k = 0; k + 1 < left.size(); ++k) {
        before += left[k];
        after += left[k + 1];
    }
    EXPECT_NEAR(after / before, 5.0 / 6.0, 0.006);
    const auto halfLife = EstimatedHalfLife(left, 1.0);
    ASSERT_TRUE(halfLife);
    // A loss of one sixth per period gives a half-life of ln 2 / ln(6/5) ≈ 3.80 periods.
    EXPECT_GE(*halfLife, 3.65);
    EXPECT_LE(*halfLife, 3.95);
}

// Binomial(100, 0.1): mean 10, variance 9. A true Poisson's variance of 10 lies outside.
TEST(CountingDraws, PoissonRunDrawsBinomialCounts) {
    core::SeededRandom random(12345);
    constexpr int kDraws = 10001;
    std::vector<int> counts(kDraws);
    double sum = 0;
    for (int& c : counts) {
        c = BinomialCount(random);
        sum += c;
    }
    const double mean = sum / kDraws;
    double squares = 0;
    for (int c : counts)
        squares += (c - mean) * (c - mean);
    EXPECT_NEAR(mean, 10.0, 0.2);
    // Sample variance, dividing by n - 1.
    EXPECT_NEAR(squares / (kDraws - 1), 9.0, 0.8);

    // Classes {0..4}, 5, ..., 17, {18..100}: 15 classes, 14 degrees of freedom.
    auto pmf = [](int k) {
        // Binomial probability C(100, k) × 0.1^k × 0.9^(100 - k), worked in logarithms through
        // lgamma so that the factorials do not overflow.
        return std::exp(std::lgamma(101.0) - std::lgamma(k + 1.0) - std::lgamma(101.0 - k) +
                        k * std::log(0.1) + (100 - k) * std::log(0.9));
    };
    std::array<double, 15> expected{};
    std::array<int, 15> seen{};
    // The tails are merged into classes 0 and 14 so that every class has a large expected count.
    auto cls = [](int k) { return k <= 4 ? 0 : k >= 18 ? 14 : k - 4; };
    for (int k = 0; k <= 100; ++k)
        expected[cls(k)] += pmf(k) * kDraws;
    for (int c : counts)
        ++seen[cls(c)];
    double chi2 = 0;
    for (int i = 0; i < 15; ++i)
        chi2 += (seen[i] - expected[i]) * (seen[i] - expected[i]) / expected[i];
    EXPECT_LT(chi2, 55.0);
}

TEST(CountingDraws, EveryDieIsOneDrawAndFaceTwoDecays) {
    // Seven dice use seven values, and the two that show face 2 decay, leaving 5.
    test::SequenceRandom random({0, 1, 2, 3, 4, 5, 2});
    EXPECT_EQ(ThrowDice(random, 7), 5);
    EXPECT_EQ(random.Calls, 7);
    // Only the value 9 is a success. Repeated over the 100 trials, half of the values are 9, which
    // gives 50.
    test::SequenceRandom trials({9, 0, 9, 3});
    EXPECT_EQ(BinomialCount(trials), 50);
    EXPECT_EQ(trials.Calls, 100);
}

TEST(CountingDraws, HalfLifeNeedsDecay) {
    const std::vector<double> flat{100, 100, 100};
    EXPECT_FALSE(EstimatedHalfLife(flat, 1.0));
    // The series halves every 10 s, so the half-life is exactly 10, even with the trailing 0 and
    // -100 in the series.
    const std::vector<double> halving{800, 400, 200, 0, -100};
    ASSERT_TRUE(EstimatedHalfLife(halving, 10.0));
    EXPECT_NEAR(*EstimatedHalfLife(halving, 10.0), 10.0, 1e-12);
}

}  // namespace
}  // namespace velora::simulations
