// The titration commands on the state: the model as graph 1 or over a measured curve, the
// population table, the pK lines and memo summary, the equivalence command and the field checks.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "core/MeasurementCycle.h"
#include "core/StoreOperations.h"
#include "graph/PkUnused.h"
#include "graph/TitrationCommands.h"
#include "graph/TitrationFields.h"
#include "graph/TitrationLines.h"
#include "graph/TitrationOverlay.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

class TitrationCommandsTest : public test::StateFixture {
  protected:
    // The TitrationModelOff hook is emptied and then refilled to call TitrationModelOff on this
    // fixture's state.
    void SetUp() override {
        auto& off = state.AnalysisHooks().TitrationModelOff;
        off.Clear();
        off.Fill([this] { TitrationModelOff(state); });
        state.Config.DecimalSeparator = u',';
    }
    // Gives one acid with pKs 4.76 and the other pK slots kOff, 25 mL of acid and a base axis of
    // 50 mL.
    void AceticAcid() {
        auto& t = state.Titration;
        t.TitrandKind = core::TitrandOneAcid;
        t.PKsAcid1 = {0, 4.76, kOff, kOff, kOff};
        t.AcidVolume = 25;
        t.BaseVolume = 50;
    }
    // A measured pH curve of n points from 0 to 50 mL.
    void MeasuredCurve(std::uint32_t n) {
        auto& s = state.Store;
        for (std::uint32_t i = 1; i <= n; ++i) {
            s.XData[i] = s.XRaw[i] = 50.0 * (i - 1) / (n - 1);
            // The pH rises from 3 to 11 along a logistic step whose midpoint, pH 7, lies at 25 mL.
            s.YData[1][i] = s.YRaw[1][i] = 3.0 + 8.0 / (1.0 + std::exp(25.0 - s.XData[i]));
        }
        s.PointCount = n;
        // The whole range covers the n points, and differentiation is allowed, as the equivalence
        // search may need.
        core::SetWholeRange(state, n);
        s.YName = QStringLiteral("pH");
        state.Analysis.DifferentiationPossible = true;
    }
};

TEST_F(TitrationCommandsTest, DefaultModelBecomesGraphOne) {
    ASSERT_TRUE(OpenTitrationModel(state));
    state.Titration.TitrandKind = core::TitrandOneAcid;
    // The default model gives 2198 points over 0..100 mL. Index 1100 lies at 1099·100/2197 ≈ 50.02
    // mL, and raw and shown y agree.
    ComputeTitrationCurve(state);
    const auto& s = state.Store;
    EXPECT_EQ(s.PointCount, 2198u);
    EXPECT_EQ(s.XData[2198], 100.0);
    EXPECT_NEAR(s.YData[1][1], 3.0, 0.02);
    EXPECT_NEAR(s.YData[1][1100], 5.0, 0.02);  // 50 mL
    EXPECT_EQ(s.YRaw[1][1100], s.YData[1][1100]);
    EXPECT_EQ(s.XName, QStringLiteral("V/mL"));
    EXPECT_EQ(s.YName, QStringLiteral("pH"));
    EXPECT_EQ(state.Shell.PanelMode, core::ModeTitration);
    EXPECT_TRUE(state.Analysis.TitrationModelOn);
    EXPECT_FALSE(state.Titration.ModelOnData);
}

TEST_F(TitrationCommandsTest, ModelOverAFinishedRunKeepsTheMeasuredPoints) {
    MeasuredCurve(30);
    core::MeasurementCycle cycle;
    // StopRun marks the curve finished, so OpenTitrationModel lays the model over the data instead
    // of replacing it.
    cycle.StopRun(state);  // the end of a run marks the curve as finished
    ASSERT_TRUE(state.Store.CurveDataReady);
    ASSERT_TRUE(OpenTitrationModel(state));
    EXPECT_TRUE(state.Titration.ModelOnData);
    AceticAcid();
    ComputeTitrationCurve(state);
    // The 30 measured points stay, and the model goes to ModelF: about 2.88 at 0 mL against the
    // measured 3.0.
    EXPECT_EQ(state.Store.PointCount, 30u);
    EXPECT_NEAR(state.Store.YData[1][1], 3.0, 1e-3);
    EXPECT_NEAR(state.Store.ModelF[1], 2.88, 0.01);
    EXPECT_EQ(state.Graphics.ModelShown, 1);
    // A second press takes the model off the data again.
    EXPECT_FALSE(OpenTitrationModel(state));
    EXPECT_EQ(state.Graphics.ModelShown, 0);
    EXPECT_FALSE(state.Analysis.TitrationModelOn);
}

