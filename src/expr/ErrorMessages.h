#pragma once
// The evaluator's error codes and their Danish messages, as the user sees them under the
// formula's edit box.

#include "expr/EvalResult.h"

#include <QString>
#include <span>

namespace velora::expr {

namespace ErrorCode {
inline constexpr int None = 0;
inline constexpr int BadNumber = 2;
inline constexpr int OperatorExpected = 3;
inline constexpr int UnknownCharacter = 4;
inline constexpr int ComparisonExpected = 5;
inline constexpr int OpenExpected = 6;
inline constexpr int SeparatorExpected = 7;
inline constexpr int CloseExpected = 8;
inline constexpr int UnknownVariable = 9;
inline constexpr int UnknownSymbol = 20;
inline constexpr int PowerFailed = 31;
inline constexpr int DivisionByZero = 32;
inline constexpr int CannotCompute = 33;
inline constexpr int NegativeArgument = 34;
}  // namespace ErrorCode

struct ErrorMessageEntry {
    int Code;
    const char16_t* Text;
};

// Ascending by code.
std::span<const ErrorMessageEntry> ErrorMessageTable();

// The message of a code; a code that has none gets the last message of the table.
QString ErrorMessage(int code);

// A failed evaluation: the code, its 1-based position and its message.
EvalResult EvalFailure(int code, int position);

}  // namespace velora::expr
