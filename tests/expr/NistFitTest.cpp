// The fit's "auto" on problems of the NIST Statistical Reference Datasets (nonlinear regression,
// higher difficulty), copied from the StRD files BoxBOD.dat, Rat42.dat and Eckerle4.dat: the
// observations, a starting point and the certified residual sum of squares. Steps are about a
// tenth of the starting values, as the fit window makes them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "expr/FitRun.h"
#include "expr/FitSearch.h"
#include "expr/ModelFunction.h"
#include "support/StateFixture.h"

namespace velora::expr {
namespace {

struct Problem {
    const char* name;  // also the test's name
    const char16_t* formula;
    std::vector<double> x, y;
    std::vector<double> start;  // a1..
    double certifiedRss;
    int pressLimit;
};

const Problem kBoxBOD{"BoxBOD_Start2",
                      u"a1*(1-exp(-a2*t))",
                      {1, 2, 3, 5, 7, 10},
                      {109, 149, 149, 191, 213, 224},
                      {100, 0.75},
                      1.1680088766E+03,
                      10};

const Problem kRat42{"Rat42_Start2",
                     u"a1/(1+exp(a2-a3*t))",
                     {9, 14, 21, 28, 42, 57, 63, 70, 79},
                     {8.930, 10.800, 18.590, 22.330, 39.350, 56.110, 61.730, 64.620, 67.080},
                     {75, 2.5, 0.07},
                     8.0565229338E+00,
                     10};

const std::vector<double> kEckerleX = {
    400.0, 405.0, 410.0, 415.0, 420.0, 425.0, 430.0, 435.0, 436.5, 438.0, 439.5, 441.0,
    442.5, 444.0, 445.5, 447.0, 448.5, 450.0, 451.5, 453.0, 454.5, 456.0, 457.5, 459.0,
    460.5, 462.0, 463.5, 465.0, 470.0, 475.0, 480.0, 485.0, 490.0, 495.0, 500.0};
const std::vector<double> kEckerleY = {
    0.0001575, 0.0001699, 0.0002350, 0.0003102, 0.0004917, 0.0008710, 0.0017418,
    0.0046400, 0.0065895, 0.0097302, 0.0149002, 0.0237310, 0.0401683, 0.0712559,
    0.1264458, 0.2073413, 0.2902366, 0.3445623, 0.3698049, 0.3668534, 0.3106727,
    0.2078154, 0.1164354, 0.0616764, 0.0337200, 0.0194023, 0.0117831, 0.0074357,
    0.0022732, 0.0008800, 0.0004579, 0.0002345, 0.0001586, 0.0001143, 0.0000710};
constexpr char16_t kEckerleModel[] = u"(a1/a2)*exp(-0.5*((t-a3)/a2)^2)";

const Problem kEckerle4Start2{"Eckerle4_Start2", kEckerleModel,    kEckerleX, kEckerleY,
                              {1.5, 5, 450},     1.4635887487E-03, 10};
// From the far start the search must compare each trial with the error of the parameters it
// keeps; compared with the trial before, it is still far above the certified value after 80
// presses.
const Problem kEckerle4Start1{"Eckerle4_Start1", kEckerleModel,    kEckerleX, kEckerleY,
                              {1, 10, 500},      1.4635887487E-03, 10};

void PrintTo(const Problem& p, std::ostream* os) {
    *os << p.name;
}

class NistFit : public test::StateFixture, public ::testing::WithParamInterface<Problem> {};

TEST_P(NistFit, AutoReachesTheCertifiedResidualSumOfSquares) {
    const Problem& p = GetParam();
    PutGraphPoints(state, p.x, p.y);
    auto& m = state.Model;
    m.ModelFormula = QString::fromUtf16(p.formula);
    for (std::size_t j = 0; j < p.start.size(); ++j) {
        const int k = static_cast<int>(j) + 1;
        m.ModelParams[k].Value = p.start[j];
        m.ModelSteps[k] = p.start[j] / 10.0;
    }
    ASSERT_FALSE(ComputeModelValues(state).Failed);
    const auto takesPart = FitParameters(m.ModelFormula);
    int presses = 0;
    FitReport r{true, ErrorSum(state)};
    while (presses < p.pressLimit && r.E > p.certifiedRss * 1.01) {
        r = RunAutoSearch(state, takesPart);
        ASSERT_TRUE(r.Ok) << p.name;
        ++presses;
    }
    EXPECT_LE(r.E, p.certifiedRss * 1.01) << p.name << " after " << presses << " presses";
    EXPECT_GE(r.E, p.certifiedRss * 0.999) << p.name;
    RecordProperty("presses", presses);
}

INSTANTIATE_TEST_SUITE_P(StRD, NistFit,
                         ::testing::Values(kBoxBOD, kRat42, kEckerle4Start2, kEckerle4Start1),
                         [](const auto& problem) { return std::string(problem.param.name); });

}  // namespace
}  // namespace velora::expr