TEST_F(TitrationCommandsTest, DeletingTheDataUntiesTheModel) {
    MeasuredCurve(30);
    state.Store.CurveDataReady = true;
    ASSERT_TRUE(OpenTitrationModel(state));
    ASSERT_TRUE(state.Titration.ModelOnData);
    // The dialog answers OK to ClearAll's question. After the data is gone the model is no longer
    // tied to it, and computing gives the default 2198-point curve again.
    dialog.Answer(core::ResultOK);
    core::ClearAll(state);
    ASSERT_EQ(state.Store.PointCount, 0u);
    EXPECT_FALSE(state.Titration.ModelOnData);
    ComputeTitrationCurve(state);
    EXPECT_EQ(state.Store.PointCount, 2198u);
    EXPECT_EQ(state.Store.XData[2198], 100.0);
}

TEST_F(TitrationCommandsTest, PopulationOfAceticAcid) {
    AceticAcid();
    OpenTitrationModel(state);
    ComputeTitrationCurve(state);
    ASSERT_TRUE(PopulationToTable(state));
    const auto& table = state.TableData;
    EXPECT_EQ(table.Cells[3][1], QStringLiteral("A"));
    EXPECT_EQ(table.Cells[4][1], QStringLiteral("A1-"));
    // With 2198 points over 0..50 mL, index 550 lies at 549·50/2197 ≈ 12.49 mL. That is half the
    // 25 mL equivalence, where A and A1- are 50 % each.
    const std::uint32_t half = 550;  // 12.5 mL of 0..50 in 2198 points
    EXPECT_NEAR(state.Store.XData[half], 12.5, 0.02);
    EXPECT_NEAR(table.ColumnValues[3][half], 50.0, 0.5);
    EXPECT_NEAR(table.ColumnValues[4][half], 50.0, 0.5);
    // Every 97th point is checked: the two populations always sum to 100 %.
    for (std::uint32_t i = 1; i <= state.Store.PointCount; i += 97)
        EXPECT_NEAR(table.ColumnValues[3][i] + table.ColumnValues[4][i], 100.0, 1e-9);
}

TEST_F(TitrationCommandsTest, PopulationRefusals) {
    struct Case {
        std::uint16_t Kind;
        double AcidConc;
        bool Computed;
        const char* Message;
    } cases[] = {
        {core::TitrandOneAcid, 0.1, false, "Beregn først pH-kurve i Model"},
        {core::TitrandTwoAcids, 0.1, true, "Der regnes kun på én syre!"},
        {core::TitrandOneAcid, 0.0, true, "Syrens koncentration er 0"},
    };
    for (const Case& c : cases) {
        // ModelF is zeroed each time, so the first case, which skips ComputeTitrationCurve, has no
        // computed curve.
        state.Store.ModelF.Fill(0.0);
        AceticAcid();
        state.Titration.TitrandKind = c.Kind;
        state.Titration.AcidConc = c.AcidConc;
        if (c.Computed)
            ComputeTitrationCurve(state);
        EXPECT_FALSE(PopulationToTable(state));
        ASSERT_FALSE(dialog.Texts().isEmpty());
        EXPECT_EQ(dialog.Texts().back(), QString::fromUtf8(c.Message));
    }
}

