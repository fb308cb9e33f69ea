#pragma once
// What one evaluation of a formula line gives: a value, or an error code with the 1-based
// position in the text where it was found and its Danish message.

#include <QString>

namespace velora::expr {

struct EvalResult {
    int ErrorCode = 0;  // 0: Value holds the result
    int ErrorPosition = 0;
    double Value = 0.0;
    QString Message;  // empty on success

    bool Ok() const { return ErrorCode == 0; }
};

}  // namespace velora::expr
