#pragma once
// Reads a formula text by recursive descent and turns it into a Program:
//   expression := [+|-] term {(+|-) term}        term := power {(*|/) power}
//   power      := factor [(^|') [+|-] factor]     (powers do not chain)
//   factor     := number | t | pi | a1..a9 | a..s | function "(" expression ")"
//               | "(" expression ")" | hvis "(" condition ; expression ; expression ")"
//   condition  := all {eller all}    all := comparison {og comparison}
//   comparison := expression (= | <> | >< | < | > | <= | >=) expression

#include <QString>

#include "expr/Program.h"

namespace velora::expr {

// lineNumber decides which of a1..a9 the text may read.
Program Compile(const QString& text, int lineNumber);

// Whether a formula in the given line may read parameter k (a1..a9): only lines before it, and
// for the lines from 10 on the lines before the column formula line.
bool ParameterVisible(int k, int lineNumber);

}  // namespace velora::expr
