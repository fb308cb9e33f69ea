// Instruments whose protocol no other shares: the burette, the polarimeter, the teslameter, the
// turbidity kit, the luminometer and the radioactivity meter.

#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"

namespace velora::instruments::decoders {

using namespace acquisition;

void Burette(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    if (const qsizetype at = t.indexOf("ZBg"); at >= 1)
        t.remove(0, at);
    if (t.size() != 10 || in.Menus.BuretteDivisor == 0) {
        out.Text = ErrorWord;
        return;
    }
    out.Invalid = t[4] != '2' && in.Menus.BuretteMode == 0;
    const std::optional<double> raw = ReadStrictNumber(t.sliced(5));
    if (!raw) {
        out.Text = ErrorWord;
        return;
    }
    out.Text = Fixed(*raw * in.Menus.BuretteMultiplier / in.Menus.BuretteDivisor, 3);
}

void Polarimeter(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    if (r.size() <= 23) {
        out.Text = ErrorWord;
        return;
    }
    const qsizetype a = r.size() == 25 ? 1 : 0;
    out.Second = ReadField(Mid1(r, 14 + a, 5));
    QByteArray unit = Mid1(r, 8 + a, 3);
    QString name = NameText(unit);
    if (name.startsWith(u'\''))
        name[0] = u'°';
    out.YName = QStringLiteral("v/") + name;
    out.Third = ReadField(r.last(4));
    out.Beep = Mid1(r, 12 + a, 2) != "Ok";
    out.Text = FieldText(Mid1(r, 1, r.size() == 25 ? 8 : 7));
}

void Teslameter(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // The meter's answer ends "<digit>;1": the deletion also takes the character before ';'
    // and leaves the last one, which is how the meter's own program read it.
    if (const qsizetype semi = t.indexOf(';'); semi >= 1) {
        const qsizetype p = semi + 1;
        t.remove(p - 2, t.size() - p + 1);
    }
    out.Text = OrError(NumberAndUnit(t, kNoUnit));
}

void Turbidity(int, const DecodeInput& in, Decoded& out) {
    out.Text = OrError(NumberAndUnit(in.Reply, kNoUnit));
}

void Luminometer(int, const DecodeInput& in, Decoded& out) {
    const std::optional<double> v = ReadStrictNumber(Mid1(in.Reply, 1, 5));
    out.Text = v ? Fixed(*v - in.Menus.Background, 3) : QByteArray(ErrorWord);
}

void Counts(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    while (t.size() > 2 && t.contains(' '))
        t.remove(t.indexOf(' '), 1);
    out.Text = t;
}

}  // namespace velora::instruments::decoders
