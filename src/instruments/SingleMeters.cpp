// Instruments whose protocol no other shares: the burette, the polarimeter, the teslameter, the
// turbidity kit, the luminometer and the radioactivity meter.

#include <cmath>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "graph/RunAxes.h"
#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"
#include "instruments/StartStepRows.h"
#include "instruments/TerminalPlans.h"

namespace velora::instruments::decoders {

using namespace acquisition;

void Burette(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // Text before "ZBg" is dropped only when the marker is found after the first character.
    if (const qsizetype at = t.indexOf("ZBg"); at >= 1)
        t.remove(0, at);
    // The trimmed reply must be exactly 10 characters; a zero divisor is refused before the
    // division below.
    if (t.size() != 10 || in.Menus.BuretteDivisor == 0) {
        out.Text = ErrorWord;
        return;
    }
    // Only mode 0 marks a reading invalid, when the character at index 4 is not '2'.
    out.Invalid = t[4] != '2' && in.Menus.BuretteMode == 0;
    const std::optional<double> raw = ReadStrictNumber(t.sliced(5));
    if (!raw) {
        out.Text = ErrorWord;
        return;
    }
    // The number from index 5 on is multiplied by the multiplier, divided by the divisor and
    // written with 3 decimals.
    out.Text = Fixed(*raw * in.Menus.BuretteMultiplier / in.Menus.BuretteDivisor, 3);
}

void Polarimeter(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    // Replies of 24 characters or more are read; a 25-character reply has every field one place
    // later, hence the offset a.
    if (r.size() <= 23) {
        out.Text = ErrorWord;
        return;
    }
    const qsizetype a = r.size() == 25 ? 1 : 0;
    out.Second = ReadField(Mid1(r, 14 + a, 5));
    QByteArray unit = Mid1(r, 8 + a, 3);
    QString name = NameText(unit);
    // A leading apostrophe in the unit name is shown as a degree sign.
    if (name.startsWith(u'\''))
        name[0] = u'°';
    out.YName = QStringLiteral("v/") + name;
    out.Third = ReadField(r.last(4));
    // The beep sounds unless the two status characters read "Ok".
    out.Beep = Mid1(r, 12 + a, 2) != "Ok";
    out.Text = FieldText(Mid1(r, 1, r.size() == 25 ? 8 : 7));
}

void Teslameter(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // The meter's answer ends "<digit>;1": the deletion also takes the character before ';'
    // and leaves the last one, which is how the meter's own program read it.
    if (const qsizetype semi = t.indexOf(';'); semi >= 1) {
        const qsizetype p = semi + 1;
        // For "1.23 T5;1", semi is 7, and the '5' and ';' are removed, giving "1.23 T1".
        t.remove(p - 2, t.size() - p + 1);
    }
    out.Text = OrError(NumberAndUnit(t, kNoUnit));
}

void Turbidity(int, const DecodeInput& in, Decoded& out) {
    out.Text = OrError(NumberAndUnit(in.Reply, kNoUnit));
}

void Luminometer(int, const DecodeInput& in, Decoded& out) {
    const std::optional<double> v = ReadStrictNumber(Mid1(in.Reply, 1, 5));
    // The menu's background is subtracted from the five-character number, and the result has 3
    // decimals.
    out.Text = v ? Fixed(*v - in.Menus.Background, 3) : QByteArray(ErrorWord);
}

void Counts(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // Blanks are removed one at a time only while the text is longer than 2 characters, so a reply
    // of 2 or fewer characters keeps its blanks.
    while (t.size() > 2 && t.contains(' '))
        t.remove(t.indexOf(' '), 1);
    out.Text = t;
}

}  // namespace velora::instruments::decoders

namespace velora::instruments::start {

namespace {

constexpr int kLuminometerRows = 4396;

}  // namespace

void Luminometer(StartStepContext& c) {
    // The two columns after the y column hold the integration time and the background.
    const int first = c.YColumn() + 1;
    c.HeadingAfterY(QStringLiteral("intg./s"));
    c.Result.Headings.push_back({first + 1, QStringLiteral("baggr."), 3});
    auto& t = c.State.TableData;
    // Both columns are numeric, and rows 1 to kLuminometerRows all hold the same settings.
    t.ColumnIsText[first] = 0;
    t.ColumnIsText[first + 1] = 0;
    for (int row = 1; row <= kLuminometerRows; ++row) {
        t.ColumnValues[first][row] = c.Settings.IntegrationTime;
        t.ColumnValues[first + 1][row] = c.Settings.Background;
    }
}

void Polarimeter(StartStepContext& c) {
    // The polarimeter is queried with an empty command; if its reply does not decode, none of the
    // headings or frame is set.
    const auto reply = c.Query("");
    if (!c.Decode(reply))
        return;
    c.YDecimals(2);
    // The unit character stands one place later in the 25-character form.
    const qsizetype unitAt = 19 + (reply->size() == 25 ? 1 : 0);
    // A reply too short to hold the unit character gets a blank, which gives the °F heading.
    const char unit = reply->size() > unitAt ? reply->at(unitAt) : ' ';
    c.HeadingAfterY(unit == 'C' ? QStringLiteral("t/°C") : QStringLiteral("t/°F"));
    c.Result.Headings.push_back({c.YColumn() + 2, QStringLiteral("o.d."), -1});
    c.Frame(19);
}

}  // namespace velora::instruments::start

namespace velora::instruments::send {

void BuretteDose(const TerminalSendInput& in, TerminalPlan& plan) {
    // Dosing neither flushes first nor starts the timer, even when the settings are missing and no
    // steps are planned.
    plan.FlushFirst = false;
    plan.StartsTimer = false;
    const acquisition::BuretteSettings& b = in.Context.Burette;
    // A burette without its settings has no volume to dose.
    if (b.S1 == 0)
        return;
    // For S2=500, S3=20 and S1=2 the value is llround(500*20*0.001/2) = 5.
    const long long value = std::llround(double(b.S2) * double(b.S3) * 0.001 / double(b.S1));
    // The dose command is followed by a block step, a 2000 ms pause and a second block step.
    plan.Steps = {SendStep("Ba0" + core::IntegerText(value).toLatin1()),
                  JustStep(TerminalStepKind::BuretteBlock), PauseStep(2000),
                  JustStep(TerminalStepKind::BuretteBlock)};
}

// The turbidity kit: one of three lamp commands, or all three.
void KitCommand(const TerminalSendInput& in, TerminalPlan& plan) {
    using acquisition::ByteList;
    const QByteArray lamps[] = {ByteList({'P', 0x03, 0xAD}), ByteList({'P', 0x00, 0xB0}),
                                ByteList({'P', 0x01, 0xAF})};
    const QString& text = in.Text;
    // "4" sends all three lamp commands in one step, "1" to "3" send one, and any other text
    // leaves the steps untouched.
    if (text == QLatin1String("4"))
        plan.Steps = {SendStep(lamps[0] + lamps[1] + lamps[2])};
    else if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'3')
        plan.Steps = {SendStep(lamps[text[0].unicode() - u'1'])};
}

}  // namespace velora::instruments::send
