// The least squares step's factorisation against Eigen's column-pivoted QR on small tall
// matrices: the same column order, R's rows up to their signs with Q^T r, and the
// least squares solution R gives; the rank by each column's angle to those before it; column
// norms that neither overflow nor underflow.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "expr/PivotedQr.h"

namespace velora::expr {
namespace {

struct TallMatrix {
    const char* name;
    int rows;
    int cols;
    Eigen::Index rank;
    std::function<double(int, int)> entry;
};

// Columns whose norms grow from left to right, so that every step swaps.
double Growing(int i, int j) {
    return std::pow(10.0, j) * std::sin(1.3 * (i + 1) * (j + 1) + 0.2 * j) + 0.01 * i * j;
}

TEST(PivotedQr, MatchesEigensColumnPivotedQr) {
    const TallMatrix cases[] = {
        {"full rank, a swap at every step", 40, 4, 4, Growing},
        {"square", 3, 3, 3,
         [](int i, int j) { return 1.0 / (i + j + 1.0) + (i == j ? 2.0 : 0.0); }},
        {"one column", 7, 1, 1, [](int i, int) { return i - 3.0; }},
        {"a zero column", 20, 3, 2, [](int i, int j) { return j == 1 ? 0.0 : Growing(i, j); }},
        {"two proportional columns", 25, 4, 3,
         [](int i, int j) { return j == 3 ? -2.0 * Growing(i, 0) : Growing(i, j); }},
        {"a tiny column proportional to another", 30, 3, 2,
         [](int i, int j) { return j == 2 ? 1e-20 * Growing(i, 0) : Growing(i, j); }},
        // Small in its units, not dependent: Eigen's threshold, relative to the largest column,
        // would count it out.
        {"a tiny column of its own", 30, 3, 3,
         [](int i, int j) { return j == 2 ? 1e-20 * Growing(i, 3) : Growing(i, j); }},
    };
    for (const TallMatrix& c : cases) {
        SCOPED_TRACE(c.name);
        Eigen::MatrixXd jac(c.rows, c.cols);
        Eigen::VectorXd r(c.rows);
        for (int i = 0; i < c.rows; ++i) {
            r[i] = std::cos(0.7 * i) + 0.5;
            for (int j = 0; j < c.cols; ++j)
                jac(i, j) = c.entry(i, j);
        }
        const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> eigen(jac);
        PivotedQr qr;
        qr.Compute(jac, r);

        ASSERT_EQ(qr.rank(), c.rank);
        EXPECT_EQ(qr.colsPermutation().indices(), eigen.colsPermutation().indices());
        const double scale = jac.norm();
        const Eigen::MatrixXd eigenR =
            eigen.matrixQR().topRows(c.cols).triangularView<Eigen::Upper>();
        const Eigen::VectorXd eigenQtr = (eigen.householderQ().adjoint() * r).head(c.cols);
        for (Eigen::Index i = 0; i < qr.rank(); ++i) {
            // Each row of R, and its entry of Q^T r, is fixed up to its sign; those below the
            // rank come from rounding alone.
            const double sign = (qr.matrixR()(i, i) < 0) == (eigenR(i, i) < 0) ? 1.0 : -1.0;
            for (int j = 0; j < c.cols; ++j)
                EXPECT_NEAR(qr.matrixR()(i, j), sign * eigenR(i, j), 1e-12 * scale) << i << j;
            EXPECT_NEAR(qr.QtR()[i], sign * eigenQtr[i], 1e-12 * r.norm()) << i;
        }
        for (int j = 0; j < c.cols; ++j)
            EXPECT_NEAR(qr.ColumnNorms()[j], jac.col(j).norm(), 1e-14 * scale) << j;

        if (qr.rank() == c.cols && eigen.rank() == c.cols) {
            // The least squares solution of J x = r from R and Q^T r.
            const Eigen::VectorXd z = qr.matrixR().triangularView<Eigen::Upper>().solve(qr.QtR());
            const Eigen::VectorXd x = qr.colsPermutation() * z;
            const Eigen::VectorXd expected = eigen.solve(r);
            EXPECT_LT((x - expected).norm(), 1e-10 * expected.norm());
        }
    }
}

TEST(PivotedQr, NormsOfTinyAndHugeEntries) {
    const double values[] = {1e-170, 1e170, 0.0};
    for (const double v : values) {
        Eigen::VectorXd x = Eigen::VectorXd::Constant(100, v);
        EXPECT_NEAR(SafeNorm(x), 10.0 * v, 1e-13 * v) << v;
    }
}

}  // namespace
}  // namespace velora::expr
