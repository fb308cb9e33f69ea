#pragma once
// Integers as text and back, independent of the locale.

#include <QString>
#include <QStringView>
#include <optional>

namespace velora::core {

QString IntegerText(long long v);

// The whole text as a decimal integer (an optional sign, digits; blanks around are allowed).
std::optional<long long> ParseInteger(QStringView text);

}  // namespace velora::core
