// The equivalence-point search on model curves and on data made to break it: a peak at the last
// point, a scan that starts above the threshold, flat and straight data, falling curves, more
// than ten peaks and too few points.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graph/EquivalencePoints.h"
#include "graph/PkUnused.h"
#include "graph/TitrationModel.h"

namespace velora::graph {
namespace {

struct Curve {
    std::vector<double> X{0.0}, Y{0.0};  // index 0 unused
    void Add(double x, double y) {
        X.push_back(x);
        Y.push_back(y);
    }
    // Hands over N = size - 1 points, since index 0 is the dummy, and sets MarkLast to N so the
    // search covers every point.
    EquivalenceResult Find() const {
        EquivalenceInput in;
        in.X = X;
        in.Y = Y;
        in.N = static_cast<std::uint32_t>(X.size() - 1);
        in.MarkLast = in.N;
        return FindEquivalence(in);
    }
};

// A modelled curve for one acid: 25 of acid titrated with up to xmax of base, with the pH computed
// at the n volumes from ModelVolumes.
Curve Model(core::PkValues pk, double xmax, int n) {
    core::TitrationSettings t;
    t.TitrandKind = core::TitrandOneAcid;
    t.PKsAcid1 = pk;
    t.AcidVolume = 25;
    t.BaseVolume = xmax;
    const std::vector<double> v = ModelVolumes(xmax, n);
    std::vector<double> pH(v.size());
    ComputeCurve(t, v, pH);
    Curve c;
    for (std::size_t i = 0; i < v.size(); ++i)
        c.Add(v[i], pH[i]);
    return c;
}

TEST(EquivalencePointsTest, AceticAcidModel) {
    // One pK of 4.76 gives one step, expected at volume 25 near pH 8.74 on a rising curve
    // (Direction 1).
    const EquivalenceResult r = Model({0, 4.76, kOff, kOff, kOff}, 50, DefaultModelPoints).Find();
    ASSERT_EQ(r.Points.size(), 1u);
    EXPECT_NEAR(r.Points[0].Volume, 25.0, 0.005);
    EXPECT_NEAR(r.Points[0].PH, 8.74, 0.02);
    EXPECT_EQ(r.Direction, 1);
}

TEST(EquivalencePointsTest, PhosphoricAcidModelHasTwoVisibleSteps) {
    // With three pK values, only the steps at 25 and 50 are found; the third pK, 12.15, adds no
    // point.
    const EquivalenceResult r = Model({0, 2.15, 7.20, 12.15, kOff}, 100, DefaultModelPoints).Find();
    ASSERT_EQ(r.Points.size(), 2u);
    EXPECT_NEAR(r.Points[0].Volume, 25.0, 0.05);
    EXPECT_NEAR(r.Points[0].PH, 4.70, 0.05);
    EXPECT_NEAR(r.Points[1].Volume, 50.0, 0.05);
    EXPECT_NEAR(r.Points[1].PH, 9.60, 0.1);
}

TEST(EquivalencePointsTest, ScanStartingOnTheFallingFlankRecordsNoFalsePeak) {
    // In 1 mL steps the first slope of acetic acid is above an eighth of the jump.
    const EquivalenceResult r = Model({0, 4.76, kOff, kOff, kOff}, 50, 51).Find();
    // Steps of 1 mL on a 0 to 50 run are coarse, so the volume tolerance widens to 0.5.
    ASSERT_EQ(r.Points.size(), 1u);
    EXPECT_NEAR(r.Points[0].Volume, 25.0, 0.5);
}

TEST(EquivalencePointsTest, PeakAtTheLastPointStaysInsideTheData) {
    Curve c;
    // y = 0.05 i² is steepest at its end, so the largest slope is at the last point, and the
    // reported point must be that point (19, y) and not a place beyond the data.
    for (int i = 0; i < 20; ++i)
        c.Add(i, 0.05 * i * i);
    const EquivalenceResult r = c.Find();
    ASSERT_EQ(r.Points.size(), 1u);
    EXPECT_EQ(r.Points[0].Volume, 19.0);
    EXPECT_EQ(r.Points[0].PH, c.Y.back());
}

TEST(EquivalencePointsTest, FlatAndStraightDataHaveNoPoints) {
    Curve flat, straight;
    for (int i = 0; i < 20; ++i) {
        flat.Add(i, 7.0);
        straight.Add(i, 2.0 + 0.3 * i);
    }
    // Neither curve has a jump: the search still runs (Possible stays true) but finds nothing,
    // which differs from the impossible inputs below.
    for (const Curve* c : {&flat, &straight}) {
        const EquivalenceResult r = c->Find();
        EXPECT_TRUE(r.Possible);
        EXPECT_TRUE(r.Points.empty());
    }
}

TEST(EquivalencePointsTest, FallingCurveIsMirrored) {
    Curve c = Model({0, 4.76, kOff, kOff, kOff}, 50, DefaultModelPoints);
    // Mirroring each pH about 7 turns the curve into a falling one; the point keeps its volume,
    // and its pH becomes 14 - 8.74.
    for (std::size_t i = 1; i < c.Y.size(); ++i)
        c.Y[i] = 14.0 - c.Y[i];
    const EquivalenceResult r = c.Find();
    EXPECT_EQ(r.Direction, -1);
    ASSERT_EQ(r.Points.size(), 1u);
    EXPECT_NEAR(r.Points[0].Volume, 25.0, 0.005);
    EXPECT_NEAR(r.Points[0].PH, 14.0 - 8.74, 0.02);
}

TEST(EquivalencePointsTest, MoreThanTenPeaksKeepTheFirstNineAndTheLast) {
    Curve c;
    // Twelve tanh steps centred at x = 5, 10, ..., 60 on 0 to 65 in 0.05 steps; only ten points
    // are kept, the first nine (5 to 45) and the last (60), so 50 and 55 are dropped.
    for (int i = 0; i <= 1300; ++i) {
        const double x = 0.05 * i;
        double y = 0;
        for (int step = 1; step <= 12; ++step)
            y += std::tanh(4.0 * (x - 5.0 * step));
        c.Add(x, y);
    }
    const EquivalenceResult r = c.Find();
    ASSERT_EQ(r.Points.size(), 10u);
    for (int j = 0; j < 9; ++j)
        EXPECT_NEAR(r.Points[static_cast<std::size_t>(j)].Volume, 5.0 * (j + 1), 1e-3);
    EXPECT_NEAR(r.Points[9].Volume, 60.0, 1e-3);
}

TEST(EquivalencePointsTest, TooFewPointsOrEqualXAreImpossible) {
    Curve few, repeated;
    // Four points are too few, and integer division gives x values 0, 0, 1, 1, 2, 2, 3, 3, whose
    // repeats also make the search impossible.
    for (int i = 0; i < 4; ++i)
        few.Add(i, i);
    for (int i = 0; i < 8; ++i)
        repeated.Add(i / 2, i);
    EXPECT_FALSE(few.Find().Possible);
    EXPECT_FALSE(repeated.Find().Possible);
}

}  // namespace
}  // namespace velora::graph
