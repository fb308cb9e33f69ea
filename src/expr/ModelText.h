#pragma once
// Number texts of the model function's dialogs, messages and memo lines, independent of the
// locale: the decimal character is passed in.

#include <QChar>
#include <QString>
#include <optional>
#include <string>

namespace velora::expr {

// v in fixed notation with the given decimals ("0,0006" for 5.5e-4 with 4 decimals and ",").
QString FixedNumberText(double v, int decimals, QChar decimal);

// v with at most the given significant digits, the shorter of fixed and scientific notation.
QString SignificantText(double v, int digits, QChar decimal);

// The shortest text that reads back as exactly v, with "." (what a parameter box keeps).
QString ExactNumberText(double v);

// The same as the command line prints it.
std::string ShortestNumberText(double v);

// A typed number: blanks around, "," or "." as the decimal point, finite. Empty on failure.
std::optional<double> ReadNumber(const QString& text);

}  // namespace velora::expr
