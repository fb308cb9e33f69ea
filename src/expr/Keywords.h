#pragma once
// The words and signs of the formula language: each text maps to a token class and a one-byte
// code that tells the entries of one class apart. The scanner looks tokens up here by exact,
// already lowered text.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velora::expr {

// The numbers are those of the language's own description of its token classes.
enum class TokenClass : std::uint8_t {
    Function = 0,
    Error = 1,
    Operand = 2,  // a variable or a constant
    Number = 3,
    PowerOp = 4,
    MulOp = 5,
    AddOp = 6,
    Open = 7,
    Close = 8,
    Separator = 9,
    End = 10,
    If = 11,
    Or = 12,
    And = 13,
    Stop = 14,  // reserved, no meaning
    Compare = 15,
};

// Codes that the parser acts on; the rest are listed only in the table.
namespace KeywordCode {
inline constexpr std::uint8_t Plus = 43, Minus = 45, Times = 42, Divide = 47;
inline constexpr std::uint8_t Pi = 112, T = 48, A1 = 49, A9 = 57;
inline constexpr std::uint8_t Equal = 61, LessEqual = 131, NotEqual = 132, GreaterEqual = 133,
                              Less = 60, Greater = 62;
inline constexpr std::uint8_t Cos = 99, Sin = 115, Cot = 117, Tan = 116, Acos = 67, Asin = 83,
                              Acot = 85, Atan = 84, Log = 103, Ln = 108, Exp = 76, Sqr = 113,
                              Abs = 110;
}  // namespace KeywordCode

struct Keyword {
    std::string_view Text;  // lower case; "\0" (one NUL) is the end of the text
    TokenClass Class;
    std::uint8_t Code;
};

std::span<const Keyword> KeywordTable();

std::optional<Keyword> FindKeyword(std::u16string_view text);

// Column number 1..19 of an operand letter a..s, or 0 when the operand is not a column.
int ColumnOfOperand(std::string_view text);

}  // namespace velora::expr
