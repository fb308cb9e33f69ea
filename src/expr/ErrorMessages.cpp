/*
 * Maps the evaluator's error codes to their Danish texts through one constant table. ErrorMessage
 * searches that table linearly, and EvalFailure wraps the result into a failed EvalResult.
 */
#include "expr/ErrorMessages.h"

namespace velora::expr {

namespace {

constexpr ErrorMessageEntry kMessages[] = {
    {ErrorCode::BadNumber, u"fejl i talkonstant"},
    {ErrorCode::OperatorExpected, u"operator forventet"},
    {ErrorCode::UnknownCharacter, u"ukendt tegn"},
    {ErrorCode::ComparisonExpected, u"relationsoperator forventet"},
    {ErrorCode::OpenExpected, u"( forventet"},
    {ErrorCode::SeparatorExpected, u", forventet"},
    {ErrorCode::CloseExpected, u") forventet"},
    {ErrorCode::UnknownVariable, u"ukendt variabel"},
    {ErrorCode::UnknownSymbol, u"ukendt symbol"},
    {ErrorCode::PowerFailed, u"fejl i potensopløftning"},
    {ErrorCode::DivisionByZero, u"division med 0"},
    {ErrorCode::CannotCompute, u"udtryk kan ikke udregnes"},
    {ErrorCode::NegativeArgument, u"neg. udtryk kan ikke udregnes"},
};

}  // namespace

std::span<const ErrorMessageEntry> ErrorMessageTable() {
    return kMessages;
}

QString ErrorMessage(int code) {
    for (const auto& e : kMessages) {
        if (e.Code == code)
            return QString::fromUtf16(e.Text);
    }
    // A code not in the table, such as 0 or 1, gets the table's final entry, the message for a
    // negative argument.
    return QString::fromUtf16(std::end(kMessages)[-1].Text);
}

// The value is 0.0; only the code, the position and the message tell the caller what failed.
EvalResult EvalFailure(int code, int position) {
    return {code, position, 0.0, ErrorMessage(code)};
}

}  // namespace velora::expr
