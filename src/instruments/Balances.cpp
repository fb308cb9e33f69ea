// Balances: the weight and its unit, after each maker's prefix or status code.

#include <string_view>

#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"

namespace velora::instruments::decoders {

using namespace acquisition;

namespace {

// The balances weigh in grams, the unit their axis shows; an unstable weight may come without it.
constexpr std::string_view kGram[] = {"g", ""};

// The number and unit of a balance's reply, sign and digits apart or not.
QByteArray Weight(QByteArrayView reply) {
    return OrError(NumberAndUnit(reply, kGram, Padding::AfterSign));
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
    out.Text = Weight(in.Reply.size() > 18 ? in.Reply.sliced(6) : in.Reply);
}

void FirstTen(int, const DecodeInput& in, Decoded& out) {
    out.Text = Weight(in.Reply);
}

void KernEw(int, const DecodeInput& in, Decoded& out) {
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
    out.Text = Weight(code ? in.Reply.sliced(3) : in.Reply);
}

}  // namespace velora::instruments::decoders