TEST_F(TitrationCommandsTest, PkLinesOfPhosphoricAcid) {
    auto& t = state.Titration;
    t.TitrandKind = core::TitrandOneAcid;
    t.PKsAcid1 = {0, 2.15, 7.20, 12.15, kOff};
    t.AcidVolume = 25;
    core::AxisFrame frame;
    frame.xmin = -5;
    frame.ymax = 14;
    // Three pK values give three vertical lines at equivalence volumes 25, 50 and 75 up to ymax
    // 14. They also give three horizontal lines at the pKs, running from xmin -5 to the half
    // volumes 12.5, 37.5 and 62.5.
    std::vector<PkSegment> lines = PkSegments(t, frame, false, u',');
    ASSERT_EQ(lines.size(), 6u);
    const double volumes[] = {25, 50, 75}, pk[] = {2.15, 7.20, 12.15}, ends[] = {12.5, 37.5, 62.5};
    for (int i = 0; i < 3; ++i) {
        const PkSegment& v = lines[static_cast<std::size_t>(i)];
        EXPECT_TRUE(v.Vertical);
        EXPECT_EQ(v.X1, volumes[i]);
        EXPECT_EQ(v.Y2, 14.0);
        const PkSegment& h = lines[static_cast<std::size_t>(i + 3)];
        EXPECT_FALSE(h.Vertical);
        EXPECT_EQ(h.Y1, pk[i]);
        EXPECT_EQ(h.X1, -5.0);
        EXPECT_EQ(h.X2, ends[i]);
    }
    EXPECT_EQ(lines[0].Label, QStringLiteral("25,00"));
    EXPECT_EQ(lines[4].Label, QStringLiteral("7,20"));
    // With the derivative shown only three lines remain; with a zero base concentration there are
    // none.
    EXPECT_EQ(PkSegments(t, frame, true, u',').size(), 3u);  // derivative shown
    t.BaseConc = 0;
    EXPECT_TRUE(PkSegments(t, frame, false, u',').empty());
}

TEST_F(TitrationCommandsTest, SecondBaseLinesStandAtFourteenMinusPkb) {
    auto& t = state.Titration;
    t.TitrandKind = core::TitrandTwoBases;
    t.PKbBase1 = {0, 4.75, kOff, kOff, kOff};
    t.PKbBase2 = {0, 3.38, kOff, kOff, kOff};
    t.BaseVolume = 20;
    // The second base's lines stand at 14 - pKb: 14 - 4.75 = 9.25 and 14 - 3.38 = 10.62, with a
    // half volume of 20/2 = 10.
    const std::vector<PkSegment> lines = PkSegments(t, core::AxisFrame{}, false, u'.');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NEAR(lines[2].Y1, 9.25, 1e-12);
    EXPECT_NEAR(lines[3].Y1, 10.62, 1e-12);
    EXPECT_EQ(lines[3].Label, QStringLiteral("10.62"));
    EXPECT_EQ(lines[3].X2, 10.0);
}

TEST_F(TitrationCommandsTest, MemoSummaryOfTheDefaults) {
    AddMemoSummary(state);
    EXPECT_EQ(memo.Lines(), (QStringList{QStringLiteral("Titrering af syre:"),
                                         QStringLiteral("Vol/mL 100,000  c/M 0,100000"),
                                         QStringLiteral("pKs1   5,00,  Vækv1 100,00"),
                                         QStringLiteral("base konc: c/M 0,1000")}));
    state.Titration.BaseConc = 0;
    // With a zero base concentration the pKs line loses its equivalence volume.
    EXPECT_EQ(MemoSummary(state.Titration, u',')[2], QStringLiteral("pKs1   5,00"));
}

TEST_F(TitrationCommandsTest, EquivalenceCommandWritesTheMemoAndToggles) {
    // The 201-point logistic curve jumps once, at 25 mL and pH 7. The first toggle finds that
    // point and writes it; the second toggle removes it.
    MeasuredCurve(201);
    EXPECT_TRUE(ToggleEquivalencePoints(state));
    EXPECT_EQ(state.Titration.EqCount, 1);
    EXPECT_EQ(memo.Lines(), (QStringList{QStringLiteral("Ækvivalenspunkter:"),
                                         QStringLiteral("Nr 1: (Vækv, pH)= (25,00, 7,00)")}));
    EXPECT_FALSE(ToggleEquivalencePoints(state));
    EXPECT_EQ(state.Titration.EqCount, 0);
}

