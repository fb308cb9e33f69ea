#pragma once
// A problem of the NIST StRD nonlinear regression sets, read from NIST's own .dat format: the
// two starting points, the certified parameters with their standard deviations, the certified
// residual sum of squares and standard deviation, and the observations.

#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace velora::test {

struct NistProblem {
    std::vector<double> Start1, Start2, Certified, CertifiedSd;  // b1.. in order
    double Rss = 0.0;
    double ResidualSd = 0.0;
    std::vector<double> X, Y;
};

// nullopt when the file cannot be read or lacks a part.
std::optional<NistProblem> ReadNistProblem(const QString& path);

// The problems whose model f(t) can hold (one predictor, at most 4 parameters), named as their
// files, with the model written in f(t)'s language (b1.. as a1.., x as t).
struct NistModel {
    const char* Name;
    const char16_t* Formula;
};
std::span<const NistModel> NistModels();

}  // namespace velora::test
