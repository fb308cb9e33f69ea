/*
 * Reads the log verb's arguments as word/value pairs, handing each pair to a caller's take
 * function. It also holds the apparatus number and interval checks, which single- and
 * multi-instrument logging share. Each function returns an empty string on success, otherwise the
 * problem text.
 */
#include "files/LogArguments.h"

#include "acquisition/ApparatusNumbers.h"
#include "core/IntegerText.h"
#include "core/RunTexts.h"
#include "files/DataFileText.h"

namespace velora::files {

std::string ReadLogWords(
    const QStringList& args,
    const std::function<std::string(const QString& word, QString& value)>& take) {
    static const QStringList kWords = {QStringLiteral("--port"), QStringLiteral("--apparatus"),
                                       QStringLiteral("--interval"), QStringLiteral("--count"),
                                       QStringLiteral("-o")};
    // A word may repeat; what a repeat does is up to take.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (!kWords.contains(word))
            return "unexpected '" + word.toStdString() + "'";
        if (i + 1 >= args.size())
            return word.toStdString() + " needs a value";
        // The value is the next word whatever it looks like, so "--count -o" passes "-o" to take
        // as the count.
        QString value = args[++i];
        if (std::string problem = take(word, value); !problem.empty())
            return problem;
    }
    return {};
}

std::string ReadApparatusNumber(const QString& value, long long& number) {
    const std::optional<long long> n = core::ParseInteger(value);
    // The number must lie in 1..apparatus::Highest; anything unparsable fails the same way.
    if (!n || *n < 1 || *n > acquisition::apparatus::Highest)
        return "--apparatus needs a catalogue number from 1 to 198";
    number = *n;
    return {};
}

std::string ReadInterval(QString value, std::optional<double>& seconds) {
    // A comma becomes a point before parsing, so "0,5" reads as 0.5.
    seconds = ParseNumber(value.replace(QLatin1Char(','), QLatin1Char('.')));
    if (!seconds || !core::UsableInterval(*seconds))
        return "--interval needs a number of seconds above 0";
    return {};
}

}  // namespace velora::files