TEST_F(TitrationCommandsTest, EquivalenceRefusals) {
    struct Case {
        std::uint32_t Points;
        const char* YName;
        std::uint16_t Transform;
        const char* Message;
    } cases[] = {
        {4, "pH", 0, "Beregning af ækvivalens ikke mulig"},
        {50, "pH", 1, "Beregning af ækvivalens ikke mulig\r\nVælg almindelige akser"},
        {50, "U/V", 0, "Ækvivalens beregnes kun for pH-målinger\r\ndvs der skal stå pH på y-aksen"},
    };
    for (const Case& c : cases) {
        // The cases are 4 points, too few; a transformed axis; and a y axis not named pH. Each
        // must fail, set OperationFailed and name its reason.
        MeasuredCurve(c.Points);
        state.Store.YName = QString::fromUtf8(c.YName);
        state.Store.AxisTransform = c.Transform;
        EXPECT_FALSE(FindEquivalencePoints(state));
        EXPECT_EQ(state.Store.OperationFailed, 1);
        EXPECT_EQ(dialog.Texts().back(), QString::fromUtf8(c.Message));
    }
    MeasuredCurve(50);
    state.Store.AxisTransform = 0;
    // With a flat raw pH of 7 there is no jump, so no equivalence point is found.
    for (std::uint32_t i = 1; i <= 50; ++i)
        state.Store.YRaw[1][i] = 7.0;
    EXPECT_FALSE(FindEquivalencePoints(state));
    EXPECT_EQ(dialog.Texts().back(),
              QStringLiteral("Ingen ækvivalenspunkter!\n\rPrøv differentiation"));
}

TEST(TitrationFieldsTest, FieldsAreReadLikeTheWindowReadsThem) {
    struct Case {
        const char* Text;
        FieldRange Range;
        std::optional<double> Value;
    } cases[] = {
        {"12,5", VolumeRange, 12.5},
        {" 1 2 . ", VolumeRange, 12.0},
        {"0", VolumeRange, std::nullopt},
        {"0", ConcentrationRange, 0.0},
        {"1000", VolumeRange, std::nullopt},
        {"999.9999", XmaxAcidRange, 999.9999},
        {"abc", ConcentrationRange, std::nullopt},
        {"", ConcentrationRange, std::nullopt},
        {"-20", TitrantPkRange, -20.0},
        {"-20.1", TitrantPkRange, std::nullopt},
        {"1e2", VolumeRange, 100.0},
    };
    // A comma reads as a decimal point, spaces and a trailing point are dropped, and exponents are
    // read. 0 is refused for a volume but kept for a concentration, 1000 is past the volume range,
    // and -20 is the titrant pK's lowest accepted value.
    for (const Case& c : cases)
        EXPECT_EQ(ReadModelField(QString::fromUtf8(c.Text), c.Range), c.Value) << c.Text;
}

// The model's equivalence-volume line and a measured equivalence point at the same volume
// both carry the volume as a label; neither is written over the other.
TEST_F(TitrationCommandsTest, LabelsAtTheSameVolumeDoNotOverprint) {
    // The measured jump and the model's equivalence both fall at 25 mL, so their labels would land
    // on the same spot.
    MeasuredCurve(201);
    AceticAcid();
    auto& t = state.Titration;
    t.AcidConc = 0.1;
    t.BaseConc = 0.1;  // the model's equivalence at 25 mL, where the curve jumps
    ASSERT_TRUE(ToggleEquivalencePoints(state));
    t.ShowPk = 1;
    state.Graphics.Frame = core::AxisFrame{-5, 50, 0, 5, 0, 14, 0, 1};
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawTarget target{p, true, 1.0};
    const PlotScale scale = PlotScale::Make(-5, 50, 0, 14, state.Graphics.View);
    // Exactly two labels must come back, and their rectangles must not overlap.
    const std::vector<QRectF> labels = DrawTitrationMarks(state, target, scale);
    p.end();
    ASSERT_EQ(labels.size(), 2u);  // the model's volume and the point's
    EXPECT_FALSE(labels[0].intersects(labels[1]));
}

}  // namespace
}  // namespace velora::graph
