/*
 * Checks NameWithoutMnemonic on menu captions: a single & before a letter is dropped, a doubled &&
 * becomes one literal &, leading blanks are dropped, and a lone & gives an empty name.
 */
#include <gtest/gtest.h>

#include "core/InstrumentName.h"

namespace velora::core {
namespace {

TEST(InstrumentNameTest, TheMenuCaptionLosesItsMnemonicButKeepsALiteralAmpersand) {
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"&Keithley 2000", "Keithley 2000"},
        {" &pHM 92 pH meter", "pHM 92 pH meter"},
        {" A&nemometer, AM-4204", "Anemometer, AM-4204"},
        {"A&&&D vægte", "A&D vægte"},
        {"Keithley 2000", "Keithley 2000"},
        {"&", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameWithoutMnemonic(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name))
            << c.caption;
    }
}

}  // namespace
}  // namespace velora::core
