#pragma once
// Splits a formula text into tokens, left to right, with the 1-based position where each token
// starts. Letters A..Z are lowered as they are read. Once a token is in error the scanner stays
// there: the first error of a text is the one reported.

#include <QStringView>
#include <cstdint>

#include "expr/Keywords.h"

namespace velora::expr {

struct Token {
    TokenClass Class = TokenClass::End;
    std::uint8_t Code = 0;
    double Number = 0.0;  // the value of a number
    int Column = 0;       // 1..19 for the column letters a..s
    int Start = 0;        // position of the first character, counting from 1
};

class Scanner {
  public:
    explicit Scanner(QStringView text);

    const Token& Current() const { return m_token; }
    void Advance();

    bool Failed() const { return m_error != 0; }
    int Error() const { return m_error; }
    int ErrorPosition() const { return m_errorPosition; }
    // Puts the scanner in error at the start of the current token, unless it already is.
    void Fail(int code);

  private:
    void NextChar();
    char16_t Peek() const;
    void ReadNumber();
    void ReadWord();
    void ReadComparison();
    void ReadSingle();
    void SetKeyword(std::u16string_view text, int errorIfAbsent);

    QStringView m_text;
    int m_pos = 0;  // position of m_ch; stays on the last character once the text is used up
    char16_t m_ch = 0;
    bool m_atEnd = false;
    Token m_token;
    int m_error = 0;
    int m_errorPosition = 0;
};

}  // namespace velora::expr
