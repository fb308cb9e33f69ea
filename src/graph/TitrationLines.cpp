/*
 * Builds the pK line geometry and the memo text of the titration model from the settings.
 * SubstancesOf picks the one or two titrand substances and the titrant's concentration.
 * EquivalenceVolumes gives i * V * c / c_titrant for each pK below PkOff; PkSegments draws those
 * as vertical lines, and AddPkLines writes them beside each pK. PkSegments also adds horizontal pK
 * lines up to the half-equivalence volumes, except when the derivative is shown.
 */
#include "graph/TitrationLines.h"

#include "core/IntegerText.h"
#include "core/NumberText.h"
#include "graph/TitrationModel.h"

namespace velora::graph {

namespace {

// The base lines are drawn at 14 - pKb, the pH of a half-neutralised base at 25 °C.
constexpr double kBaseLineOffset = 14.0;

// The default width 0 leaves the text unpadded.
QString Fixed(double v, int decimals, QChar decimal, int width = 0) {
    return core::FixedText(v, decimals, decimal).rightJustified(width, u' ');
}

struct Substance {
    const core::PkValues* Pk;
    double Volume;
    double Conc;
};

// The substances of the settings' titrand kind, with the titrant's concentration.
std::vector<Substance> SubstancesOf(const core::TitrationSettings& t, double& titrantConc) {
    std::vector<Substance> list;
    if (AcidsTitrated(t)) {
        titrantConc = t.BaseConc;
        list.push_back({&t.PKsAcid1, t.AcidVolume, t.AcidConc});
        if (t.TitrandKind == core::TitrandTwoAcids && t.Acid2Conc > 0.0)
            list.push_back({&t.PKsAcid2, t.AcidVolume, t.Acid2Conc});
    } else {
        titrantConc = t.AcidConc;
        list.push_back({&t.PKbBase1, t.BaseVolume, t.BaseConc});
        if (t.TitrandKind == core::TitrandTwoBases && t.Base2Conc > 0.0)
            list.push_back({&t.PKbBase2, t.BaseVolume, t.Base2Conc});
    }
    return list;
}

void AddPkLines(QStringList& lines, const QString& prefix, const core::PkValues& pk, double volume,
                double conc, double titrantConc, QChar decimal) {
    for (int i = 1; i <= core::PkCount; ++i) {
        // pKs at PkOff or above are skipped.
        if (pk[i] >= core::PkOff)
            continue;
        QString line = prefix + core::IntegerText(i) + u' ' + Fixed(pk[i], 2, decimal, 6);
        // With no titrant concentration the equivalence part is left out rather than dividing by
        // zero.
        if (titrantConc != 0.0) {
            line += QStringLiteral(",  Vækv") + core::IntegerText(i) + u' ' +
                    Fixed(i * volume * conc / titrantConc, 2, decimal, 5);
        }
        lines.append(line);
    }
}

}  // namespace

std::vector<double> EquivalenceVolumes(const core::PkValues& pk, double sampleVolume,
                                       double concentration, double titrantConcentration) {
    std::vector<double> v;
    // A zero titrant concentration gives no volumes.
    if (titrantConcentration == 0.0)
        return v;
    for (int i = 1; i <= core::PkCount; ++i) {
        // The index i is kept when earlier pKs are off, so a set pK2 alone still gives 2 * V * c /
        // c_titrant.
        if (pk[i] < core::PkOff)
            v.push_back(i * sampleVolume * concentration / titrantConcentration);
    }
    return v;
}

std::vector<PkSegment> PkSegments(const core::TitrationSettings& t, const core::AxisFrame& frame,
                                  bool derivativeShown, QChar decimal) {
    std::vector<PkSegment> segments;
    double titrantConc = 0.0;
    const std::vector<Substance> substances = SubstancesOf(t, titrantConc);
    if (titrantConc == 0.0)
        return segments;
    for (const Substance& s : substances) {
        for (double v : EquivalenceVolumes(*s.Pk, s.Volume, s.Conc, titrantConc))
            segments.push_back({true, v, frame.yorigin, v, frame.ymax, Fixed(v, 2, decimal)});
    }
    // With the derivative shown, only the vertical lines are returned.
    if (derivativeShown)
        return segments;
    const bool acids = AcidsTitrated(t);
    for (const Substance& s : substances) {
        for (int i = 1; i <= core::PkCount; ++i) {
            const double pk = (*s.Pk)[i];
            if (pk >= core::PkOff)
                continue;
            // Bases are drawn at 14 - pKb; for example pKb 4.75 gives a line at 9.25.
            const double y = acids ? pk : kBaseLineOffset - pk;
            // The horizontal line ends at the half-equivalence volume: i = 1, V = 10, c = 0.1 and
            // titrant 0.1 give 5.
            const double end = (i - 0.5) * s.Volume * s.Conc / titrantConc;
            segments.push_back({false, frame.xmin, y, end, y, Fixed(y, 2, decimal)});
        }
    }
    return segments;
}

QStringList MemoSummary(const core::TitrationSettings& t, QChar decimal) {
    const bool acids = AcidsTitrated(t);
    // The volume and the titrant concentration follow the titrand kind: the acid's side when acids
    // are titrated, the base's otherwise.
    const double volume = acids ? t.AcidVolume : t.BaseVolume;
    const double titrantConc = acids ? t.BaseConc : t.AcidConc;
    const QString pk = acids ? QStringLiteral("pKs") : QStringLiteral("pKb");
    QStringList lines;
    lines.append(acids ? QStringLiteral("Titrering af syre:")
                       : QStringLiteral("Titrering af base:"));
    lines.append(QStringLiteral("Vol/mL ") + Fixed(volume, 3, decimal) +
                 (acids ? QStringLiteral("  c/M ") : QStringLiteral("   c/M ")) +
                 Fixed(acids ? t.AcidConc : t.BaseConc, 6, decimal));
    AddPkLines(lines, pk, acids ? t.PKsAcid1 : t.PKbBase1, volume, acids ? t.AcidConc : t.BaseConc,
               titrantConc, decimal);
    // The second substance's block is written for the two-substance kind even when its
    // concentration is 0, unlike in SubstancesOf.
    if (t.TitrandKind == (acids ? core::TitrandTwoAcids : core::TitrandTwoBases)) {
        const double conc2 = acids ? t.Acid2Conc : t.Base2Conc;
        lines.append(acids ? QStringLiteral("syre 2:") : QStringLiteral("base 2:"));
        lines.append(QStringLiteral("  c/M ") + Fixed(conc2, 6, decimal));
        AddPkLines(lines, pk, acids ? t.PKsAcid2 : t.PKbBase2, volume, conc2, titrantConc, decimal);
    }
    lines.append((acids ? QStringLiteral("base konc: c/M ") : QStringLiteral("syre konc: c/M ")) +
                 Fixed(titrantConc, 4, decimal));
    return lines;
}

}  // namespace velora::graph
