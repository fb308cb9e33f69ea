#pragma once
// What the run-start steps of several families share: matching a reply against a function list,
// the letter unit, and a frame by the y name.

#include <QByteArrayView>
#include <span>

#include "acquisition/StartStepShared.h"

namespace velora::instruments::start {

using acquisition::StartStepContext;

struct FunctionMatch {
    const char* Reply;
    const char16_t* YName;
    int Frame;
};
// Compares piece exactly with each entry; every match sets y and loads the frame, later ones
// override earlier ones. True when one matched.
bool FunctionReplyCheck(StartStepContext& c, QByteArrayView piece,
                        std::span<const FunctionMatch> list);

// Loads the frame of every entry whose y name is y's (the reply part is not looked at).
void FrameByY(StartStepContext& c, std::span<const FunctionMatch> list);

// "V", "A", "O", "C", "H" as the first character of a reply.
void LetterUnit(StartStepContext& c, QByteArrayView reply);

}  // namespace velora::instruments::start
