// Instruments that answer a query with one number text (IEEE 488.2 style): multimeters and
// function generators.

#include <cmath>

#include "core/AppState.h"
#include "core/Sinks.h"
#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"
#include "instruments/StartStepRows.h"

namespace velora::instruments::decoders {

using namespace acquisition;

// Keeps the trimmed reply only when it reads as a strict number of magnitude at most 1e37:
// "+1.234E-3" is kept, while an overload value or text that is not a number becomes ErrorWord.
void Keithley(int, const DecodeInput& in, Decoded& out) {
    constexpr double kOverflow = 1e37;  // the meter shows overload as 9.9e37
    const std::optional<double> v = ReadStrictNumber(in.Reply);
    out.Text =
        v && std::fabs(*v) <= kOverflow ? in.Reply.trimmed().toByteArray() : QByteArray(ErrorWord);
}

// Deletes the first "=>" prompt from the reply; the rest of the text is the reading.
void DeletePrompt(int, const DecodeInput& in, Decoded& out) {
    out.Text = DeleteFirst(in.Reply, "=>");
    // The Fluke 45 answers "+1E+9" (or "-1E+9") while its display shows overload: no reading.
    const QByteArray value = out.Text.trimmed();
    if (value == "+1E+9" || value == "-1E+9") {
        out.Text = "OL";
        out.Failed = true;
    }
}

// Drops the first four bytes when the reply is longer than four, so "ABCD1.5" gives "1.5"; a reply
// of four bytes or fewer is kept whole.
void Hameg8130(int, const DecodeInput& in, Decoded& out) {
    out.Text = in.Reply.size() > 4 ? DeleteLeading(in.Reply, 4) : in.Reply.toByteArray();
}

// Keeps the reply's text and sets the scale to 1e-3, so "250" gives the text "250" with a scale of
// 1e-3.
void MilliScaled(int, const DecodeInput& in, Decoded& out) {
    out.Text = in.Reply.toByteArray();
    out.PrefixScale = 1e-3;
}

void NoSpaces(int, const DecodeInput& in, Decoded& out) {
    out.Text = RemoveSpaces(in.Reply);
}

}  // namespace velora::instruments::decoders

namespace velora::instruments::start {

// The reading query becomes "val1?" even when the function query gets no reply; the reply's first
// four characters are matched against the table and written to the memo.
void Fluke8845(StartStepContext& c) {
    const auto reply = c.Query("Func1?");
    c.State.Serial.Apparatus.queryCommand = "val1?";
    if (!reply)
        return;
    static constexpr FunctionMatch kFunctions[] = {
        {"VDC=", u"U/ V", 7},  {"VAC=", u"U/ V", 7}, {"FREQ", u"f/Hz", 6},
        {"PER=", u"t/ s", 6},  {"ADC=", u"I/ A", 8}, {"AAC=", u"I/ A", 8},
        {"OHMS", u"R/ohm", 6}, {"DIOD", u"U/ V", 7}, {"CONT", u"R/ohm", 6},
    };
    const QByteArray piece = reply->left(4);
    FunctionReplyCheck(c, piece, kFunctions);
    c.State.Memo().Append(QString::fromLatin1(piece));
}

void Keithley(StartStepContext& c) {
    static constexpr FunctionMatch kByChoice[] = {
        {"", u"I/A", 8},   {"", u"I/A", 8}, {"", u"U/V", 7},  {"", u"U/V", 7},  {"", u"R/ohm", 6},
        {"", u"R/ohm", 6}, {"", u"t/s", 4}, {"", u"f/Hz", 4}, {"", u"t/°C", 4},
    };
    // The menu's function choice indexes the table, so 0 selects "I/A" with frame 8; a choice
    // outside 0 to 8 leaves the y name and frame unchanged.
    const int f = c.Settings.FunctionChoice;
    if (f < 0 || f >= static_cast<int>(std::size(kByChoice)))
        return;
    c.SetYName(QString::fromUtf16(kByChoice[f].YName));
    c.Frame(kByChoice[f].Frame);
}

}  // namespace velora::instruments::start
