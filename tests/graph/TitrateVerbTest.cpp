// velora-cli titrate: names from the lists, pK texts and "stærk", the lines it prints, and its
// exit codes.

#include <gtest/gtest.h>

#include "cli/TitrateVerb.h"
#include "core/AppState.h"

namespace velora::graph {
namespace {

// Runs the verb on a fresh state each time. Splitting skips empty parts, so repeated spaces never
// make empty arguments.
expr::VerbOutput Titrate(const char* words) {
    core::AppState state;
    return cli::RunTitrateVerb(state, QString::fromUtf8(words).split(u' ', Qt::SkipEmptyParts));
}

TEST(TitrateVerbTest, AceticAcidWithStrongBase) {
    // 25 mL of 0.1 M acid against 0.1 M base reaches equivalence at 0.1·25/0.1 = 25 mL. The pK
    // line gives pK 4.76 and that volume; the equivalence line gives volume and pH ≈ 8.74.
    const expr::VerbOutput r =
        Titrate("--acid eddikesyre --ca 0.1 --va 25 --base stærk --cb 0.1 --xmax 50");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const QStringList lines = QString::fromStdString(r.Out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.Out;
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("pKw: 14.02644"))) << r.Out;
    EXPECT_EQ(lines[1], QStringLiteral("pK: 4.76 25"));
    const QStringList eq = lines[2].split(u' ');
    ASSERT_EQ(eq.size(), 3);
    EXPECT_EQ(eq[0], QStringLiteral("equivalence:"));
    EXPECT_NEAR(eq[1].toDouble(), 25.0, 0.01);
    EXPECT_NEAR(eq[2].toDouble(), 8.74, 0.02);
}

TEST(TitrateVerbTest, BaseTitratedWithAPkTextAndTheCurve) {
    // A pK text "*4.75" stands in place of a list name. --points 5 with --curve prints five point
    // lines, the last at xmax 50.
    const expr::VerbOutput r =
        Titrate("--base *4.75 --cb 0.1 --vb 25 --acid stærk --ca 0.1 --xmax 50 --points 5 --curve");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const QStringList lines = QString::fromStdString(r.Out).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines[1], QStringLiteral("pK: 4.75 25"));
    EXPECT_EQ(lines.filter(QStringLiteral("point: ")).size(), 5);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("point: 50 ")));
}

// Exit 1 is for unknown list names and values that are refused (va 0, temperature 40). Exit 2 is
// for a missing, doubled, unknown or unreadable argument. Comma decimals are read, but "0,1,2" is
// not.
TEST(TitrateVerbTest, ExitCodes) {
    const struct {
        const char* Words;
        int Exit;
        // The default empty text is found in any stderr, so cases without text check only the exit
        // code.
        const char* Err = "";  // a part of stderr
    } cases[] = {
        {"--acid nix --ca 0.1 --va 25 --base stærk --cb 0.1", 1,
         "syren 'nix' findes ikke i syrelisten"},
        {"--base nix --cb 0.1 --vb 25 --acid stærk --ca 0.1", 1,
         "basen 'nix' findes ikke i baselisten"},
        {"--acid stærk --ca 0.1 --va 0 --base stærk --cb 0.1", 1},
        {"--acid stærk --ca 0.1 --va 25 --base stærk --cb 0.1 --temperature 40", 1},
        {"--acid stærk --ca 0.1 --va 25 --base stærk", 2},
        {"--acid stærk --ca 0.1 --va 25 --vb 25 --base stærk --cb 0.1", 2},
        {"--acid stærk --ca x --va 25 --base stærk --cb 0.1", 2},
        {"--acid stærk --ca 0,1 --va 25,5 --base stærk --cb 0,1", 0},
        {"--acid stærk --ca 0,1,2 --va 25 --base stærk --cb 0.1", 2},
        {"--acid stærk --ca 0.1 --va 25 --base stærk --cb 0.1 --what", 2},
        {"--acid 2.15/7.20/12.15 --ca 0.1 --va 25 --base Ammoniak --cb 0.1", 0},
    };
    for (const auto& c : cases) {
        const expr::VerbOutput r = Titrate(c.Words);
        EXPECT_EQ(r.ExitCode, c.Exit) << c.Words;
        EXPECT_NE(r.Err.find(c.Err), std::string::npos) << c.Words << "\n" << r.Err;
    }
}

}  // namespace
}  // namespace velora::graph
