#pragma once
// The words of `velora-cli log`, for one instrument and for several: every word takes one value,
// and the checks of the catalogue number and the interval are the same for both.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

namespace velora::files {

// Calls take(word, value) for each word of --port, --apparatus, --interval, --count and -o with
// its value, in order. The first problem ends the reading and is returned: an unknown word, a
// word without its value, or what take returns (empty: the value was taken).
std::string ReadLogWords(
    const QStringList& args,
    const std::function<std::string(const QString& word, QString& value)>& take);

// --apparatus: a catalogue number 1..198 into number, else the problem.
std::string ReadApparatusNumber(const QString& value, long long& number);
// --interval: seconds above 0 (a decimal comma is taken as a point) into seconds, else the
// problem.
std::string ReadInterval(QString value, std::optional<double>& seconds);

}  // namespace velora::files
