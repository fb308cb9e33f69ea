/*
 * Matches instrument replies and y names against tables of FunctionMatch entries, and applies the
 * y name and frame of each hit to the step context. LetterUnit gives FunctionReplyCheck only the
 * reply's first byte. FrameByY looks only at the y name already set.
 */
#include "instruments/StartParts.h"

#include <QString>

namespace velora::instruments::start {

bool FunctionReplyCheck(StartStepContext& c, QByteArrayView piece,
                        std::span<const FunctionMatch> list) {
    bool matched = false;
    for (const FunctionMatch& m : list) {
        if (piece == QByteArrayView(m.Reply)) {
            c.SetYName(QString::fromUtf16(m.YName));
            c.Frame(m.Frame);
            matched = true;
        }
    }
    return matched;
}

void LetterUnit(StartStepContext& c, QByteArrayView reply) {
    if (reply.isEmpty())
        return;
    static constexpr FunctionMatch kLetters[] = {
        {"V", u"U /V", 7}, {"A", u"I /A", 8}, {"O", u"R /ohm", 6},
        {"C", u"T /C", 4}, {"H", u"pH", 1},
    };
    // first(1) is reached only with a non-empty reply; for example "A12" matches "A" and sets y to
    // "I /A" with frame 8.
    FunctionReplyCheck(c, reply.first(1), kLetters);
}

void FrameByY(StartStepContext& c, std::span<const FunctionMatch> list) {
    for (const FunctionMatch& m : list) {
        if (c.YName() == QString::fromUtf16(m.YName))
            c.Frame(m.Frame);
    }
}

}  // namespace velora::instruments::start
