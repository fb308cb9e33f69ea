/*
 * Converts integers to decimal text and back with std::to_chars and std::from_chars, so neither
 * depends on the locale.
 */
#include "core/IntegerText.h"

#include <charconv>
#include <string>

namespace velora::core {

QString IntegerText(long long v) {
    // The longest long long, its minimum with the sign, takes 20 characters.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

std::optional<long long> ParseInteger(QStringView text) {
    const QStringView t = text.trimmed();
    // Over 20 characters cannot fit a long long, so the text fails early; any non-ASCII character
    // fails too.
    if (t.isEmpty() || t.size() > 20)
        return std::nullopt;
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(t.size()));
    for (QChar c : t) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    // from_chars takes a minus but not a plus, so the plus is skipped; overflow or trailing
    // characters give nullopt.
    if (*first == '+')
        ++first;
    long long v = 0;
    const auto r = std::from_chars(first, last, v);
    if (r.ec != std::errc() || r.ptr != last)
        return std::nullopt;
    return v;
}

}  // namespace velora::core
