#pragma once
// The factorisation each step of the least squares method needs: J P = Q R for a tall Jacobian J
// with few columns, by Householder reflections with column pivoting (the largest remaining column
// first, its norm downdated as LAPACK's xGEQP3 does), together with Q^T r for the residuals r and
// the norms of J's columns. Q itself is never formed: each reflection goes to the columns and to
// r as it is made, so J is read once into a working copy and each step passes over it once to
// form the products and once to apply them.

#include <Eigen/Dense>

namespace velora::expr {

class PivotedQr {
  public:
    // What Eigen's parameter search (lmpar2) reads of a factorisation.
    using MatrixType = Eigen::MatrixXd;
    using Scalar = double;
    using Permutation = Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int>;

    // jac has at least as many rows as columns; r as many entries as jac has rows.
    void Compute(const Eigen::MatrixXd& jac, const Eigen::VectorXd& r);

    // R: n x n, upper triangular, its columns in the pivoted order.
    const Eigen::MatrixXd& matrixR() const { return m_r; }
    // Column j of R is column indices()[j] of J.
    const Permutation& colsPermutation() const { return m_columns; }
    // The leading columns of R whose diagonal entry is above n * epsilon times the norm of
    // their column of J: those not dependent on the ones before them, however small.
    Eigen::Index rank() const { return m_rank; }
    // The first n entries of Q^T r.
    const Eigen::VectorXd& QtR() const { return m_qtr; }
    // ||J e_j||, in J's column order.
    const Eigen::VectorXd& ColumnNorms() const { return m_norms; }

  private:
    Eigen::MatrixXd m_work;  // J's columns, then r; reduced in place
    Eigen::MatrixXd m_r;
    Permutation m_columns;
    Eigen::Index m_rank = 0;
    Eigen::VectorXd m_qtr;
    Eigen::VectorXd m_norms;
    Eigen::VectorXd m_products;  // a reflection's products with the columns to its right
};

// The Euclidean norm of v without overflow or underflow: the plain sum of squares where that is
// safe, which it is for any v of moderate size, Eigen's blueNorm otherwise.
double SafeNorm(const Eigen::Ref<const Eigen::VectorXd>& v);

}  // namespace velora::expr
