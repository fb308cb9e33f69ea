// Balances: the weight and its unit, after each maker's prefix or status code.

#include <algorithm>
#include <string_view>

#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"
#include "instruments/StartStepRows.h"

namespace velora::instruments::decoders {

using namespace acquisition;

namespace {

// The balances weigh in grams, the unit their axis shows; an unstable weight may come without it.
constexpr std::string_view kGram[] = {"g", ""};

// The number and unit of a balance's reply, sign and digits apart or not.
QByteArray Weight(QByteArrayView reply) {
    return OrError(NumberAndUnit(reply, kGram, Padding::AfterSign));
}

// The print line of the Kern EW and EG (operating instructions EW/EG-N, 8.4 "Data output"): the
// sign, 7 or 8 data characters (digits, the point, blanks for leading zeros), the unit in two
// characters, S1 (the tolerance result) and S2 (S stable, U unstable, E the display's o-Err or
// u-Err); CR LF end it. False for a line of another layout.
bool KernPrintLine(QByteArrayView line, Decoded& out) {
    const qsizetype n = line.size();
    if ((n != 12 && n != 13) || QByteArrayView("+- ").indexOf(line[0]) < 0 ||
        QByteArrayView("LGH ").indexOf(line[n - 2]) < 0 ||
        QByteArrayView("USE ").indexOf(line[n - 1]) < 0)
        return false;
    if (line[n - 1] == 'E') {
        out.Text = "OL";
        out.Failed = true;
        return true;
    }
    // Grams, and the carat (0.2 g); the other units (ounces, pieces, percent) are no weight on
    // the gram axis.
    static constexpr std::pair<std::string_view, double> kUnits[] = {{" G", 1.0}, {"CT", 0.2}};
    const QByteArrayView unit = line.sliced(n - 4, 2);
    const auto known = std::find_if(std::begin(kUnits), std::end(kUnits), [&](const auto& u) {
        return unit == QByteArrayView(u.first.data(), qsizetype(u.first.size()));
    });
    const QByteArray data = line.sliced(1, n - 5).trimmed().toByteArray();
    if (known == std::end(kUnits) || !ReadStrictNumber(data) || data.startsWith('-') ||
        data.startsWith('+')) {
        out.Text = ErrorWord;
        return true;
    }
    out.Text = line[0] == '-' ? "-" + data : data;
    out.PrefixScale = known->second;
    return true;
}

}  // namespace

void Numeric(int number, const DecodeInput& in, Decoded& out) {
    static constexpr std::string_view kMillilitre[] = {"ml", "mL", ""};
    switch (number) {
        case 34:  // the spectrophotometers and the multimeter show their mode's unit
        case 73:
        case 91:
            out.Text = OrError(NumberAndUnit(in.Reply, kAnyUnit));
            return;
        case 135:
            out.Text = OrError(NumberAndUnit(in.Reply, kMillilitre));
            return;
        default:
            out.Text = Weight(in.Reply);
            return;
    }
}

void Sartorius(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView line = in.Reply.size() > 18 ? in.Reply.sliced(6) : in.Reply;
    // "Err" and its code number: the balance's error, not a weight.
    if (line.trimmed().startsWith("Err")) {
        out.Text = ErrorWord;
        return;
    }
    out.Text = Weight(line);
}

void FirstTen(int, const DecodeInput& in, Decoded& out) {
    out.Text = Weight(in.Reply);
}

void KernEw(int, const DecodeInput& in, Decoded& out) {
    // The balance acknowledges the command with ACK before its line.
    const QByteArrayView line = in.Reply.startsWith('\x06') ? in.Reply.sliced(1) : in.Reply;
    if (KernPrintLine(line, out))
        return;
    // A '-' is kept: a tared balance weighs below zero.
    out.Text = Weight(in.Reply);
    if (out.Text.startsWith('+'))
        out.Text.remove(0, 1);
}

void Bosch(int, const DecodeInput& in, Decoded& out) {
    if (in.Reply.size() < 6) {
        out.Text = in.Reply.toByteArray();
        return;
    }
    QByteArray t = DeleteLeading(in.Reply, 3);
    for (qsizetype i = 0; i < 3 && i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        t[i] = ' ';
    out.Text = Weight(t);
}

void AndBalance(int, const DecodeInput& in, Decoded& out) {
    out.Text = Weight(in.Reply.size() > 3 ? in.Reply.sliced(3) : in.Reply);
}

void ShinkoKern(int, const DecodeInput& in, Decoded& out) {
    const bool code = in.Reply.startsWith("A00") || in.Reply.startsWith("E01");
    const QByteArrayView line = code ? in.Reply.sliced(3) : in.Reply;
    if (KernPrintLine(line, out))
        return;
    out.Text = Weight(line);
}

}  // namespace velora::instruments::decoders

namespace velora::instruments::start {

namespace {

constexpr int kBoschSae200 = 36;  // sends its unit without the four leading characters

// The unit a balance shows after its number: y is "m/" + unit and the y decimals those of the
// number. False when the balance gave no usable reply.
bool BalanceUnit(StartStepContext& c) {
    const std::optional<QByteArray> reply = c.QueryWithQueryCommand();
    if (!reply)
        return false;
    QByteArray t = *reply;
    if (c.Number() != kBoschSae200 && t.size() > 4)
        t.remove(0, 4);
    bool counting = false;
    int decimals = 0;
    const auto numberPart = [](char ch) {
        return ch == ' ' || ch == '-' || ch == '.' || (ch >= '0' && ch <= '9');
    };
    while (t.size() >= 2 && numberPart(t.front())) {
        const char ch = t.front();
        t.remove(0, 1);
        if (ch == '.')
            counting = true;
        else if (counting && ch != ' ')
            ++decimals;
    }
    for (qsizetype i = t.indexOf(' '); i >= 0 && t.size() > 2; i = t.indexOf(' '))
        t.remove(i, 1);
    t = t.trimmed();
    // What is left must be a unit: a reply of blanks or digits only names nothing.
    if (t.isEmpty() || numberPart(t.front()))
        return false;
    c.SetYName(QStringLiteral("m/") + QString::fromLatin1(t));
    c.YDecimals(decimals == 0 ? 1 : decimals);
    return true;
}

}  // namespace

void Balance(StartStepContext& c) {
    const int n = c.Number();
    c.Flush();
    const bool named = BalanceUnit(c);
    if (n == 134)
        c.Flush();
    if (named && (n == 21 || n == 92 || n == 99 || n == 134))
        c.SetYName(QStringLiteral("m/g"));
}

}  // namespace velora::instruments::start
