/*
 * The keyword table and the lookups over it. FindKeyword scans the table in order and returns the
 * first entry whose text equals the token code unit for code unit, and KeywordTable hands out the
 * same array. ColumnOfOperand does not use the table: it maps a letter to a column by arithmetic
 * alone.
 */
#include "expr/Keywords.h"

namespace velora::expr {

namespace {

using namespace std::string_view_literals;

// The token classes by their short names here only (a using-directive at namespace scope would
// reach every file compiled with this one).
namespace table {
using enum TokenClass;
// Lookup takes the first exact match in this order. The End entry is written with the sv literal
// so that its view holds one NUL character; a plain "\0" would become a view of length 0.
constexpr Keyword kKeywords[] = {
    {"hvis", If, 134},
    {"eller", Or, 43},
    {"og", And, 42},
    {"stop", Stop, 135},
    {"=", Compare, KeywordCode::Equal},
    {"<=", Compare, KeywordCode::LessEqual},
    {"<>", Compare, KeywordCode::NotEqual},
    {"><", Compare, KeywordCode::NotEqual},
    {">=", Compare, KeywordCode::GreaterEqual},
    {"<", Compare, KeywordCode::Less},
    {">", Compare, KeywordCode::Greater},
    {"cos", Function, KeywordCode::Cos},
    {"sin", Function, KeywordCode::Sin},
    {"cot", Function, KeywordCode::Cot},
    {"tan", Function, KeywordCode::Tan},
    {"acos", Function, KeywordCode::Acos},
    {"arccos", Function, KeywordCode::Acos},
    {"asin", Function, KeywordCode::Asin},
    {"arcsin", Function, KeywordCode::Asin},
    {"acot", Function, KeywordCode::Acot},
    {"arccot", Function, KeywordCode::Acot},
    {"atan", Function, KeywordCode::Atan},
    {"arctan", Function, KeywordCode::Atan},
    {"atn", Function, KeywordCode::Atan},
    {"log", Function, KeywordCode::Log},
    {"ln", Function, KeywordCode::Ln},
    {"exp", Function, KeywordCode::Exp},
    {"sqr", Function, KeywordCode::Sqr},
    {"abs", Function, KeywordCode::Abs},
    {"+", AddOp, KeywordCode::Plus},
    {"-", AddOp, KeywordCode::Minus},
    {"*", MulOp, KeywordCode::Times},
    {"/", MulOp, KeywordCode::Divide},
    {"'", PowerOp, 39},
    {"^", PowerOp, 39},
    {")", Close, 41},
    {"(", Open, 40},
    {",", Separator, 44},
    // ";" separates the parts of "hvis" wherever a comma would be read as a decimal comma.
    {";", Separator, 59},
    {"\0"sv, End, 0},
    {"pi", Operand, KeywordCode::Pi},
    {"t", Operand, KeywordCode::T},
    {"a1", Operand, 49},
    {"a2", Operand, 50},
    {"a3", Operand, 51},
    {"a4", Operand, 52},
    {"a5", Operand, 53},
    {"a6", Operand, 54},
    {"a7", Operand, 55},
    {"a8", Operand, 56},
    {"a9", Operand, 57},
    {"a", Operand, 97},
    {"b", Operand, 98},
    {"c", Operand, 66},
    {"d", Operand, 100},
    {"e", Operand, 101},
    {"f", Operand, 102},
    {"g", Operand, 70},
    {"h", Operand, 104},
    {"i", Operand, 105},
    {"j", Operand, 106},
    {"k", Operand, 107},
    {"l", Operand, 75},
    {"m", Operand, 109},
    {"n", Operand, 77},
    {"o", Operand, 111},
    {"p", Operand, 80},
    {"q", Operand, 81},
    {"r", Operand, 82},
    {"s", Operand, 118},
};
}  // namespace table
using table::kKeywords;

// Equal lengths first, then each byte against one UTF-16 code unit, with no case folding: "sin"
// matches u"sin" but not u"Sin".
bool SameText(std::string_view ascii, std::u16string_view text) {
    if (ascii.size() != text.size())
        return false;
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        // Widening through unsigned char keeps a byte above 127 from sign-extending into a large
        // char16_t.
        if (static_cast<char16_t>(static_cast<unsigned char>(ascii[i])) != text[i])
            return false;
    }
    return true;
}

}  // namespace

// A view of the static array, valid for the whole run.
std::span<const Keyword> KeywordTable() {
    return kKeywords;
}

// An empty token matches nothing, since every entry has at least one character. The returned
// Keyword's Text still points into the static table.
std::optional<Keyword> FindKeyword(std::u16string_view text) {
    for (const auto& k : kKeywords) {
        if (SameText(k.Text, text))
            return k;
    }
    return std::nullopt;
}

// Only one letter from a to s counts: "c" gives 3, "s" gives 19, while "t", "a1" and "" give 0.
int ColumnOfOperand(std::string_view text) {
    if (text.size() != 1 || text[0] < 'a' || text[0] > 's')
        return 0;
    return text[0] - 'a' + 1;
}

}  // namespace velora::expr
