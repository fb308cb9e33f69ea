/*
 * Reads NIST StRD nonlinear regression .dat files into NistProblem and lists the problems that
 * have an f(t) formula. Each line is split into words. Before the "Data: y x" header, lines are
 * matched by their word pattern as parameter lines, the residual sum of squares or the residual
 * standard deviation. After the header, each two-word line is an observation with y first. A bad
 * number on any line that is used fails the whole read, and so does a file without certified
 * parameters, data or either residual figure.
 */
#include "support/NistProblem.h"

#include <QFile>
#include <charconv>
#include <string>
#include <string_view>

namespace velora::test {

namespace {

// Splits on spaces, tabs and carriage returns, so CRLF files work too. For example "  b1 = 1 2\r"
// gives {"b1", "=", "1", "2"}, and a blank line gives no words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must parse, so "1.5x" is refused. from_chars does not depend on the locale.
std::optional<double> Number(std::string_view w) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size())
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<NistProblem> ReadNistProblem(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray all = file.readAll();
    const std::string_view text(all.constData(), static_cast<std::size_t>(all.size()));
    NistProblem p;
    bool inData = false;
    std::size_t from = 0;
    while (from < text.size()) {
        // A last line without a newline runs to the end of the text.
        std::size_t to = text.find('\n', from);
        if (to == std::string_view::npos)
            to = text.size();
        const auto w = Words(text.substr(from, to - from));
        from = to + 1;
        if (inData) {
            // Inside the data, lines that are not exactly two words, such as blank ones, are
            // skipped rather than ending the section.
            if (w.size() != 2)
                continue;
            const auto y = Number(w[0]);
            const auto x = Number(w[1]);
            if (!y || !x)
                return std::nullopt;
            p.Y.push_back(*y);
            p.X.push_back(*x);
        } else if (w.size() == 3 && w[0] == "Data:" && w[1] == "y" && w[2] == "x") {
            inData = true;
        } else if (w.size() == 6 && w[0].size() == 2 && w[0][0] == 'b' && w[1] == "=") {
            const auto s1 = Number(w[2]), s2 = Number(w[3]), c = Number(w[4]), sd = Number(w[5]);
            if (!s1 || !s2 || !c || !sd)
                return std::nullopt;
            p.Start1.push_back(*s1);
            p.Start2.push_back(*s2);
            p.Certified.push_back(*c);
            p.CertifiedSd.push_back(*sd);
        } else if (w.size() == 5 && w[0] == "Residual" && w[1] == "Sum" && w[3] == "Squares:") {
            p.Rss = Number(w[4]).value_or(0.0);
        } else if (w.size() == 4 && w[0] == "Residual" && w[1] == "Standard" &&
                   w[2] == "Deviation:") {
            p.ResidualSd = Number(w[3]).value_or(0.0);
        }
    }
    // 0.0 stands for "not found", so a file that certifies an exact zero residual is refused as
    // well.
    if (p.Certified.empty() || p.X.empty() || p.Rss == 0.0 || p.ResidualSd == 0.0)
        return std::nullopt;
    return p;
}

std::span<const NistModel> NistModels() {
    // The table has static storage, so the returned span stays valid for the program's lifetime.
    static constexpr NistModel kModels[] = {
        {"Misra1a", u"a1*(1-exp(-a2*t))"},
        {"Chwirut2", u"exp(-a1*t)/(a2+a3*t)"},
        {"Chwirut1", u"exp(-a1*t)/(a2+a3*t)"},
        {"DanWood", u"a1*t^a2"},
        {"Misra1b", u"a1*(1-(1+a2*t/2)^(-2))"},
        {"MGH09", u"a1*(t^2+t*a2)/(t^2+t*a3+a4)"},
        {"Rat42", u"a1/(1+exp(a2-a3*t))"},
        {"Eckerle4", u"(a1/a2)*exp(-0.5*((t-a3)/a2)^2)"},
        {"Rat43", u"a1/((1+exp(a2-a3*t))^(1/a4))"},
        {"Misra1c", u"a1*(1-(1+2*a2*t)^(-0.5))"},
        {"Misra1d", u"a1*a2*t*((1+a2*t)^(-1))"},
        {"Roszman1", u"a1-a2*t-atan(a3/(t-a4))/pi"},
        {"MGH10", u"a1*exp(a2/(t+a3))"},
        {"BoxBOD", u"a1*(1-exp(-a2*t))"},
        {"Bennett5", u"a1*(a2+t)^(-1/a3)"},
    };
    return kModels;
}

}  // namespace velora::test
