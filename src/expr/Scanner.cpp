#include "expr/Scanner.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "expr/ErrorMessages.h"

namespace velora::expr {

namespace {

constexpr int kWordLimit = 10;  // longer words can never be a keyword

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsLetter(char16_t c) {
    return c >= u'a' && c <= u'z';
}

char16_t Lowered(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// The decimal order of magnitude of a number text's leading digit, so that a text out of the
// double range can be told apart as too small (read as 0) or too large (an error).
long long MagnitudeOf(const std::string& text) {
    const std::size_t e = std::min(text.find('e'), text.size());
    const std::size_t point = std::min(text.find('.'), e);
    const std::size_t first = text.find_first_not_of("0.", 0);
    if (first >= e)
        return -1;  // all zeros: never out of range
    // The leading digit stands for 10^(point - first - 1), or one less when it follows the point.
    long long magnitude = static_cast<long long>(point) - static_cast<long long>(first);
    if (first < point)
        magnitude -= 1;
    long long exponent = 0;
    for (std::size_t i = e + 1; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9' && exponent < 1000000) {
            exponent = exponent * 10 + (text[i] - '0');
        }
    }
    if (e + 1 < text.size() && text[e + 1] == '-')
        exponent = -exponent;
    return magnitude + exponent;
}

}  // namespace

Scanner::Scanner(QStringView text) : m_text(text) {
    NextChar();
    Advance();
}

void Scanner::NextChar() {
    if (m_pos >= m_text.size()) {
        m_ch = 0;
        m_atEnd = true;
        return;
    }
    ++m_pos;
    m_ch = Lowered(m_text[m_pos - 1].unicode());
}

char16_t Scanner::Peek() const {
    return m_pos < m_text.size() ? m_text[m_pos].unicode() : char16_t(0);
}

void Scanner::Fail(int code) {
    if (m_error != 0)
        return;
    m_error = code;
    m_errorPosition = m_token.Start;
    m_token.Class = TokenClass::Error;
}

void Scanner::Advance() {
    if (Failed())
        return;
    while (!m_atEnd && (m_ch == u' ' || m_ch == u'\t' || m_ch == u'\n' || m_ch == u'\r')) {
        NextChar();
    }
    m_token = Token{};
    m_token.Start = m_pos;
    if (m_atEnd) {
        SetKeyword(std::u16string_view(u"\0", 1), ErrorCode::UnknownCharacter);
    } else if (m_ch == u'(') {
        NextChar();
        m_token.Class = TokenClass::Open;
        m_token.Code = 40;
    } else if (IsDigit(m_ch) || m_ch == u'.' || (m_ch == u',' && IsDigit(Peek()))) {
        ReadNumber();
    } else if (m_ch == u'<' || m_ch == u'>') {
        ReadComparison();
    } else if (IsLetter(m_ch)) {
        ReadWord();
    } else {
        ReadSingle();
    }
}

// Numbers are read whole, however long: cutting them would silently change their value.
// A comma is a decimal comma only when a digit follows it; otherwise it separates.
void Scanner::ReadNumber() {
    std::string text;
    while (!m_atEnd && IsDigit(m_ch)) {
        text.push_back(static_cast<char>(m_ch));
        NextChar();
    }
    if (!m_atEnd && m_ch == u',' && IsDigit(Peek()))
        m_ch = u'.';
    if (!m_atEnd && m_ch == u'.') {
        text.push_back('.');
        NextChar();
        while (!m_atEnd && IsDigit(m_ch)) {
            text.push_back(static_cast<char>(m_ch));
            NextChar();
        }
    }
    if (!m_atEnd && m_ch == u'e') {
        text.push_back('e');
        NextChar();
        if (!m_atEnd && (m_ch == u'+' || m_ch == u'-')) {
            text.push_back(static_cast<char>(m_ch));
            NextChar();
        }
        while (!m_atEnd && IsDigit(m_ch)) {
            text.push_back(static_cast<char>(m_ch));
            NextChar();
        }
    }
    double value = 0.0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ptr != last || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
        Fail(ErrorCode::BadNumber);
        return;
    }
    if (r.ec == std::errc::result_out_of_range) {
        if (MagnitudeOf(text) >= 0) {
            Fail(ErrorCode::BadNumber);
            return;
        }
        value = 0.0;
    }
    m_token.Class = TokenClass::Number;
    m_token.Number = value;
}

void Scanner::ReadWord() {
    char16_t word[kWordLimit + 1];
    std::size_t length = 0;
    while (!m_atEnd && (IsLetter(m_ch) || IsDigit(m_ch) || m_ch == u'_')) {
        if (length < kWordLimit + 1)
            word[length++] = m_ch;
        NextChar();
    }
    // A word cut to its first ten characters would still be longer than any keyword.
    if (length > kWordLimit) {
        Fail(ErrorCode::UnknownSymbol);
        return;
    }
    SetKeyword(std::u16string_view(word, length), ErrorCode::UnknownSymbol);
}

void Scanner::ReadComparison() {
    char16_t sign[2] = {m_ch, 0};
    std::size_t length = 1;
    NextChar();
    if (!m_atEnd && (m_ch == u'<' || m_ch == u'=' || m_ch == u'>')) {
        sign[length++] = m_ch;
        NextChar();
    }
    SetKeyword(std::u16string_view(sign, length), ErrorCode::UnknownSymbol);
}

void Scanner::ReadSingle() {
    // A NUL inside the text is an unknown character, not the end of the text.
    if (m_ch == 0) {
        Fail(ErrorCode::UnknownCharacter);
        return;
    }
    const char16_t c = m_ch;
    SetKeyword(std::u16string_view(&c, 1), ErrorCode::UnknownCharacter);
    if (!Failed())
        NextChar();
}

void Scanner::SetKeyword(std::u16string_view text, int errorIfAbsent) {
    const auto k = FindKeyword(text);
    if (!k) {
        Fail(errorIfAbsent);
        return;
    }
    m_token.Class = k->Class;
    m_token.Code = k->Code;
    if (k->Class == TokenClass::Operand)
        m_token.Column = ColumnOfOperand(k->Text);
}

}  // namespace velora::expr
