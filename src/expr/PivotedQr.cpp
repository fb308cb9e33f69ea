#include "expr/PivotedQr.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velora::expr {

namespace {

// Between these a sum of squares neither overflowed nor lost anything that matters to
// underflow: squares below the smallest normal double add at most rows * 2.2e-308.
constexpr double kSmallestSafeSum = 1e-250;
constexpr double kLargestSafeSum = 1e300;

}  // namespace

double SafeNorm(const Eigen::Ref<const Eigen::VectorXd>& v) {
    const double sum = v.squaredNorm();
    if (sum >= kSmallestSafeSum && sum <= kLargestSafeSum)
        return std::sqrt(sum);
    return v.blueNorm();
}

void PivotedQr::Compute(const Eigen::MatrixXd& jac, const Eigen::VectorXd& r) {
    using std::abs;
    const Eigen::Index m = jac.rows();
    const Eigen::Index n = jac.cols();
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    m_work.resize(m, n + 1);
    m_work.leftCols(n) = jac;
    m_work.col(n) = r;
    m_norms.resize(n);
    for (Eigen::Index j = 0; j < n; ++j)
        m_norms[j] = SafeNorm(m_work.col(j));
    // Per pivoted position: the norm of the column's remaining part, downdated at each step, and
    // the last one computed directly, which tells when the downdate has lost too many digits.
    Eigen::VectorXd updated = m_norms;
    Eigen::VectorXd direct = m_norms;
    m_columns.setIdentity(n);
    m_qtr.resize(n);
    m_products.resize(n);

    const double downdateLimit = std::sqrt(epsilon);
    for (Eigen::Index k = 0; k < n; ++k) {
        Eigen::Index biggest = 0;
        updated.tail(n - k).maxCoeff(&biggest);
        biggest += k;
        if (biggest != k) {
            m_work.col(k).swap(m_work.col(biggest));
            std::swap(m_columns.indices()[k], m_columns.indices()[biggest]);
            std::swap(updated[k], updated[biggest]);
            std::swap(direct[k], direct[biggest]);
        }

        // The reflection H = I - tau v v^T with v = (1, s * tail) that takes the column's
        // remaining part to (beta, 0, ..., 0); v's tail is left unscaled, and s enters the
        // products instead.
        const Eigen::Index below = m - k - 1;
        const auto tail = m_work.col(k).tail(below);
        const double c0 = m_work(k, k);
        const double tailSquared = below > 0 ? tail.squaredNorm() : 0.0;
        double beta = c0;
        double tau = 0.0;
        double s = 0.0;
        if (tailSquared > std::numeric_limits<double>::min()) {
            beta = std::sqrt(c0 * c0 + tailSquared);
            if (c0 >= 0.0)
                beta = -beta;
            s = 1.0 / (c0 - beta);
            tau = (beta - c0) / beta;
        }
        m_work(k, k) = beta;

        // H applied to the columns to the right and to r, all in one product each way.
        if (tau != 0.0) {
            auto rest = m_work.rightCols(n - k);
            auto products = m_products.head(n - k);
            products.noalias() = rest.bottomRows(below).transpose() * tail;
            products = s * products + rest.row(k).transpose();
            rest.row(k) -= tau * products.transpose();
            rest.bottomRows(below).noalias() -= (tau * s) * tail * products.transpose();
        }
        m_qtr[k] = m_work(k, n);

        for (Eigen::Index j = k + 1; j < n; ++j) {
            if (updated[j] == 0.0)
                continue;
            double t = abs(m_work(k, j)) / updated[j];
            t = std::max((1.0 + t) * (1.0 - t), 0.0);
            if (t * Eigen::numext::abs2(updated[j] / direct[j]) <= downdateLimit) {
                direct[j] = SafeNorm(m_work.col(j).tail(below));
                updated[j] = direct[j];
            } else {
                updated[j] *= std::sqrt(t);
            }
        }
    }

    // Row k of R is row k of the reduced columns (later pivots swap whole columns, R's rows
    // with them).
    m_r = m_work.topLeftCorner(n, n).triangularView<Eigen::Upper>();
    // The rank: the leading columns whose part outside the span of those before them is more
    // than rounding, measured against the column's own norm (the sine of the angle between
    // the column and that span). A threshold against the largest column would also cut off a
    // column that is merely small in its units: a rate of 0.3 beside an amplitude of 1e12.
    m_rank = 0;
    while (m_rank < n && abs(m_r(m_rank, m_rank)) > static_cast<double>(n) * epsilon *
                                                        m_norms[m_columns.indices()[m_rank]])
        ++m_rank;
}

}  // namespace velora::expr
