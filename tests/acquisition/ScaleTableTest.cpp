// The stored value times the axis unit is the quantity the meter shows, for every decoder row
// that reads a unit prefix and for every prefix its meter can send. The axis is the y name the
// decoder finds, or the one the meter's start step or reading defaults set.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string_view>

#include "acquisition/DecoderTable.h"
#include "support/TestBytes.h"

namespace velora::acquisition {
namespace {

using namespace std::literals;

using test::B;

// The unit of each axis name below, in SI units.
double AxisUnit(std::u16string_view axis) {
    static const std::map<std::u16string_view, double> kUnits = {
        {u"U/V", 1.0}, {u"U/ V", 1.0}, {u"I/A", 1.0},   {u"I/ A", 1.0}, {u"R/ohm", 1.0},
        {u"C/F", 1.0}, {u"C/ F", 1.0}, {u"C/nF", 1e-9}, {u"f/Hz", 1.0}, {u"uS/cm", 1e-6},
        {u"V", 1.0},   {u"A", 1.0},    {u"Ohm", 1.0},   {u"L/H", 1.0},
    };
    const auto it = kUnits.find(axis);
    return it == kUnits.end() ? NAN : it->second;
}

struct ScaleCase {
    int number;
    std::string_view frame;
    double shown;          // the quantity on the display, in SI units
    const char16_t* axis;  // the axis the value is stored on
};

const ScaleCase kScaleCases[] = {
    // The Metex display texts (12, 97): the start step names the axis in base units.
    {12, "DC  123.4  mV", 0.1234, u"U/ V"},
    {12, "DC  1.234   V", 1.234, u"U/ V"},
    {12, "DC  12.34  uA", 12.34e-6, u"I/ A"},
    {12, "DC  12.34  mA", 12.34e-3, u"I/ A"},
    {97, "OH  1.234 KOhm", 1234.0, u"R/ohm"},
    {97, "OH  1.234 MOhm", 1.234e6, u"R/ohm"},
    {97, "CA  12.34  nF", 12.34e-9, u"C/ F"},
    {97, "CA  1.234  uF", 1.234e-6, u"C/ F"},
    {97, "FR  1.234 KHz", 1234.0, u"f/Hz"},
    // The MAS-345 (106): its capacitance axis is in nano-farads.
    {106, "CA  123.4  pF", 123.4e-12, u"C/nF"},
    {106, "CA  12.34  nF", 12.34e-9, u"C/nF"},
    {106, "CA  1.234  uF", 1.234e-6, u"C/nF"},
    {106, "DC  123.4  mV", 0.1234, u"U/ V"},
    {106, "DC  12.34  uA", 12.34e-6, u"I/ A"},
    {106, "OH  1.234 KOhm", 1234.0, u"R/ohm"},
    {106, "OH  1.234 MOhm", 1.234e6, u"R/ohm"},
    // The elma/TES multimeter word: +012.3 in each prefixed mode.
    {22, "\x00\x00\x21\xb1\x03"sv, 12.3e-3, u"U/V"},
    {22, "\x00\x02\x21\xb1\x03"sv, 12.3, u"U/V"},
    {22, "\x00\x09\x21\xb1\x03"sv, 12.3e3, u"R/ohm"},
    {22, "\x00\x10\x21\xb1\x03"sv, 12.3e6, u"R/ohm"},
    {22, "\x00\x12\x21\xb1\x03"sv, 12.3e-6, u"C/F"},
    {22, "\x00\x18\x21\xb1\x03"sv, 12.3e-9, u"C/F"},  // counted in nano-farads
    {22, "\x00\x22\x21\xb1\x03"sv, 12.3e-3, u"I/A"},
    {22, "\x00\x30\x21\xb1\x03"sv, 12.3e-6, u"I/A"},
    {25, "\x00\x05\x21\xb1\x03"sv, 12.3e6, u"f/Hz"},  // the sign bit means MHz
    {25, "\x00\x05\x20\xb1\x03"sv, 12.3e3, u"f/Hz"},
    // The display-segment frame (89): 1.234 with each prefix segment and its unit.
    {89, "\x17\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa0\xb8\xc0\xd4\xe0"sv, 1.234e-3, u"U/V"},
    {89, "\x13\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa2\xb0\xc4\xd0\xe0"sv, 1.234e3, u"R/ohm"},
    {89, "\x13\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa0\xb2\xc4\xd0\xe0"sv, 1.234e6, u"R/ohm"},
    {89, "\x11\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa4\xb0\xc8\xd0\xe0"sv, 1.234e-9, u"C/F"},
    {89, "\x11\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa8\xb0\xc8\xd0\xe0"sv, 1.234e-6, u"C/F"},
    {89, "\x13\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa2\xb0\xc0\xd2\xe0"sv, 1.234e3, u"f/Hz"},
    {89, "\x1b\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa8\xb0\xc0\xd8\xe0"sv, 1.234e-6, u"I/A"},
    // The conductivity meter (47) on its axis "uS/cm".
    {47,
     "C:25.3\xf8"
     "C:  1.413mS/cm",
     1.413e-3, u"uS/cm"},
    {47,
     "C:25.3\xf8"
     "C:  141.3\xe6S/cm",
     141.3e-6, u"uS/cm"},
    {47,
     "C:25.3\xf8"
     "C:  1.413 S/cm",
     1.413, u"uS/cm"},
    // The Fluke 867B names the axis by its unit after the prefix.
    {64, "0\r1.234 mV\r25.0 C\r", 1.234e-3, u"V"},
    {64, "0\r1.234 uA\r25.0 C\r", 1.234e-6, u"A"},
    {64, "0\r1.234 kOhm\r25.0 C\r", 1234.0, u"Ohm"},
    {64, "0\r1.234 MOhm\r25.0 C\r", 1.234e6, u"Ohm"},
    // The word meters (118, 120).
    {118, "DC 1.234 mV", 1.234e-3, u"U/V"},
    {118, "DC 1.234 uA", 1.234e-6, u"I/A"},
    {120, "AC 2.50 kohm", 2500.0, u"R/ohm"},
    {120, "AC 2.50 Mohm", 2.5e6, u"R/ohm"},
    {120, "FR 2.50 kHz", 2500.0, u"f/Hz"},
    // The Consort C831 (123): a conductivity goes onto micro-siemens per cm.
    {123, "X\t1.41\tS/cm\t25.0", 1.41, u"uS/cm"},
    {123, "X\t1.41\tmS/cm\t25.0", 1.41e-3, u"uS/cm"},
    {123, "X\t141\tuS/cm\t25.0", 141e-6, u"uS/cm"},
};

TEST(ScaleTableTest, StoredValueTimesAxisUnitIsTheQuantityShown) {
    const InstrumentMenuValues menus;
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(testing::Message() << "number " << c.number << ": "
                                        << testing::PrintToString(std::string(c.frame)));
        const ParsedReading p = ParseReading(c.number, {B(c.frame), menus, false});
        ASSERT_FALSE(p.Failed) << p.Decoding.Text.constData();
        if (p.Decoding.YName) {
            EXPECT_EQ(*p.Decoding.YName, QString::fromUtf16(c.axis));
        }
        const double stored = p.Value * p.Decoding.PrefixScale;
        EXPECT_NEAR(stored * AxisUnit(c.axis), c.shown, 1e-9 * std::fabs(c.shown));
    }
}

}  // namespace
}  // namespace velora::acquisition
