/*
 * Builds the plain-text report of the titration command. It first checks the request's ranges,
 * then loads the acid and base lists, resolves the titrand's and the titrant's pK values into a
 * TitrationSettings, and computes the pH curve over the model volumes. Output lines have the form
 * "key: values": pKw, one pK line per pK in use, the equivalence points the search finds and, on
 * request, every curve point. Notices from loading the lists go to stderr ahead of any refusal or
 * report.
 */
#include "graph/TitrationReport.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/AppState.h"
#include "expr/ModelText.h"
#include "graph/EquivalencePoints.h"
#include "graph/TitrationLines.h"
#include "graph/TitrationList.h"
#include "graph/TitrationModel.h"

namespace velora::graph {

namespace {

using expr::ShortestNumberText;
using expr::VerbOutput;

// Status 1 with nothing on stdout; the reason goes to stderr after the command's name.
VerbOutput Refused(const std::string& problem) {
    return {1, {}, "velora-cli titrate: " + problem + "\n"};
}

// A number with a decimal point or, as a Danish user types it, a decimal comma.
std::optional<double> Number(const QString& text) {
    // Commas become points, so "4,76" and "4.76" both parse as 4.76; from_chars ignores the
    // locale.
    const QByteArray a = text.trimmed().toLatin1().replace(',', '.');
    double v = 0.0;
    const char* end = a.constData() + a.size();
    const auto [ptr, ec] = std::from_chars(a.constData(), end, v);
    // Rejects empty text, text with anything after the number (e.g. "4.7x"), and infinite or NaN
    // values.
    if (a.isEmpty() || ec != std::errc() || ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Case-insensitive, so "STÆRK" also counts as strong.
bool IsStrong(const QString& name) {
    return name.compare(QStringLiteral("stærk"), Qt::CaseInsensitive) == 0;
}

// The titrand's pK values from a list entry, a pK text or "stærk"; false for an unknown name.
bool TitrandPk(const QString& name, const QStringList& list, core::PkValues& pk, int& neutral) {
    ListEntry e;
    if (IsStrong(name)) {
        // A strong titrand is a default entry marked valid, and ApplyListEntry fills pk from it
        // like any other entry.
        e.Valid = true;
    } else {
        const QString entry = FindListEntry(list, name);
        // A name not found in the list gets "x/" put in front, so ParseListEntry reads the bare pK
        // text in the same form as a list entry.
        e = ParseListEntry(entry.isEmpty() ? QStringLiteral("x/") + name : entry);
        if (!e.Valid)
            return false;
    }
    ApplyListEntry(e, pk);
    neutral = e.NeutralCount;
    return true;
}

// The titrant's pK: the first value of a list entry or pK text, a plain number, or the strong
// default.
std::optional<double> TitrantPk(const QString& name, const QStringList& list, double strong) {
    if (IsStrong(name))
        return strong;
    // A plain number from -20 to 20 is taken as the pK before any list lookup; numbers outside
    // that range fall through to the list.
    if (const auto v = Number(name); v && *v >= -20.0 && *v <= 20.0)
        return v;
    const QString entry = FindListEntry(list, name);
    const ListEntry e = ParseListEntry(entry.isEmpty() ? QStringLiteral("x/") + name : entry);
    if (!e.Valid)
        return std::nullopt;
    // Only the first value counts, rounded to two decimals: 4.756 → 475.6 → 476 → 4.76.
    return std::round(e.Values.front() * 100.0) / 100.0;
}

// Key, a colon, then each value after one space, then a newline.
std::string Line(const char* key, std::initializer_list<double> values) {
    std::string s = key;
    s += ':';
    for (double v : values)
        s += ' ' + ShortestNumberText(v);
    return s + '\n';
}

}  // namespace

VerbOutput ReportTitration(core::AppState& state, const TitrationRequest& request) {
    const double ca = request.AcidConc, cb = request.BaseConc;
    const double volume = request.Volume;
    const double xmax = request.MaxVolume;
    const double temperature = request.Temperature;
    const double points = request.Points.value_or(DefaultModelPoints);
    const bool acidTitrated = request.AcidTitrated;
    if (ca < 0 || ca > 99.999 || cb < 0 || cb > 99.999)
        return Refused("en koncentration ligger uden for 0..99.999");
    // The negated form also refuses NaN, which would pass a plain range test.
    if (!(volume > 0 && volume <= 999.999) || !(xmax > 0 && xmax <= 999.999))
        return Refused("et volumen ligger uden for 0..999.999 eller er 0");
    // Must be a whole number, so 25.5 is refused even though it lies in range.
    if (temperature < 10 || temperature > 30 || temperature != std::floor(temperature))
        return Refused("temperaturen er ikke et helt tal fra 10 til 30");
    if (points < 2 || points > core::LastPointIndex || points != std::floor(points))
        return Refused("--points er ikke et helt tal fra 2 til 4426");

    // What the model window would show of the list files (one missing, unreadable or cut) goes
    // to stderr before anything else.
    std::string notices;
    QString notice;
    const QStringList acids = LoadTitrationList(state.Config.StartFolder, true, notice);
    if (!notice.isEmpty())
        notices += "velora-cli titrate: " + notice.toStdString() + "\n";
    const QStringList bases = LoadTitrationList(state.Config.StartFolder, false, notice);
    if (!notice.isEmpty())
        notices += "velora-cli titrate: " + notice.toStdString() + "\n";
    // Prepends the list notices, so they still come before the refusal on stderr.
    const auto unknown = [&notices](const std::string& problem) {
        VerbOutput r = Refused(problem);
        r.Err = notices + r.Err;
        return r;
    };
    const QString& acidName = request.Acid;
    const QString& baseName = request.Base;

    core::TitrationSettings t;
    t.Temperature = static_cast<std::uint16_t>(temperature);
    t.IonicStrength = request.IonicStrength;
    t.AcidConc = ca;
    t.BaseConc = cb;
    double titrandConc = 0.0, titrantConc = 0.0;
    const core::PkValues* pk = nullptr;
    // When the acid is titrated, Volume is the acid's volume and MaxVolume the base's; the else
    // branch swaps these roles.
    if (acidTitrated) {
        t.TitrandKind = core::TitrandOneAcid;
        t.AcidVolume = volume;
        t.BaseVolume = xmax;
        if (!TitrandPk(acidName, acids, t.PKsAcid1, t.NeutralCount))
            return unknown("syren '" + acidName.toStdString() + "' findes ikke i syrelisten");
        const auto titrant = TitrantPk(baseName, bases, -1.7);
        if (!titrant)
            return unknown("basen '" + baseName.toStdString() + "' findes ikke i baselisten");
        t.TitrantPKb = *titrant;
        // pk points into t, which lives until the function returns, so later reads through it stay
        // valid.
        pk = &t.PKsAcid1;
        titrandConc = ca;
        titrantConc = cb;
    } else {
        t.TitrandKind = core::TitrandOneBase;
        t.BaseVolume = volume;
        t.AcidVolume = xmax;
        int neutral = -1;
        if (!TitrandPk(baseName, bases, t.PKbBase1, neutral))
            return unknown("basen '" + baseName.toStdString() + "' findes ikke i baselisten");
        const auto titrant = TitrantPk(acidName, acids, -7.0);
        if (!titrant)
            return unknown("syren '" + acidName.toStdString() + "' findes ikke i syrelisten");
        t.TitrantPKs = *titrant;
        pk = &t.PKbBase1;
        titrandConc = cb;
        titrantConc = ca;
    }

    const int n = static_cast<int>(points);
    const std::vector<double> volumes = ModelVolumes(xmax, n);
    std::vector<double> pH(volumes.size());
    ComputeCurve(t, volumes, pH);

    VerbOutput out;
    out.Err = notices;
    out.Out = Line("pKw", {PKwAt(t.Temperature)});
    // Equivalence volumes are paired in order with the pKs that are in use. Slots at or above
    // PkOff are skipped without using up a volume. With three pKs and two volumes, the third pK
    // line has no volume.
    const std::vector<double> eq = EquivalenceVolumes(*pk, volume, titrandConc, titrantConc);
    std::size_t e = 0;
    for (int m = 1; m <= core::PkCount; ++m) {
        if ((*pk)[m] >= core::PkOff)
            continue;
        out.Out += e < eq.size() ? Line("pK", {(*pk)[m], eq[e++]}) : Line("pK", {(*pk)[m]});
    }
    // A leading 0 is put in front of both arrays, so the curve points sit at indices 1..n.
    std::vector<double> x(1, 0.0), y(1, 0.0);
    x.insert(x.end(), volumes.begin(), volumes.end());
    y.insert(y.end(), pH.begin(), pH.end());
    EquivalenceInput in;
    in.X = x;
    in.Y = y;
    in.N = static_cast<std::uint32_t>(n);
    in.MarkLast = in.N;
    for (const EquivalencePoint& p : FindEquivalence(in).Points)
        out.Out += Line("equivalence", {p.Volume, p.PH});
    // One "point" line per model volume, only when the curve is requested.
    if (request.Curve) {
        for (std::size_t i = 0; i < volumes.size(); ++i)
            out.Out += Line("point", {volumes[i], pH[i]});
    }
    return out;
}

}  // namespace velora::graph
