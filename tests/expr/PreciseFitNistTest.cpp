// "Præcis fit" on the NIST StRD nonlinear regression problems that f(t) can hold, from both
// certified starts, judged by the log relative error against the certified values: every
// parameter and E to 6 significant digits, every uncertainty and s to 3. BoxBOD's first start
// (a1 = a2 = 1) passes a2 near 88, where f hardly depends on a2: the step's rank must not cut
// a2 off there, or the fit stops on that plateau.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "expr/PreciseFit.h"
#include "support/NistProblem.h"

namespace velora::expr {
namespace {

struct NistCase {
    const char* name;
    const char16_t* formula;
    int start;
};

void PrintTo(const NistCase& c, std::ostream* os) {
    *os << c.name << " start " << c.start;
}

// Digits that agree with the certified value (NIST's log relative error).
double Digits(double value, double certified) {
    const double relative = std::fabs(value - certified) / std::fabs(certified);
    return relative == 0.0 ? 16.0 : -std::log10(relative);
}

class NistPrecise : public ::testing::TestWithParam<NistCase> {};

TEST_P(NistPrecise, ReachesTheCertifiedValues) {
    const NistCase& c = GetParam();
    const auto problem =
        test::ReadNistProblem(QStringLiteral(VELORA_TEST_DATA "/nist-strd/") +
                              QString::fromLatin1(c.name) + QStringLiteral(".dat"));
    ASSERT_TRUE(problem.has_value());
    PreciseFitInput input;
    input.Formula = QString::fromUtf16(c.formula);
    input.T = problem->X;
    input.Y = problem->Y;
    const auto& start = c.start == 1 ? problem->Start1 : problem->Start2;
    for (std::size_t k = 0; k < start.size(); ++k) {
        input.Start[k] = start[k];
        input.TakesPart[k] = true;
    }
    const PreciseFitResult r = FitPrecisely(input);

    ASSERT_EQ(r.Status, PreciseStatus::Converged) << r.Message.toStdString();
    for (std::size_t k = 0; k < start.size(); ++k) {
        EXPECT_GE(Digits(r.Values[k], problem->Certified[k]), 6.0) << "a" << k + 1;
        EXPECT_GE(Digits(r.U[k], problem->CertifiedSd[k]), 3.0) << "u" << k + 1;
    }
    EXPECT_GE(Digits(r.E, problem->Rss), 6.0);
    EXPECT_GE(Digits(r.S, problem->ResidualSd), 3.0);
    EXPECT_EQ(r.Df, static_cast<int>(problem->X.size() - start.size()));
}

INSTANTIATE_TEST_SUITE_P(AllStarts, NistPrecise, ::testing::ValuesIn([] {
                             std::vector<NistCase> cases;
                             for (const test::NistModel& m : test::NistModels()) {
                                 cases.push_back({m.Name, m.Formula, 1});
                                 cases.push_back({m.Name, m.Formula, 2});
                             }
                             return cases;
                         }()),
                         [](const ::testing::TestParamInfo<NistCase>& param) {
                             return std::string(param.param.name) + "_Start" +
                                    std::to_string(param.param.start);
                         });

}  // namespace
}  // namespace velora::expr
