/*
 * Checks the axis captions and short names built from the x and y names under each axis transform,
 * and that RebuildAxisLabels stores the y label and reports the short names to the status fields.
 * In the table, 1 acts on x, 4 on y, 5 on both, 16 marks y as a derivative, and 10 leaves the
 * names as they are.
 */
#include <gtest/gtest.h>

#include "core/AxisLabels.h"
#include "support/StateFixture.h"

namespace velora::core {
namespace {

// One y name under one transform, with the expected label and short name for each axis; x is t/s
// in every row.
struct LabelCase {
    const char16_t* yName;
    std::uint16_t transform;
    const char16_t* xLabel;
    const char16_t* yLabel;
    const char16_t* xShort;
    const char16_t* yShort;
};

// x is "t/s" throughout.
const LabelCase kLabelCases[] = {
    {u"U/V", 0, u"t/s", u"U/V", u"t", u"U"},
    {u"U/V", 1, u"ln(t/s)", u"U/V", u"ln(t)", u"U"},
    {u"U/V", 4, u"t/s", u"ln(U/V)", u"t", u"ln(U)"},
    {u"U/V", 5, u"ln(t/s)", u"ln(U/V)", u"ln(t)", u"ln(U)"},
    {u"U/V", 16, u"t/s", u"U`/V/s", u"t", u"U`"},
    {u"pH", 0, u"t/s", u"pH", u"t", u"pH"},
    {u"pH", 1, u"ln(t/s)", u"pH", u"ln(t)", u"pH"},
    {u"pH", 4, u"t/s", u"ln(pH)", u"t", u"ln(pH)"},
    {u"pH", 5, u"ln(t/s)", u"ln(pH)", u"ln(t)", u"ln(pH)"},
    {u"pH", 16, u"t/s", u"pH`/s", u"t", u"pH`"},
    {u"y/", 0, u"t/s", u"y/", u"t", u"y"},
    {u"y/", 1, u"ln(t/s)", u"y/", u"ln(t)", u"y"},
    {u"y/", 4, u"t/s", u"ln(y/)", u"t", u"ln(y)"},
    {u"y/", 5, u"ln(t/s)", u"ln(y/)", u"ln(t)", u"ln(y)"},
    {u"y/", 16, u"t/s", u"y`/1/s", u"t", u"y`"},
    {u"mV", 0, u"t/s", u"mV", u"t", u"mV"},
    {u"mV", 1, u"ln(t/s)", u"mV", u"ln(t)", u"mV"},
    {u"mV", 4, u"t/s", u"ln(mV)", u"t", u"ln(mV)"},
    {u"mV", 5, u"ln(t/s)", u"ln(mV)", u"ln(t)", u"ln(mV)"},
    {u"mV", 16, u"t/s", u"m`V/s", u"t", u"mV`"},
    {u"T/°C", 0, u"t/s", u"T/°C", u"t", u"T"},
    {u"T/°C", 1, u"ln(t/s)", u"T/°C", u"ln(t)", u"T"},
    {u"T/°C", 4, u"t/s", u"ln(T/°C)", u"t", u"ln(T)"},
    {u"T/°C", 5, u"ln(t/s)", u"ln(T/°C)", u"ln(t)", u"ln(T)"},
    {u"T/°C", 16, u"t/s", u"T`/°C/s", u"t", u"T`"},
    // Logarithmic axes keep the names; a blank before the unit is dropped from the short name.
    {u"U /V", 10, u"t/s", u"U /V", u"t", u"U"},
    {u"", 0, u"t/s", u"", u"t", u"y"},
};

TEST(AxisLabels, LabelsAndShortNamesFollowTheTransform) {
    for (const auto& c : kLabelCases) {
        const QString y = QString::fromUtf16(c.yName);
        // Example from the table: U/V with 16 gives U`/V/s, with the mark after the name and the x
        // unit s appended; mV has no slash, so its label is m`V/s while its short name is mV`.
        const auto [xl, yl] = AxisLabels(QStringLiteral("t/s"), y, c.transform);
        const auto [xs, ys] = AxisShortNames(QStringLiteral("t/s"), y, c.transform);
        const auto where = y.toStdString() + " @ " + std::to_string(c.transform);
        EXPECT_EQ(xl, QString::fromUtf16(c.xLabel)) << where;
        EXPECT_EQ(yl, QString::fromUtf16(c.yLabel)) << where;
        EXPECT_EQ(xs, QString::fromUtf16(c.xShort)) << where;
        EXPECT_EQ(ys, QString::fromUtf16(c.yShort)) << where;
    }
}

TEST(AxisLabels, EmptyXNameIsShownAsX) {
    // An empty x name gives the short name x, just as an empty y name gives y in the table.
    EXPECT_EQ(AxisShortNames(QString(), QStringLiteral("U/V"), 0).first, QStringLiteral("x"));
}

class AxisLabelsState : public test::StateFixture {};

TEST_F(AxisLabelsState, RebuildWritesLabelsAndStatusFields) {
    state.Store.XName = QStringLiteral("t/s");
    state.Store.YName = QStringLiteral("U/V");
    state.Store.AxisTransform = 4;
    RebuildAxisLabels(state);
    EXPECT_EQ(state.Store.YLabel, QStringLiteral("ln(U/V)"));
    ASSERT_FALSE(status.XNames.isEmpty());
    // The status records every update, so back() is the one this rebuild made; the short names
    // carry a trailing colon.
    EXPECT_EQ(status.XNames.back(), QStringLiteral("t:"));
    EXPECT_EQ(status.YNames.back(), QStringLiteral("ln(U):"));
}

}  // namespace
}  // namespace velora::core
