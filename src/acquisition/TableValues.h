#pragma once
// Reading the acquisition's constant tables: whether a catalogue number is in one of their number
// sets, and their string views as the Qt strings the rest of the program uses.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <iterator>
#include <string_view>

namespace velora::acquisition {

// set: a C array or std::array of catalogue numbers of any integer type.
template <typename Set>
bool In(const Set& set, int number) {
    return std::find(std::begin(set), std::end(set), number) != std::end(set);
}

// A table text (UTF-8) for the user.
inline QString Utf8Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A table's raw bytes (commands, replies), as they go on the line.
inline QByteArray RawBytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace velora::acquisition
